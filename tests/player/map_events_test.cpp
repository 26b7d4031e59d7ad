// Houses, doors, chests, hidden items and the end of an action.
#include "data/gamedata.h"
#include "player/map_events.h"
#include "player_fixture.h"

namespace player_test {
namespace {

using MapEventsTest = PlayerTest;

// Puts a one-use vulnerary in all seven slots of unit u, leaving no free slot for a gift, a chest
// item or a find.
void FillInventory(int u) {
  for (int s = 0; s < 7; ++s) {
    UnitTable[u].Items[s].ItemKind = kVulnerary;
    UnitTable[u].Items[s].ItemUses = 1;
  }
}

// The house gives one door key with three uses. Each door opened takes one use, so the third
// leaves slot 0 empty.
TEST_F(MapEventsTest, TheKeyFromTheHouseOpensThreeDoors) {
  Chapter = 3;
  Unit(1, 2, 22);
  Terrain(2, 22, 28);
  Stay(1);
  Choose("訪ねる");
  EXPECT_EQ(UnitTable[1].Items[0].ItemKind, kDoorKey);
  EXPECT_EQ(UnitTable[1].Items[0].ItemUses, 3);
  // MapLayers is indexed row first ([y][x][layer]) but MapGrid column first ([x][y]), so [22][2]
  // and [2][22] are the same cell.
  EXPECT_EQ(MapLayers[22][2][0], 29);  // visited
  EXPECT_EQ(MapGrid[2][22].Terrain, 29);
  EXPECT_EQ(UnitTable[1].Acted, 1);
  EXPECT_TRUE(headless::Printed("民家から寄付された。"));

  // The x, y pairs lie right of, below and left of the unit's cell (2, 22), so it can open each
  // door without walking.
  const int doors[3][2] = {{3, 22}, {2, 23}, {1, 22}};
  for (int i = 0; i < 3; ++i) {
    Terrain(doors[i][0], doors[i][1], 47);
    // Acted is cleared by hand so that the same unit can act again without a turn change.
    UnitTable[1].Acted = 0;
    Stay(1);
    Choose("扉");
    EXPECT_EQ(MapLayers[doors[i][1]][doors[i][0]][0], 58) << i;
    EXPECT_EQ(MapGrid[doors[i][0]][doors[i][1]].MoveCost, 1) << i;
    EXPECT_EQ(UnitTable[1].Acted, 1);
  }
  EXPECT_EQ(UnitTable[1].Items[0].ItemKind, 0);  // the key is used up
}

TEST_F(MapEventsTest, AnOpenedDoorIsPaintedIntoTheMapImage) {
  using platform::Surf;
  // Each column of the 16x16 source tile gets its own colour. The map image has 32 pixels per
  // cell, so the tile is drawn at double size: source column 3 lands at offset 2 * 3 in cell (6,
  // 5), and the pixel read there must be 0x00AA00 + 3.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) platform::SetPixel(Surf::Picture2, 128 + x, 80 + y, 0x00AA00 + x);  // tile 58
  Unit(1, 5, 5);
  Give(1, 0, kDoorKey, 2);
  Terrain(6, 5, 47);
  Stay(1);
  Choose("扉");
  EXPECT_EQ(platform::GetPixel(Surf::PictureS, 6 * 32 + 2 * 3, 5 * 32 + 1), 0x00AA00u + 3);
  EXPECT_EQ(UnitTable[1].Items[0].ItemUses, 1);
}

// A refused gift still spends the action, but the terrain stays 28 rather than 29, so the visit is
// offered again once a slot is free.
TEST_F(MapEventsTest, AFullInventoryRefusesTheHouseWhichStaysVisitable) {
  Chapter = 1;
  Unit(1, 21, 29);
  Terrain(21, 29, 28);
  FillInventory(1);
  Stay(1);
  Choose("訪ねる");
  EXPECT_TRUE(headless::Printed("アイテムがいっぱいで"));
  EXPECT_TRUE(headless::Printed("民家からの寄付が"));
  EXPECT_TRUE(headless::Printed("受け取れません。"));
  EXPECT_EQ(MapLayers[29][21][0], 28);
  EXPECT_EQ(UnitTable[1].Acted, 1);

  UnitTable[1].Items[6] = ItemSlot{};
  UnitTable[1].Acted = 0;
  Stay(1);
  ASSERT_TRUE(Offers("訪ねる"));
  Choose("訪ねる");
  bool gotRapier = false;
  // All slots are searched, so the check doesn't depend on which one the gift ends up in.
  for (const ItemSlot& s : UnitTable[1].Items) gotRapier |= s.ItemKind == 4;
  EXPECT_TRUE(gotRapier);
  EXPECT_EQ(MapLayers[29][21][0], 29);
}

// The item depends on both chapter and row: row 30 gives 14 in chapter 3 but 1 in chapter 1, and
// row 10 of chapter 3 also gives 1.
TEST_F(MapEventsTest, ChestsGiveTheirChaptersItemsAndBecomeFloor) {
  struct Case { uint8_t chapter; int y; uint8_t item; };
  const Case cases[] = {{3, 30, 14}, {3, 21, 58}, {3, 40, 46}, {3, 10, 1}, {1, 30, 1}, {5, 21, 1}};
  for (const Case& c : cases) {
    // The fixture is set up anew for each case, as the item is expected in slot 0.
    SetUp();
    Chapter = c.chapter;
    ViewOn(10, c.y);
    Unit(1, 10, c.y);
    Terrain(10, c.y, 37);
    Stay(1);
    Choose("宝箱");
    EXPECT_EQ(UnitTable[1].Items[0].ItemKind, c.item) << int(c.chapter) << " " << c.y;
    EXPECT_EQ(UnitTable[1].Items[0].ItemUses, 0);
    EXPECT_EQ(MapLayers[c.y][10][0], 58);
    EXPECT_EQ(MapGrid[10][c.y].MoveCost, 1);
    EXPECT_EQ(UnitTable[1].Acted, 1);
    EXPECT_TRUE(headless::Printed(ItemName(c.item)));
    EXPECT_TRUE(headless::Printed("を手に入れた。"));
  }
}

// Unlike a refused house gift, a chest that can't be emptied leaves Acted at 0 and the command
// menu open, so the unit can still choose another command.
TEST_F(MapEventsTest, AFullInventoryLeavesTheChestClosedAndTheActionUnspent) {
  Unit(1, 5, 5);
  Terrain(5, 5, 37);
  FillInventory(1);
  Stay(1);
  Choose("宝箱");
  EXPECT_TRUE(headless::Printed("アイテムが一杯です。"));
  EXPECT_EQ(MapLayers[5][5][0], 37);
  EXPECT_EQ(UnitTable[1].Acted, 0);
  EXPECT_EQ(UiFlags[UiCommandMenu], -1);
  EXPECT_EQ(MenuCursor, 0);
  // With the logs emptied, the chest entry found below must come from the redraw.
  headless::ClearLogs();
  Press(kDown);  // the next press draws the command menu again
  EXPECT_TRUE(headless::Printed("宝箱"));
  Choose("待機");
  EXPECT_EQ(UnitTable[1].Acted, 1);
}

// Turn 14 is the last that yields item 45 and sets flag 43; on turn 15 the same walk and wait find
// nothing.
TEST_F(MapEventsTest, DragonSlaveOnlyUpToTurnFourteen) {
  for (int16_t turn : {int16_t(14), int16_t(15)}) {
    SetUp();
    Chapter = 5;
    ShipMap();  // the plain map is chapter 5's
    Turn = turn;
    ViewOn(20, 40);
    Unit(1, 20, 41);
    WalkTo(1, 20, 40);
    Choose("待機");
    bool found = UnitTable[1].Items[0].ItemKind == 45;
    EXPECT_EQ(found, turn == 14) << turn;
    EXPECT_EQ(EventFlags[43], turn == 14 ? 1 : 0);
    EXPECT_EQ(headless::Printed("隠しアイテム発見"), turn == 14);
  }
}

// The find sets EventFlags[0], and a second wait on the same cell then adds nothing to slot 1.
TEST_F(MapEventsTest, AHiddenItemIsFoundOnce) {
  Chapter = 1;
  ViewOn(20, 37);
  Unit(1, 20, 37);
  Stay(1);
  Choose("待機");
  EXPECT_EQ(UnitTable[1].Items[0].ItemKind, kElixir);
  EXPECT_EQ(UnitTable[1].Items[0].ItemUses, 3);
  EXPECT_EQ(EventFlags[0], 1);
  UnitTable[1].Acted = 0;
  Stay(1);
  Choose("待機");
  EXPECT_EQ(UnitTable[1].Items[1].ItemKind, 0);
}

// The flag is set even though no slot can take the item, so the find is used up and the inventory
// stays as it was.
TEST_F(MapEventsTest, AHiddenItemFoundWithAFullInventoryIsLost) {
  Chapter = 1;
  ViewOn(20, 37);
  Unit(1, 20, 37);
  FillInventory(1);
  Stay(1);
  Choose("待機");
  EXPECT_EQ(EventFlags[0], 1);
  for (const ItemSlot& s : UnitTable[1].Items) EXPECT_EQ(s.ItemKind, kVulnerary);
}

// Calls EndUnitAction directly with the state of a finished walk: the unit is out of the layer at
// its old cell (20, 38) and its path ends at (20, 37), where a player unit finds the elixir in
// chapter 1. The move must be completed with the flag left at 0.
TEST_F(MapEventsTest, EnemiesNeverFindHiddenItems) {
  Chapter = 1;
  Unit(40, 20, 38, 2, 100);
  SelectedUnit = 40;
  PathX[0] = 20;
  PathY[0] = 37;
  PathStep = 0;
  MapLayers[38][20][1] = 0;
  EndUnitAction(40);
  EXPECT_EQ(MapLayers[37][20][1], 40);
  EXPECT_EQ(UnitTable[40].Y, 37);
  EXPECT_EQ(UnitTable[40].Acted, 1);
  EXPECT_EQ(EventFlags[0], 0);
  EXPECT_EQ(UnitTable[40].Items[0].ItemKind, 0);
}

// Gifts are tied to chapter and cell, and unit 2 makes the visits here, so they don't depend on
// unit 1.
TEST_F(MapEventsTest, EveryHouseOfTheTableGivesItsDonation) {
  struct Case { uint8_t chapter; int x, y; uint8_t item; };
  const Case cases[] = {{1, 21, 29, 4},  {1, 10, 33, 33}, {2, 21, 41, 12}, {3, 2, 22, 72},
                        {3, 21, 14, 40}, {4, 20, 21, 3},  {4, 37, 11, 13}, {4, 10, 20, 54},
                        {5, 27, 23, 43}, {5, 37, 27, 9},  {5, 33, 22, 60}};
  for (const Case& c : cases) {
    SetUp();
    Chapter = c.chapter;
    ViewOn(c.x, c.y);
    Unit(2, c.x, c.y);
    Terrain(c.x, c.y, 28);
    Stay(2);
    Choose("訪ねる");
    EXPECT_EQ(UnitTable[2].Items[0].ItemKind, c.item) << int(c.chapter) << " " << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace player_test
