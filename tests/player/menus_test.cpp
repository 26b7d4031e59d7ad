// Which commands the unit command menu offers, and how it is drawn.
#include "core/neighbours.h"
#include "player/commands.h"
#include "player/menus.h"
#include "player_fixture.h"

namespace player_test {
namespace {

using MenusTest = PlayerTest;

TEST_F(MenusTest, WaitAndItemsAreAlwaysThereInOrder) {
  Unit(1, 5, 5);
  Stay(1);
  ASSERT_EQ(UiFlags[UiCommandMenu], -1);
  EXPECT_EQ(Menu(), (std::vector<std::string>{"待機", "持ち物"}));
  EXPECT_EQ(MenuItems[2], std::string());
}

TEST_F(MenusTest, CommandsComeInTheirFixedOrder) {
  Chapter = 1;
  Unit(1, 5, 5);
  Give(1, 0, kIronSword);
  Give(1, 1, kLive);
  Give(1, 2, kDoorKey, 3);
  Terrain(5, 5, 49);  // throne
  Terrain(5, 4, 47);  // a door above
  Unit(2, 6, 5).Hp = 10;  // a wounded ally beside
  Unit(40, 4, 5, 2, 100);
  Stay(1);
  EXPECT_EQ(Menu(), (std::vector<std::string>{"制圧", "攻撃", "扉", "待機", "杖", "持ち物", "物交換"}));
  // Drawn in the message window from y 5, 30 pixels a row, with the hand on the first row.
  const headless::TextEntry* t = FindText("物交換");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->surf, platform::Surf::Picture5);
  EXPECT_EQ(t->x, 35);
  EXPECT_EQ(t->y, 6 * 30 + 5);
  EXPECT_EQ(t->face, platform::Face::Mincho);
  EXPECT_EQ(t->points, 18);
  EXPECT_TRUE(t->bold);
  EXPECT_TRUE(t->italic);
  const platform::Surface& p5 = platform::GetSurface(platform::Surf::Picture5);
  EXPECT_EQ(p5.face, platform::Face::Gothic);
  EXPECT_EQ(p5.points, 9);
  EXPECT_FALSE(p5.bold);
}

TEST_F(MenusTest, HandCursorIsTheDoubledSheetCellWithItsMask) {
  using platform::Surf;
  // A recognisable hand: mask black in the top-left quarter, picture red there.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      bool in = x < 8 && y < 8;
      platform::SetPixel(Surf::Picture4, 96 + x, 80 + y, in ? 0 : 0xFFFFFF);
      platform::SetPixel(Surf::Picture4, 96 + x, 64 + y, in ? 0xFF0000 : 0);
    }
  platform::SetBackColor(Surf::Picture5, 0x00FF00);
  Unit(1, 5, 5);
  Stay(1);
  Press(kDown);
  EXPECT_EQ(MenuCursor, 1);
  EXPECT_EQ(platform::GetPixel(Surf::Picture5, 15, 30 + 15), 0xFF0000u);
  EXPECT_EQ(platform::GetPixel(Surf::Picture5, 16, 30 + 15), 0x00FF00u);
  EXPECT_EQ(platform::GetPixel(Surf::Picture5, 5, 5), 0x00FF00u);  // nothing on row 0
}

TEST_F(MenusTest, CommandMenuWrapsBothWays) {
  Unit(1, 5, 5);
  Stay(1);
  Press(kUp);
  EXPECT_EQ(MenuCursor, 1);
  Press(kDown);
  EXPECT_EQ(MenuCursor, 0);
}

TEST_F(MenusTest, VisitOnlyOnAnUnvisitedHouse) {
  for (uint8_t tile : {uint8_t(28), uint8_t(29)}) {
    SetUp();
    Unit(3, 5, 5);
    Terrain(5, 5, tile);
    Stay(3);
    EXPECT_EQ(Offers("訪ねる"), tile == 28) << int(tile);
  }
}

