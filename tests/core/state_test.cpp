/*
 * Pins the byte layout of the records and map layers, the start values set by ResetAll, and the
 * lookups' answer for numbers outside the tables. The tables are global, so tests that depend on
 * their contents call ResetAll first.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "core/state.h"
#include "support/game_fixture.h"

TEST(GameState, RecordsHaveTheirFileLayout) {
  EXPECT_EQ(offsetof(UnitRecord, HpGrowth), 7u);
  EXPECT_EQ(offsetof(UnitRecord, Items), 23u);
  EXPECT_EQ(offsetof(UnitRecord, WeaponLevel), 37u);
  EXPECT_EQ(offsetof(UnitRecord, Acted), 45u);
  EXPECT_EQ(offsetof(UnitRecord, X), 46u);
  EXPECT_EQ(offsetof(UnitRecord, Reserved), 48u);
  EXPECT_EQ(offsetof(ItemRecord, Range), 7u);
  EXPECT_EQ(offsetof(ItemRecord, AntiFlier), 10u);
  // Element (layer, x, y) of the map layers is byte layer + 2x + 96y.
  EXPECT_EQ(&MapLayers[10][5][1] - &MapLayers[0][0][0], 971);
}

TEST(GameState, ResetFillsDirectionTablesAndPacing) {
  ResetAll(false);
  // The first four entries are the neighbours one step away, the other eight the cells at distance
  // two.
  const int dx[12] = {-1, 0, 1, 0, -2, -1, 0, 1, 2, 1, 0, -1};
  const int dy[12] = {0, -1, 0, 1, 0, -1, -2, -1, 0, 1, 2, 1};
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(DirDx[i], dx[i]) << i;
    EXPECT_EQ(DirDy[i], dy[i]) << i;
  }
  EXPECT_EQ(FramePeriod, 100);
  EXPECT_EQ(MoveStepMs, 30);
}

TEST(GameState, FileIndicesOutOfRangeMeanNone) {
  ResetAll(false);
  // The array is indexed row first, the lookup takes x first: this is cell (4, 3).
  MapLayers[3][4][1] = 200;  // no such unit
  EXPECT_EQ(UnitAt(4, 3), 0);
  EXPECT_EQ(UnitAt(-1, 3), 0);
  EXPECT_EQ(UnitAt(48, 0), 0);
  EXPECT_EQ(ItemOf(0).Might, 0);
  EXPECT_EQ(ItemOf(102).Might, 0);
  // One coordinate of 255 is enough to be off the map.
  UnitTable[5].X = 255;
  UnitTable[5].Y = 3;
  EXPECT_FALSE(UnitOnMap(5));
}
