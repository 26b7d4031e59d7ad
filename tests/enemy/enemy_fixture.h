// Small hand-made battlefields for the enemy phase: an open grass map, a few units, and
// weapons of each reach.
#pragma once
#include <cstring>

#include "core/state.h"
#include "display/renderer.h"
#include "support/game_fixture.h"

class EnemyTest : public GameTest {
 protected:
  static constexpr uint8_t kSword = 1, kBow = 31, kHandAxe = 24;

  void SetUp() override {
    GameTest::SetUp();
    PlainMap();
    ItemTable[kSword] = {1, 1, 0, 0, 5, 5, 90, 1, 0, 0, 0, 0};
    ItemTable[kBow] = {4, 1, 0, 0, 5, 5, 85, 2, 0, 0, 1, 0};
    ItemTable[kHandAxe] = {3, 1, 0, 0, 9, 7, 60, 12, 0, 0, 0, 0};
    for (int u = 1; u <= kUnitCount; ++u) UnitTable[u].X = UnitTable[u].Y = kOffMap;
    EnemyPhase = -1;
    OptQuickEnemy = 1;
    Chapter = 1;
    Turn = 1;
  }

  // A unit standing on (x, y) with the given side, HP and weapon.
  void Place(int u, int side, int x, int y, int hp, uint8_t weapon = kSword, int move = 5, int ai = 0) {
    UnitRecord& r = UnitTable[u];
    std::memset(&r, 0, sizeof r);
    r.Side = uint8_t(side);
    r.ClassId = side == 1 ? 2 : 101;
    r.Level = 1;
    r.Move = uint8_t(move);
    r.MaxHp = uint8_t(hp);
    r.Hp = uint8_t(hp);
    r.AiMode = uint8_t(ai);
    if (side == 1) r.HpGrowth = 0;
    r.Str = 0;
    r.Def = 30;  // fights in these tests do no damage unless a test wants them to
    r.Skl = 0;
    r.Items[0] = {weapon, 0};
    std::memset(r.WeaponLevel, 3, sizeof r.WeaponLevel);
    r.X = uint8_t(x);
    r.Y = uint8_t(y);
    MapLayers[y][x][1] = uint8_t(u);
  }

  // Terrain of one cell, in the layers and the grid.
  void SetTerrain(int x, int y, uint8_t tile, uint8_t cost) {
    MapLayers[y][x][0] = tile;
    MapGrid[x][y].Terrain = tile;
    MapGrid[x][y].MoveCost = cost;
  }
};
