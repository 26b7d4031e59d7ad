/*
 * Checks that the loaders copy the item, roster and map files byte for byte into the global
 * tables, and that they refuse a missing or short file without touching those tables. Files come
 * from an in-memory store filled with headless::PutFile. A refused load leaves its message to
 * EndForContentFault, which shows it and ends the program. The fixture resets the state before
 * each test, so a file has to be put there before the load that needs it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/state.h"
#include "data/gamedata.h"
#include "support/game_fixture.h"

namespace {

// The values repeat only after 251 bytes, which is no multiple of the 12-byte item or the 58-byte
// unit, so a record read from the wrong offset does not match by chance. The salt makes files of
// the same size differ.
std::vector<uint8_t> Pattern(size_t size, int salt) {
  std::vector<uint8_t> v(size);
  for (size_t i = 0; i < size; ++i) v[i] = uint8_t((i * 7 + salt) % 251 + 1);  // never 0
  return v;
}

class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(false); }
};

TEST_F(LoaderTest, ItemTableIsTheFileImage) {
  auto bytes = Pattern(1212, 3);
  headless::PutFile("data/item.ite", bytes);
  ASSERT_TRUE(LoadItemTable());
  EXPECT_EQ(std::memcmp(&ItemTable[1], bytes.data(), 1212), 0);
  EXPECT_EQ(ItemTable[1].ItemType, bytes[0]);
  EXPECT_EQ(ItemTable[2].ItemType, bytes[12]);
  EXPECT_EQ(ItemTable[101].Range, bytes[12 * 100 + 7]);
  EXPECT_EQ(ItemTable[101].Unused11, bytes[1211]);
  const ItemRecord none{};
  EXPECT_EQ(std::memcmp(&ItemTable[0], &none, sizeof none), 0) << "kind 0 stays empty";
}

TEST_F(LoaderTest, MissingItemFileIsReportedAndChangesNothing) {
  ItemTable[5].Might = 9;
  EXPECT_FALSE(LoadItemTable());
  EXPECT_EQ(ItemTable[5].Might, 9);
}

// A content file cut short is no content to start on: refused whole, named in the message.
TEST_F(LoaderTest, ShortOrMissingContentIsRefusedAndNamed) {
  struct Case {
    const char* file;
    size_t size;  // bytes the file holds; SIZE_MAX for no file
    bool (*load)();
    const char* message;
  };
  const Case cases[] = {
      {"data/item.ite", 13, [] { return LoadItemTable(); }, "データファイルが壊れています\ndata/item.ite"},
      {"data/item.ite", 0, [] { return LoadItemTable(); }, "データファイルが壊れています\ndata/item.ite"},
      {"data/item.ite", SIZE_MAX, [] { return LoadItemTable(); }, "データファイルがありません\ndata/item.ite"},
      {"data/unit.uni", 5857, [] { return LoadRoster(0); }, "データファイルが壊れています\ndata/unit.uni"},
      {"data/unit2.uni", SIZE_MAX, [] { return LoadRoster(1); }, "データファイルがありません\ndata/unit2.uni"},
      {"data/map1.map", 0, [] { return LoadMap(1); }, "データファイルが壊れています\ndata/map1.map"},
      {"data/map4.map", 4000, [] { return LoadMap(4); }, "データファイルが壊れています\ndata/map4.map"},
      {"data/map5.map", SIZE_MAX, [] { return LoadMap(5); }, "データファイルがありません\ndata/map5.map"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " of " + std::to_string(c.size));
    // Has to clear the stored files and message boxes as well: the third case expects item.ite to
    // be missing after two cases have put it there, and the last check allows one message only.
    ResetAll(false);
    // Fills the tables with a known byte, so that a partial copy or a clearing before the size
    // check would show.
    std::memset(&ItemTable[1], 0xAA, 1212);
    std::memset(&UnitTable[1], 0xAA, 5858);
    std::memset(MapLayers, 0xAA, sizeof MapLayers);
    if (c.size != SIZE_MAX) headless::PutFile(c.file, Pattern(c.size, 1));
    EXPECT_FALSE(c.load());
    // Index 1211 is the last byte of the 101 item records, counted from the start of kind 1.
    EXPECT_EQ((&ItemTable[1].ItemType)[1211], 0xAA) << "the tables are as they were";
    EXPECT_EQ((&UnitTable[1].NameId)[5857], 0xAA);
    EXPECT_EQ((&MapLayers[0][0][0])[0], 0xAA);
    EXPECT_THROW(EndForContentFault(), headless::ProgramEnded);
    EXPECT_EQ(headless::MessageBoxes(), std::vector<std::string>{c.message});
  }
}

TEST_F(LoaderTest, RosterByDifficulty) {
  auto normal = Pattern(5858, 5), easy = Pattern(5858, 9);
  headless::PutFile("data/unit.uni", normal);
  headless::PutFile("data/unit2.uni", easy);
  LoadRoster(1);
  EXPECT_EQ(EasyMode, 1);
  EXPECT_EQ(std::memcmp(&UnitTable[1], easy.data(), 5858), 0);
  // Loading the other roster over the first must replace it completely and turn EasyMode back off.
  LoadRoster(0);
  EXPECT_EQ(EasyMode, 0);
  EXPECT_EQ(std::memcmp(&UnitTable[1], normal.data(), 5858), 0);
  EXPECT_EQ(UnitTable[1].NameId, normal[0]);
  // Unit 101 starts at byte 58 * 100 = 5800, and X is byte 46 of the record.
  EXPECT_EQ(UnitTable[101].X, normal[58 * 100 + 46]);
  EXPECT_EQ(UnitTable[101].Reserved[9], normal[5857]);
}

TEST_F(LoaderTest, MapCellOffsets) {
  std::vector<uint8_t> map(4608, 0);
  // 2 * (48 * 10 + 5) + 1 = 971, the odd byte of the pair.
  map[971] = 7;                     // unit byte of cell (5, 10)
  map[2 * (48 * 10 + 5)] = 33;      // its terrain
  map[2 * (48 * 47 + 47) + 1] = 101;
  headless::PutFile("data/map3.map", map);
  LoadMap(3);
  EXPECT_EQ(MapLayers[10][5][1], 7);
  EXPECT_EQ(UnitAt(5, 10), 7);
  EXPECT_EQ(TerrainAt(5, 10), 33);
  // The same numbers with x and y exchanged must find nobody, which catches a swapped index.
  EXPECT_EQ(UnitAt(10, 5), 0);
  EXPECT_EQ(UnitAt(47, 47), 101);
}

TEST_F(LoaderTest, ChapterOutsideTheFiveMapsLoadsNothing) {
  // Files exist for these chapter numbers, so it is the number that stops the load and not a
  // missing file.
  for (int n : {0, 6, -1, 10}) headless::PutFile("data/map" + std::to_string(n) + ".map", Pattern(4608, 2));
  MapLayers[1][2][0] = 42;
  for (int chapter : {0, 6, -1, 10}) {
    LoadMap(chapter);
    EXPECT_EQ(MapLayers[1][2][0], 42) << chapter;
  }
}

TEST_F(LoaderTest, OutOfRangeUnitBytesNameNobody) {
  std::vector<uint8_t> map(4608, 0);
  // 102 is the first number past the last unit, 255 the largest a byte can hold.
  map[2 * (48 * 3 + 4) + 1] = 102;
  map[2 * (48 * 3 + 5) + 1] = 255;
  headless::PutFile("data/map2.map", map);
  LoadMap(2);
  EXPECT_EQ(MapLayers[3][4][1], 102) << "the file's bytes are kept as they are";
  EXPECT_EQ(UnitAt(4, 3), 0);
  EXPECT_EQ(UnitAt(5, 3), 0);
}

}  // namespace
