// The shipped content passes the check, and each kind of fault in a copy of it is reported
// with the file and the cell, unit or item concerned.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include "contentc.h"

using namespace contentc;

namespace {

// Reads the built data directory anew on each call, so a fault that one test puts into its copy
// never reaches another. A failed read is recorded with EXPECT and the image is still returned,
// because ASSERT cannot be used in a function that returns a value; the caller's own checks then
// run on whatever was read.
std::unique_ptr<ContentImage> Shipped() {
  auto image = std::make_unique<ContentImage>();
  std::string error;
  EXPECT_TRUE(ReadContent(std::string(TARVANE_OUT_DIR "/data"), *image, error)) << error;
  return image;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// A map is stored row by row, 48 cells to a row and two bytes to a cell, terrain first. Chapters
// count from 1 but Maps from 0. Cell (21, 29) of chapter 1 has its terrain at 2 * (48 * 29 + 21) =
// 2826 of Maps[0]. The reference lets a mutation write straight into the image.
uint8_t& TerrainOf(ContentImage& c, int chapter, int x, int y) { return c.Maps[chapter - 1][2 * (48 * y + x)]; }
// The unit byte follows the terrain byte of the same cell, 2827 in the example above; 0 means that
// nobody stands there.
uint8_t& UnitOf(ContentImage& c, int chapter, int x, int y) { return c.Maps[chapter - 1][2 * (48 * y + x) + 1]; }

}  // namespace

TEST(ShippedContent, PassesTheCheck) {
  auto image = Shipped();
  std::vector<std::string> problems;
  EXPECT_TRUE(ValidateContent(*image, problems)) << Joined(problems);
}

TEST(ShippedContent, IsWhatTheSourcesCompileTo) {
  auto shipped = Shipped();
  auto fresh = std::make_unique<ContentImage>();
  std::string error;
  ASSERT_TRUE(CompileContent(CONTENT_SOURCE_DIR, *fresh, error)) << error;
  // Compares the raw bytes of both images, so a source edited without rebuilding the data
  // directory fails here even when the old data would still pass the check.
  EXPECT_EQ(0, std::memcmp(shipped.get(), fresh.get(), sizeof(ContentImage)));
}

TEST(ShippedContent, EveryEnemyCarriesAWeaponItCanWieldInSlotZero) {
  auto image = Shipped();
  for (const UnitRecord* roster : {image->Normal, image->Easy})
    for (int u = 1; u <= kUnitCount; ++u) {
      // Only side 2, the enemies, is held to this rule; player units and unused entries are passed
      // over.
      if (roster[u].Side != 2) continue;
      const ItemRecord& w = image->Items[roster[u].Items[0].ItemKind];
      // These two must be ASSERTs: ItemType - 1 indexes WeaponLevel below, and an empty slot or a
      // plain item would give a type outside 1..7.
      ASSERT_GE(w.ItemType, 1) << "unit " << u;
      ASSERT_LE(w.ItemType, 7) << "unit " << u;
      EXPECT_TRUE(w.Range == 1 || w.Range == 2 || w.Range == 12) << "unit " << u;
      EXPECT_GE(roster[u].WeaponLevel[w.ItemType - 1], w.ReqLevel) << "unit " << u;
    }
}

TEST(ShippedContent, EasyIsKinderThanNormal) {
  auto image = Shipped();
  for (int u = 1; u <= kUnitCount; ++u) {
    const UnitRecord &n = image->Normal[u], &e = image->Easy[u];
    if (n.Side == 1) {
      // Hit points must really differ between the rosters, while defence may stay equal.
      EXPECT_GT(e.MaxHp, n.MaxHp) << "unit " << u;
      EXPECT_GE(e.Def, n.Def) << "unit " << u;
    } else if (n.Side == 2) {
      EXPECT_LT(e.MaxHp, n.MaxHp) << "unit " << u;
      // Strength and magic are compared as a sum, so the easy roster may shift points from one to
      // the other as long as the total does not grow.
      EXPECT_LE(e.Str + e.Mag, n.Str + n.Mag) << "unit " << u;
    }
  }
}

TEST(ShippedContent, EachChapterSendsStrongerEnemies) {
  auto image = Shipped();
  double previous = 0;
  for (int c = 1; c <= kChapters; ++c) {
    // The mean is taken over the enemies standing on the map, with their levels from the normal
    // roster. Units that arrive in a later turn have no cell yet and do not count.
    int sum = 0, count = 0;
    for (int i = 0; i < 48 * 48; ++i) {
      int u = image->Maps[c - 1][2 * i + 1];
      if (u && image->Normal[u].Side == 2) sum += image->Normal[u].Level, ++count;
    }
    // Without an enemy the mean below would be 0 / 0, so the test stops here instead.
    ASSERT_GT(count, 0) << "chapter " << c;
    double mean = double(sum) / count;
    // The rise must be strict: two chapters with the same mean fail. Since previous starts at 0,
    // chapter 1 only needs a mean above 0.
    EXPECT_GT(mean, previous) << "chapter " << c;
    previous = mean;
  }
}

// One fault to put into a good copy. What also becomes the test's name, so it must be unique and
// made of letters and digits only.
struct Mutation {
  const char* What;
  std::function<void(ContentImage&)> Apply;
  const char* Expected;  // a line of the report must contain this
};

// googletest finds this by argument lookup and prints the case's name; without it a failing case
// would be shown as raw bytes.
void PrintTo(const Mutation& m, std::ostream* os) { *os << m.What; }

class BrokenContent : public ::testing::TestWithParam<Mutation> {};

TEST_P(BrokenContent, IsReportedWithItsPlace) {
  auto image = Shipped();
  GetParam().Apply(*image);
  std::vector<std::string> problems;
  EXPECT_FALSE(ValidateContent(*image, problems));
  bool found = false;
  // One mutation can upset several rules at once, so the expected text may stand in any line of
  // the report and further lines are allowed.
  for (const std::string& p : problems) found |= p.find(GetParam().Expected) != std::string::npos;
  EXPECT_TRUE(found) << "expected \"" << GetParam().Expected << "\" in:\n" << Joined(problems);
}

// The expected texts depend on the order in which the check walks the map. In UnitInTwoCells unit
// 31 gets a second cell (30, 30), which is cell 48 * 30 + 30 = 1470, before its own (14, 33), cell
// 1598; the report therefore names (14, 33), where the unit turns up for the second time. The
// cases also rely on the shipped maps and rosters, so moving a unit or house in the sources can
// mean changing the coordinates here.
INSTANTIATE_TEST_SUITE_P(
    Mutations, BrokenContent,
    ::testing::Values(
        Mutation{"HouseTile", [](ContentImage& c) { TerrainOf(c, 1, 21, 29) = 20; },
                 "map1.map: cell (21, 29): the house giving item 4 needs tile 28, it has 20"},
        Mutation{"HouseWithoutDonation", [](ContentImage& c) { TerrainOf(c, 2, 10, 40) = 28; },
                 "map2.map: cell (10, 40): a house that gives nothing"},
        Mutation{"UnitInTwoCells", [](ContentImage& c) { UnitOf(c, 1, 30, 30) = 31; },
                 "map1.map: cell (14, 33): unit 31 is placed in two cells"},
        Mutation{"LeaderMissing", [](ContentImage& c) { UnitOf(c, 3, 4, 20) = 0; },
                 "map3.map: unit 1 (the leader) is not on the map"},
        Mutation{"PlaceholderOnMap", [](ContentImage& c) { UnitOf(c, 2, 10, 40) = 20; },
                 "map2.map: cell (10, 40): the placeholder unit 20 never stands on the map"},
        Mutation{"UnitWithoutSide", [](ContentImage& c) { UnitOf(c, 2, 10, 40) = 15; },
                 "map2.map: cell (10, 40): unit 15 has Side 0 in unit.uni"},
        Mutation{"EnemyWithoutWeapon", [](ContentImage& c) { c.Normal[60].Items[0] = {70, 3}; },
                 "unit.uni: unit 60: an enemy needs in slot 0 a weapon of range 1, 2 or 12"},
        Mutation{"WeaponAboveItsLevel", [](ContentImage& c) { c.Easy[31].Items[0] = {3, 0}; },
                 "unit2.uni: unit 31: an enemy needs in slot 0 a weapon"},
        Mutation{"WeaponRange", [](ContentImage& c) { c.Items[21].Range = 3; },
                 "item.ite: item 21: range 3 is not 1, 2 or 12"},
        Mutation{"UnusedItemFilled", [](ContentImage& c) { c.Items[80].Might = 5; },
                 "item.ite: item 80: unused kinds must be all zero"},
        Mutation{"ItemKindOutOfRange", [](ContentImage& c) { c.Normal[3].Items[2] = {140, 0}; },
                 "unit.uni: unit 3: slot 2: item kind 140 is not a defined item"},
        Mutation{"NoSpriteRow", [](ContentImage& c) { c.Normal[35].ClassId = 109; },
                 "unit.uni: unit 35: enemy class 109 has no sprite row"},
        Mutation{"OffMapUnitWithPosition", [](ContentImage& c) { c.Normal[4].X = 3; },
                 "unit.uni: unit 4: not on map1.map, so X and Y must be 255"},
        Mutation{"RosterDisagreesWithMap1", [](ContentImage& c) { c.Easy[2].Y = 40; },
                 "unit2.uni: unit 2: map1.map places it on (19, 41) but the roster has (19, 40)"},
        Mutation{"ArrivalCellTaken", [](ContentImage& c) { UnitOf(c, 4, 47, 44) = 72; UnitOf(c, 4, 32, 30) = 0; },
                 "map4.map: turn 3 arrival of unit 74 at (47, 44): the cell holds unit 72"},
        Mutation{"ArrivalCellClosed", [](ContentImage& c) { TerrainOf(c, 5, 10, 2) = 38; },
                 "map5.map: turn 8 arrival of unit 97 at (10, 2): the unit cannot enter tile 38"},
        Mutation{"ArrivalAlreadyOnMap", [](ContentImage& c) { UnitOf(c, 4, 10, 10) = 87; },
                 "map4.map: turn 5 arrival of unit 87 at (47, 33): the unit is already on the map"},
        Mutation{"EnemyInTwoChapters", [](ContentImage& c) { UnitOf(c, 2, 10, 40) = 31; },
                 "unit 31: enemy placed by more than one chapter (map1.map and map2.map)"},
        Mutation{"HiddenItemCutOff",
                 [](ContentImage& c) {
                   // Lays tile 0 on the eight cells around (20, 37) and leaves the cell itself
                   // alone. The four corners are written twice, once by a row and once by a
                   // column.
                   for (int d = -1; d <= 1; ++d) {
                     TerrainOf(c, 1, 20 + d, 36) = 0;
                     TerrainOf(c, 1, 20 + d, 38) = 0;
                     TerrainOf(c, 1, 19, 37 + d) = 0;
                     TerrainOf(c, 1, 21, 37 + d) = 0;
                   }
                 },
                 "map1.map: cell (20, 37): the hidden item cannot be reached on foot"},
        Mutation{"NoKeyNoThrone",
                 [](ContentImage& c) {
                   // KeepOnlyBehindItsDoor leaves this cell alone and only walls up the postern,
                   // which gives the report about shut doors. Both changes together are needed for
                   // the report that no goal can be reached at all.
                   TerrainOf(c, 3, 2, 22) = 20;
                   TerrainOf(c, 3, 40, 28) = 48;  // the keep's postern walled up
                 },
                 "map3.map: no throne (49) or gate (19) that unit 1 can reach on foot"},
        Mutation{"KeepOnlyBehindItsDoor", [](ContentImage& c) { TerrainOf(c, 3, 40, 28) = 48; },
                 "map3.map: with every door shut (its key lost with the unit that carried it) no throne or gate can be "
                 "reached on foot"},
        Mutation{"BossTheLeaderCannotWound", [](ContentImage& c) { c.Normal[21].Def = 15; },
                 "map1.map: the leader alone cannot wound the boss, unit 21, on the goal (unit.uni)"},
        Mutation{"EasyBossTheLeaderCannotWound", [](ContentImage& c) { c.Easy[24].Def = 16; },
                 "map4.map: the leader alone cannot wound the boss, unit 24, on the goal (unit2.uni)"},
        Mutation{"ChestRowMissing", [](ContentImage& c) { TerrainOf(c, 3, 15, 30) = 58; },
                 "map3.map: no chest in row 30"},
        Mutation{"BossOffItsThrone", [](ContentImage& c) { TerrainOf(c, 5, 24, 2) = 58; },
                 "map5.map: cell (24, 2): the boss, unit 25, must hold a throne or gate"},
        Mutation{"PlayerLeftBehind", [](ContentImage& c) { UnitOf(c, 4, 2, 25) = 0; },
                 "map4.map: player unit 5 of the chapter before is not placed"},
        Mutation{"UnitOnWall", [](ContentImage& c) { TerrainOf(c, 1, 14, 33) = 34; },
                 "map1.map: cell (14, 33): unit 31 stands on tile 34, which it cannot enter"}),
    [](const ::testing::TestParamInfo<Mutation>& info) { return std::string(info.param.What); });

// A chapter is won on its boss's cell, so the army placed on the map must be able to wound the
// boss with the weapons it starts with, at the stats of the roster (before any level is gained).
TEST(ShippedContent, EveryBossCanBeWoundedByTheArmyOfItsChapter) {
  auto image = Shipped();
  for (const UnitRecord* roster : {image->Normal, image->Easy})
    for (int c = 1; c <= kChapters; ++c) {
      // The boss of chapter c is unit 20 + c: unit 21 in chapter 1, unit 25 in chapter 5.
      const UnitRecord& boss = roster[20 + c];
      int best = 0;
      for (int i = 0; i < 48 * 48; ++i) {
        const UnitRecord& p = roster[image->Maps[c - 1][2 * i + 1]];
        if (image->Maps[c - 1][2 * i + 1] == 0 || p.Side != 1) continue;
        for (const ItemSlot& s : p.Items) {
          // Kinds 1..57 are the weapons; staves start at 58. The filter also drops empty slots,
          // whose type would give a bad index into WeaponLevel.
          if (s.ItemKind < 1 || s.ItemKind > 57) continue;
          const ItemRecord& w = image->Items[s.ItemKind];
          // A weapon its carrier cannot wield yet does not count, even if it is the only one
          // strong enough.
          if (p.WeaponLevel[w.ItemType - 1] < w.ReqLevel) continue;
          // Types 5 to 7 are fire, thunder and ice, which set magic against resistance; types 1 to
          // 4 set strength against defence.
          bool magic = w.ItemType >= 5;
          // Might 5 with strength 6 against defence 10 gives 1, which is enough. Against defence
          // 11 it gives 0, best stays at 0 and the chapter fails.
          best = std::max(best, w.Might + (magic ? p.Mag : p.Str) - (magic ? boss.Res : boss.Def));
        }
      }
      EXPECT_GT(best, 0) << "chapter " << c << (roster == image->Easy ? " (EASY)" : "");
    }
}

// The records are compared without their names, which CompileItems returns in a separate list, so
// two items that differ in name alone fail.
TEST(ShippedItems, EveryNamedItemIsItsOwn) {
  auto image = Shipped();
  // Kinds 63..69 are unused copies of ライブ; everything before them differs from every other.
  for (int a = 1; a <= 62; ++a)
    for (int b = a + 1; b <= 62; ++b)
      EXPECT_NE(0, std::memcmp(&image->Items[a], &image->Items[b], sizeof(ItemRecord))) << a << " and " << b;
}

// The items are picked by kind number, so renumbering the item table means changing the lists
// below too.
TEST(ShippedItems, FamiliesClimbAndSpecialsStandOut) {
  auto image = Shipped();
  const ItemRecord* it = image->Items;
  for (int first : {1, 11, 21, 31}) {  // iron, steel, silver of swords, lances, axes, bows
    EXPECT_LT(it[first].Might, it[first + 1].Might) << first;
    EXPECT_LT(it[first + 1].Might, it[first + 2].Might) << first;
  }
  for (int killer : {5, 15, 26, 36}) EXPECT_GE(it[killer].Crit, 30) << killer;
  for (int legend : {9, 10, 17, 18, 19, 37, 45, 51}) {
    // Level 3 is the letter A of the sources, the highest of the scale - C B A.
    EXPECT_EQ(3, it[legend].ReqLevel) << legend;
    EXPECT_GE(it[legend].Might, 16) << legend;
  }
  for (int thrown : {14, 24}) EXPECT_EQ(12, it[thrown].Range) << thrown;
  for (int bow = 31; bow <= 39; ++bow) EXPECT_EQ(1, it[bow].AntiFlier) << bow;
  EXPECT_EQ(1, it[16].AntiFlier);  // ホーリーランス
  for (int staff = 58; staff <= 62; ++staff) EXPECT_GT(it[staff].Might, 0) << staff;
  for (int k : {70, 71, 72, 73}) EXPECT_EQ(3, it[k].MaxUses) << k;
  for (int k = 1; k <= 69; ++k) EXPECT_EQ(0, it[k].MaxUses) << k;  // weapons and staves never wear out
}

// The first chapter teaches: at the roster's stats no enemy kills a player unit of chapter 1
// from full HP in one exchange without a critical hit.
TEST(ShippedContent, NoEnemyOfChapterOneKillsInOneExchange) {
  auto image = Shipped();
  const UnitRecord* roster = image->Normal;
  // Speed in a fight is Spd less the weight of the weapon in slot 0, never below 0: Spd 5 with
  // weight 7 gives 0, not -2.
  auto speed = [&](const UnitRecord& u) {
    int w = image->Items[u.Items[0].ItemKind].Weight;
    return u.Spd >= w ? u.Spd - w : 0;
  };
  for (int i = 0; i < 48 * 48; ++i) {
    const UnitRecord& e = roster[image->Maps[0][2 * i + 1]];
    if (image->Maps[0][2 * i + 1] == 0 || e.Side != 2) continue;
    const ItemRecord& w = image->Items[e.Items[0].ItemKind];
    // Each enemy is set against each player unit wherever they stand, since the units may meet
    // anywhere in the course of the chapter.
    for (int j = 0; j < 48 * 48; ++j) {
      const UnitRecord& p = roster[image->Maps[0][2 * j + 1]];
      if (image->Maps[0][2 * j + 1] == 0 || p.Side != 1) continue;
      bool magic = w.ItemType >= 5;
      // Armour above the attack gives 0, not a negative damage.
      int damage = std::max(0, w.Might + (magic ? e.Mag : e.Str) - (magic ? p.Res : p.Def));
      // A lead of 4 or more in speed gives a second blow: 9 against 5 strikes twice, 8 against 5
      // once.
      int blows = speed(e) - speed(p) >= 4 ? 2 : 1;
      // The comparison is strict because reaching 0 HP is death: two blows of 10 against 20 HP
      // fail. NameId is cast to int since a byte would be printed as a character.
      EXPECT_LT(damage * blows, p.MaxHp) << "enemy " << int(e.NameId) << " against unit " << int(p.NameId);
    }
  }
}
