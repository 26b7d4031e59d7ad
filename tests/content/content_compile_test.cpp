// The compiler's own work: joinable terrain picks its tiles from the neighbours, and every kind
// of bad source is refused with the file, the line and what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "contentc.h"

using namespace contentc;

namespace {

// The real legend of the shipped maps is used, so a changed legend character can break the map
// texts written here.
const std::string kLegend = std::string(CONTENT_SOURCE_DIR) + "/maps/legend.txt";

// Writes the text byte for byte and returns the path. The stream is a temporary that closes at the
// end of its statement, so the file is complete before a compiler opens it. The same name
// overwrites the earlier file, so tests that may run side by side need different names.
std::string TempFile(const std::string& name, const std::string& text) {
  std::filesystem::path p = std::filesystem::temp_directory_path() / ("contentc_test_" + name);
  std::ofstream(p, std::ios::binary) << text;
  return p.string();
}

// A map source: 48 lines of plain, with the given rows replaced, then the placements.
std::string MapText(const std::vector<std::pair<int, std::string>>& rows, const std::string& units) {
  std::string lines[48];
  for (auto& l : lines) l = std::string(48, '.');
  // The row goes in as given, without padding, so that a case can pass one that is too short.
  for (const auto& [y, row] : rows) lines[y] = row;
  std::string text = "terrain\n";
  for (const auto& l : lines) text += l + "\n";
  return text + "units\n" + units;
}

// Pads a row with plain to the full 48 characters. The start must not be longer than that, or the
// unsigned subtraction wraps round to a huge count.
std::string Row(const std::string& start) { return start + std::string(48 - start.size(), '.'); }

// Returns int so that a failed comparison prints the tile as a number and not as a character.
int TileAt(const uint8_t (&map)[kMapBytes], int x, int y) { return map[2 * (48 * y + x)]; }

}  // namespace