TEST_F(MenusTest, SeizeOnlyForTheLeaderOnThroneOrGate) {
  struct Case { int unit; uint8_t tile; bool offered; };
  const Case cases[] = {{1, 49, true}, {1, 19, true}, {1, 20, false}, {1, 8, false}, {2, 49, false}, {2, 19, false}};
  for (const Case& c : cases) {
    SetUp();
    Unit(c.unit, 5, 5);
    Terrain(5, 5, c.tile);
    Stay(c.unit);
    EXPECT_EQ(Offers("制圧"), c.offered) << c.unit << " " << int(c.tile);
  }
}

TEST_F(MenusTest, DoorNeedsAnAdjacentClosedDoorAndAKeyAndNeverTheOuterRing) {
  struct Case { int ux, uy, dx, dy; bool key; bool offered; };
  const Case cases[] = {
      {5, 5, 6, 5, true, true},   {5, 5, 5, 6, true, true},   {5, 5, 6, 5, false, false},
      {5, 5, 7, 5, true, false},  {5, 5, 6, 6, true, false},  // not beside it
      {0, 5, 1, 5, true, false},  {5, 0, 5, 1, true, false},  // the outer ring
      {1, 5, 0, 5, true, true},
  };
  for (const Case& c : cases) {
    SetUp();
    Unit(1, c.ux, c.uy);
    if (c.key) Give(1, 0, kDoorKey, 3);
    Terrain(c.dx, c.dy, 47);
    Stay(1);
    EXPECT_EQ(Offers("扉"), c.offered) << c.ux << "," << c.uy << " door " << c.dx << "," << c.dy;
  }
}

TEST_F(MenusTest, ChestOnlyOnAChestCell) {
  Unit(1, 5, 5);
  Terrain(5, 6, 37);
  Stay(1);
  EXPECT_FALSE(Offers("宝箱"));
  SetUp();
  Unit(1, 5, 5);
  Terrain(5, 5, 37);
  Stay(1);
  EXPECT_TRUE(Offers("宝箱"));
}

TEST_F(MenusTest, AttackFollowsTheReachOfTheUsableWeapons) {
  struct Case { std::vector<uint8_t> items; int ex, ey; bool offered; };
  const Case cases[] = {
      {{kBow}, 6, 5, false},           {{kBow}, 7, 5, true},     {{kBow}, 6, 6, true},
      {{kIronSword}, 6, 5, true},      {{kIronSword}, 7, 5, false},
      {{kIronSword, kBow}, 6, 5, true}, {{kIronSword, kBow}, 7, 5, true},
      {{kJavelin}, 6, 5, true},        {{kJavelin}, 5, 3, true},  {{kJavelin}, 8, 5, false},
      {{kLive}, 6, 5, false},          {{}, 6, 5, false},
  };
  for (const Case& c : cases) {
    SetUp();
    Unit(1, 5, 5);
    for (size_t i = 0; i < c.items.size(); ++i) Give(1, int(i), c.items[i]);
    Unit(40, c.ex, c.ey, 2, 100);
    Stay(1);
    EXPECT_EQ(Offers("攻撃"), c.offered) << c.items.size() << " enemy " << c.ex << "," << c.ey;
  }
}

TEST_F(MenusTest, AWeaponTheUnitCannotWieldGivesNoAttack) {
  Unit(1, 5, 5);
  Give(1, 0, kSilverSword);  // needs B, the unit has C
  Unit(40, 6, 5, 2, 100);
  Stay(1);
  EXPECT_FALSE(Offers("攻撃"));
  EXPECT_EQ(WeaponReach, 0);
}

TEST_F(MenusTest, StaffOnlyWithTradeAWoundedNeighbourAndAUsableStaff) {
  struct Case { bool ally; bool wounded; bool staff; bool staffUsable; bool trade; bool offered; };
  const Case cases[] = {
      {true, true, true, true, true, true},
      {true, false, true, true, true, false},
      {true, true, false, false, true, false},
      {true, true, true, false, true, false},
      {false, true, true, true, false, false},  // only a wounded enemy beside: no ally, no staff
  };
  for (const Case& c : cases) {
    SetUp();
    Unit(1, 5, 5);
    if (c.staff) Give(1, 0, kLive);
    if (!c.staffUsable) UnitTable[1].WeaponLevel[7] = 0;
    if (c.ally) Unit(2, 5, 6);
    Unit(40, 4, 5, 2, 100);
    if (c.wounded) UnitTable[c.ally ? 2 : 40].Hp = 5;
    Stay(1);
    EXPECT_EQ(Offers("物交換"), c.trade);
    EXPECT_EQ(Offers("杖"), c.offered) << c.ally << c.wounded << c.staff << c.staffUsable;
  }
}