TEST(MapCompiler, PicksJoinableTilesFromTheNeighbours) {
  // A 3 x 3 mountain, a vertical wall, a lone forest and a castle with its gate.
  std::string path = TempFile("join.txt", MapText({{1, Row(".^^^..W..CCC")},
                                                   {2, Row(".^^^..W..CCC")},
                                                   {3, Row(".^^^..W..CGC")},
                                                   {5, Row(".T..WWW")}},
                                                  "1 0 0\n"));
  uint8_t map[kMapBytes];
  std::vector<Placement> placements;
  std::string error;
  ASSERT_TRUE(CompileMap(path, kLegend, map, placements, error)) << error;
  // The tile numbers go up by 1 to the east and by 10 to the south: the middle of the block is 13,
  // and its north-west corner is 2, having mountain only to the east and south.
  const int mountain[3][3] = {{2, 3, 4}, {12, 13, 14}, {22, 23, 24}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(mountain[r][c], TileAt(map, 1 + c, 1 + r)) << r << "," << c;
  // Cell (6, 2) has wall above and below and plain on both sides. Row 4 stays plain, so this wall
  // does not join the one in row 5.
  EXPECT_EQ(48, TileAt(map, 6, 2));   // a wall running north-south alone
  EXPECT_EQ(44, TileAt(map, 4, 5));   // the west end of an east-west wall
  EXPECT_EQ(45, TileAt(map, 5, 5));
  EXPECT_EQ(46, TileAt(map, 6, 5));
  EXPECT_EQ(15 + 1, TileAt(map, 1, 5));  // a lone forest takes the centre tile
  EXPECT_EQ(8, TileAt(map, 9, 1));    // castle tower at the side
  EXPECT_EQ(9, TileAt(map, 10, 1));   // roof inside the block
  EXPECT_EQ(18, TileAt(map, 9, 3));   // front face
  EXPECT_EQ(19, TileAt(map, 10, 3));  // the gate
  EXPECT_EQ(20, TileAt(map, 0, 0));
  ASSERT_EQ(1u, placements.size());
  EXPECT_EQ(1, map[1]);  // unit 1 on cell (0, 0)
}

struct BadSource {
  const char* What;
  std::string Text;
  std::string Expected;  // after "path:"
};

// Prints the case by its name in test output, in place of its bytes.
void PrintTo(const BadSource& b, std::ostream* os) { *os << b.What; }

class BadMap : public ::testing::TestWithParam<BadSource> {};

TEST_P(BadMap, IsRefusedWithFileAndLine) {
  // The case's name is part of the file name, which keeps the sources of different cases apart.
  std::string path = TempFile(std::string(GetParam().What) + ".txt", GetParam().Text);
  uint8_t map[kMapBytes];
  std::vector<Placement> placements;
  std::string error;
  EXPECT_FALSE(CompileMap(path, kLegend, map, placements, error));
  // The whole message is compared, not a part of it, so any change to the wording of an error must
  // be repeated in the cases below.
  EXPECT_EQ(path + ":" + GetParam().Expected, error);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, BadMap,
    ::testing::Values(
        BadSource{"UnknownLegend", MapText({{4, Row("..Q")}}, "1 0 0\n"), "6: unknown legend character 'Q' at x 2"},
        BadSource{"ShortLine", MapText({{0, "...."}}, "1 0 0\n"), "2: grid line 0 is 4 characters long, it must be 48"},
        BadSource{"UnitOutOfRange", MapText({}, "1 0 0\n102 5 5\n"), "52: unit \"102\" is out of range 1..101"},
        BadSource{"CellOffMap", MapText({}, "7 48 3\n"), "51: cell (48, 3) of unit 7 is off the map"},
        BadSource{"UnitTwice", MapText({}, "1 0 0\n# again\n1 4 4\n"), "53: unit 1 is placed twice (first on line 51)"},
        BadSource{"CellTwice", MapText({}, "1 0 0\n2 0 0\n"), "52: cell (0, 0) already holds unit 1"},
        BadSource{"MissingLines", "terrain\n" + std::string(48, '.') + "\n", "3: the grid has only 1 lines, it needs 48"}),
    [](const ::testing::TestParamInfo<BadSource>& info) { return std::string(info.param.What); });

class BadRoster : public ::testing::TestWithParam<BadSource> {};

TEST_P(BadRoster, IsRefusedWithFileAndLine) {
  ItemRecord items[kItemCount + 1];
  std::vector<std::string> names;
  std::string error;
  // The roster compiler looks item names up in the compiled item table, so the real table has to
  // be built first; if that fails the case cannot go on.
  ASSERT_TRUE(CompileItems(std::string(CONTENT_SOURCE_DIR) + "/items/items.txt", items, names, error)) << error;
  std::string path = TempFile(std::string(GetParam().What) + ".txt", GetParam().Text);
  // Being static, the array keeps what an earlier case left in it. Only the result and the error
  // text are examined here, so that has no bearing.
  static UnitRecord units[kUnitCount + 1];
  EXPECT_FALSE(CompileRoster(path, names, items, {}, units, error));
  EXPECT_EQ(path + ":" + GetParam().Expected, error);
}

INSTANTIATE_TEST_SUITE_P(
    Rosters, BadRoster,
    ::testing::Values(
        BadSource{"UnknownItem", "unit 1\n  items 鉄の剣 光の剣\n", "2: unknown item \"光の剣\""},
        BadSource{"AmbiguousItem", "unit 4\n  items 弓\n", "2: item name \"弓\" is ambiguous (kinds 38 and 39); give the kind number"},
        BadSource{"BadLevel", "unit 1\n  weapons sword=S\n", "2: weapon level \"sword=S\" is not type=letter (sword lance axe bow fire thunder ice staff; - C B A)"},
        BadSource{"TooManyItems", "unit 1; items 1 2 3 4 5 6 7 8\n", "1: a unit carries at most 7 items"},
        BadSource{"UnknownField", "unit 1\n  speed 5\n", "2: unknown unit field \"speed\""},
        BadSource{"FieldOutsideUnit", "hp 20\n", "1: field \"hp\" outside a unit block"},
        BadSource{"UnitOutOfRange", "unit 102\n", "1: a unit block starts with \"unit N\", N 1..101"},
        BadSource{"GrowthAndAi", "unit 1; hpgrowth 50; ai 2\n", "1: byte 7 is already the HP growth (hpgrowth)"},
        BadSource{"LikeUndefined", "unit 2; like 3\n", "1: unit 3 is not defined before unit 2"}),
    [](const ::testing::TestParamInfo<BadSource>& info) { return std::string(info.param.What); });

TEST(ItemCompiler, RefusesABadRowWithItsLine) {
  ItemRecord items[kItemCount + 1];
  std::vector<std::string> names;
  std::string error;
  std::string header = "kind name type req weight might hit range uses crit antiflier\n";
  std::string path = TempFile("items_bad.txt", header + "1 鉄の剣 sword C 3 5 90 1 0 0 0\n2 鋼の剣 blade C 6 8 80 1 0 0 0\n");
  EXPECT_FALSE(CompileItems(path, items, names, error));
  EXPECT_EQ(path + ":3: unknown item type \"blade\" (sword lance axe bow fire thunder ice staff item)", error);
  path = TempFile("items_range.txt", header + "14 手槍 lance C 7 6 65 3 0 0 0\n");
  EXPECT_FALSE(CompileItems(path, items, names, error));
  EXPECT_EQ(path + ":2: a weapon's range must be 1, 2 or 12", error);
}

TEST(RosterCompiler, AdjustsASideAndTakesPositionsFromMap1) {
  ItemRecord items[kItemCount + 1];
  std::vector<std::string> names;
  std::string error;
  ASSERT_TRUE(CompileItems(std::string(CONTENT_SOURCE_DIR) + "/items/items.txt", items, names, error)) << error;
  std::string base = TempFile("base.txt",
                              "unit 1; name カイン; class 1; side 1; level 1; move 5; hp 20; hpgrowth 80\n"
                              "  str 6 45; items 鉄の剣 傷薬; weapons sword=A\n"
                              "unit 31; name 山賊A; class 100; side 2; level 2; move 5; ai 3; hp 20; str 5\n"
                              "  items 手斧; weapons axe=C\n"
                              "unit 32; like 31; name 山賊B\n");
  // The include gives the bare file name; both files lie in the temp directory, so the base is
  // found beside the file that includes it. The adjust lines then change units the base has
  // defined.
  std::string easy = TempFile("easy.txt", "include " + std::filesystem::path(base).filename().string() +
                                              "\nadjust side 2 hp -4 str -2\nadjust side 1 growth 10\n");
  static UnitRecord units[kUnitCount + 1];
  ASSERT_TRUE(CompileRoster(easy, names, items, {{1, 7, 9, 1}}, units, error)) << error;
  EXPECT_EQ(1, units[1].NameId);
  // The side 1 adjustment adds 10 to each growth checked here: 80 becomes 90 and 45 becomes 55.
  EXPECT_EQ(90, units[1].HpGrowth);
  EXPECT_EQ(55, units[1].StrGrowth);
  EXPECT_EQ(1, units[1].Items[0].ItemKind);
  EXPECT_EQ(70, units[1].Items[1].ItemKind);
  EXPECT_EQ(3, units[1].Items[1].ItemUses);  // a healing item starts with its three uses
  // The letters - C B A are stored as 0 to 3, and index 0 is the sword.
  EXPECT_EQ(3, units[1].WeaponLevel[0]);
  EXPECT_EQ(7, units[1].X);
  EXPECT_EQ(9, units[1].Y);
  // Unit 32 copies class, AI mode and items from unit 31 through "like", and its own name field
  // then replaces the copied one.
  EXPECT_EQ(32, units[32].NameId);
  EXPECT_EQ(100, units[32].ClassId);
  EXPECT_EQ(3, units[32].AiMode);
  // The side 2 adjustment reaches the copied unit too: 20 - 4 = 16 for both current and full HP,
  // and 5 - 2 = 3 for strength.
  EXPECT_EQ(16, units[32].MaxHp);
  EXPECT_EQ(16, units[32].Hp);
  EXPECT_EQ(3, units[32].Str);
  EXPECT_EQ(24, units[32].Items[0].ItemKind);
  // No placement was passed for unit 32, so its position is 255, the mark for a unit off the map.
  EXPECT_EQ(255, units[32].X);
  // A unit that no block defines keeps Side 0.
  EXPECT_EQ(0, units[20].Side);
}

TEST(UnitNames, FollowTheStringTable) {
  EXPECT_EQ("カイン", UnitName(1));
  EXPECT_EQ("ルドルフ", UnitName(8));
  EXPECT_EQ("未定", UnitName(19));
  EXPECT_EQ("ダミー", UnitName(20));
  EXPECT_EQ("1章ボス", UnitName(21));
  EXPECT_EQ("10章ボス", UnitName(30));
  EXPECT_EQ("山賊I", UnitName(39));
  EXPECT_EQ("槍兵士J", UnitName(49));
  EXPECT_EQ("親衛隊E", UnitName(94));
  EXPECT_EQ("敵将軍G", UnitName(101));
}