TEST_F(MenusTest, ScanRecordsNeighboursHpAndTheLastWoundedOne) {
  Unit(2, 4, 5).Hp = 10;   // left, position 0
  Unit(3, 5, 6).Hp = 12;   // down, position 3
  Unit(40, 5, 3, 2, 100);  // two above, position 6
  DamagedNeighbour = 0;
  ScanNeighbours(5, 5);
  EXPECT_EQ(NeighbourUnits[0], 2);
  EXPECT_EQ(NeighbourUnits[1], kPlaceholderUnit);
  EXPECT_EQ(NeighbourUnits[3], 3);
  EXPECT_EQ(NeighbourUnits[6], 40);
  EXPECT_EQ(NeighbourHp[0], 10);
  EXPECT_EQ(NeighbourHp[6], 255);  // enemies carry no Hp here
  EXPECT_EQ(DamagedNeighbour, 8);
  ScanNeighbours(0, 0);
  EXPECT_EQ(NeighbourUnits[0], kPlaceholderUnit);  // off the map
}

// A command the game does not have, added as one row with its handler: a unit gets it where its
// row says (here behind the others, offered by the action mask's free bit 8, which nothing
// sets, or always), it is drawn on its row, and choosing it runs its handler and nothing else.
int gTestCommandRuns = 0;
// The game's rows as they were, back when the test ends.
struct RestoreCommands {
  std::vector<UnitCommandRow> rows = UnitCommands();
  ~RestoreCommands() { UnitCommands() = rows; }
};
TEST_F(MenusTest, ACommandAddedAsOneRowIsOfferedDrawnAndRun) {
  constexpr UnitCommand kTestCommand = UnitCommand(200);  // no command of the game's
  std::vector<UnitCommandRow>& rows = UnitCommands();
  const RestoreCommands restore;
  rows.push_back({kTestCommand, "試す", Offer::Action, 8, [] { ++gTestCommandRuns; }});

  Unit(1, 5, 5);
  Stay(1);
  EXPECT_EQ(Menu(), (std::vector<std::string>{"待機", "持ち物"})) << "not offered: its bit is not set";
  Press(kCancel);

  rows.back().offer = Offer::Always;
  Stay(1);
  ASSERT_EQ(Menu(), (std::vector<std::string>{"待機", "持ち物", "試す"}));
  const headless::TextEntry* t = FindText("試す");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->y, 2 * 30 + 5);
  gTestCommandRuns = 0;
  Choose("試す");
  EXPECT_EQ(gTestCommandRuns, 1);
  EXPECT_EQ(UiFlags[UiCommandMenu], 0) << "the menu closed";
  EXPECT_EQ(UnitTable[1].Acted, 0) << "nothing else happened: the unit has not acted";
}

// Twelve commands offered at once: the menu holds them all, each on its row, none past the last.
TEST_F(MenusTest, TheMenuHoldsAsManyCommandsAsItsRows) {
  std::vector<UnitCommandRow>& rows = UnitCommands();
  const RestoreCommands restore;
  for (UnitCommandRow& r : rows) r.offer = Offer::Always;
  rows.push_back({UnitCommand(200), "試す", Offer::Always, 0, nullptr});
  Unit(1, 5, 5);
  Stay(1);
  EXPECT_EQ(Menu(), (std::vector<std::string>{"話す", "制圧", "訪ねる", "預かり所", "攻撃", "扉", "宝箱", "待機",
                                              "杖", "持ち物", "物交換", "試す"}));
  EXPECT_EQ(MenuItems.size(), 12u);
}

}  // namespace
}  // namespace player_test
