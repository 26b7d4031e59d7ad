// The movement flood against the one it replaced: passes over a growing diamond, every cell
// relaxed from its four neighbours in place. The two must leave the same grid (points left,
// the step of every cell, so the same paths and the same choice between equal paths) on every
// shipped map, from many cells, for walkers and fliers of both sides, and on random maps. The
// flood that stops at the nearest goal is held against the whole one on the same states.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "core/state.h"
#include "core/terrain.h"
#include "display/renderer.h"
#include "rules/flood.h"
#include "rules/kinds.h"
#include "support/game_fixture.h"

namespace {

// The cost cap as the game first took it: from the acting enemy `target` (0 for none) for a
// mover of the enemy side, else 100.
int CapOf(int classId, int target) {
  return classId >= 100 && ValidUnit(target) ? UnitTable[target].Move : 100;
}

// The diamond passes as the game had them, kept here as the oracle (without the range marks).
void DiamondFlood(uint8_t x, uint8_t y, uint8_t allowance, uint8_t classId, int cap) {
  for (auto& column : MapGrid)
    for (MapCell& c : column) c.StepDx = c.StepDy = c.MoveLeft = 0;
  if (!OnMap(x, y)) return;
  MapGrid[x][y].MoveLeft = allowance;
  const bool enemySide = classId >= 100;
  const bool flies = IsFlyingClass(classId);
  uint8_t savedCost[kMapSize][kMapSize];
  for (int i = 0; i < kMapSize; ++i)
    for (int k = 0; k < kMapSize; ++k) {
      savedCost[i][k] = MapGrid[i][k].MoveCost;
      if (flies && MapGrid[i][k].MoveCost != 255) MapGrid[i][k].MoveCost = 1;
    }
  for (int e = 1; e <= allowance; ++e) {
    for (int i = x - e; i <= x + e; ++i) {
      int reach = e - std::abs(x - i);
      for (int k = y - reach; k <= y + reach; ++k) {
        if (!OnMap(i, k)) continue;
        MapCell& c = MapGrid[i][k];
        if (IsClosedTerrain(c.Terrain)) continue;
        int m = MapLayers[k][i][1];
        if (m != 0) {
          bool ownSide = ValidUnit(m) && ((UnitTable[m].Side == 1 && !enemySide) ||
                                          (UnitTable[m].Side == 2 && enemySide));
          if (!ownSide) continue;
        }
        for (int d = 0; d < 4; ++d) {
          int nx = i + DirDx[d], ny = k + DirDy[d];
          if (!OnMap(nx, ny)) continue;
          int left = MapGrid[nx][ny].MoveLeft;
          if (left - c.MoveCost >= c.MoveLeft && c.MoveCost <= left && c.MoveCost <= cap) {
            c.MoveLeft = int16_t(left - c.MoveCost);
            c.StepDx = DirDx[d];
            c.StepDy = DirDy[d];
          }
        }
      }
    }
  }
  for (int i = 0; i < kMapSize; ++i)
    for (int k = 0; k < kMapSize; ++k) MapGrid[i][k].MoveCost = savedCost[i][k];
}

struct Grid {
  MapCell cells[kMapSize][kMapSize];
};

Grid Snapshot() {
  Grid g;
  for (int i = 0; i < kMapSize; ++i)
    for (int k = 0; k < kMapSize; ++k) g.cells[i][k] = MapGrid[i][k];
  return g;
}

// Runs both floods from the same state, the oracle on MapGrid and the game's on a grid of its
// own, and reports the first cell where they differ.
::testing::AssertionResult SameFlood(int x, int y, int allowance, int classId, int target) {
  const int cap = CapOf(classId, target);
  DiamondFlood(uint8_t(x), uint8_t(y), uint8_t(allowance), uint8_t(classId), cap);
  const Grid want = Snapshot();
  static MoveGrid got;
  std::memcpy(got, MapGrid, sizeof got);
  ComputeMoveRange(got, {uint8_t(x), uint8_t(y), uint8_t(allowance), uint8_t(classId), uint8_t(cap)});
  for (int i = 0; i < kMapSize; ++i)
    for (int k = 0; k < kMapSize; ++k) {
      const MapCell& a = want.cells[i][k];
      const MapCell& b = got[i][k];
      if (a.MoveLeft != b.MoveLeft || a.StepDx != b.StepDx || a.StepDy != b.StepDy ||
          a.MoveCost != b.MoveCost || a.Terrain != b.Terrain)
        return ::testing::AssertionFailure()
               << "from " << x << "," << y << " allowance " << allowance << " class " << classId
               << " cap " << cap << ": cell " << i << "," << k << " left "
               << a.MoveLeft << " vs " << b.MoveLeft << ", step " << a.StepDx << "," << a.StepDy
               << " vs " << b.StepDx << "," << b.StepDy;
    }
  return ::testing::AssertionSuccess();
}

// Walkers and fliers of both sides.
constexpr int kClasses[] = {1, 5, 101, 104};

class FloodOracleTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { ResetAll(); }
};

// From a lattice of cells (units of both sides in the way) with short and middle allowances,
// and from every unit's own cell with its Move and with the enemies' hunting radius 100; the
// enemies also with the cap of a slow target.
TEST_P(FloodOracleTest, ShippedMapFromManyCells) {
  const int chapter = GetParam();
  ASSERT_TRUE(LoadChapterContent(chapter));
  for (int x = 1; x < kMapSize; x += 4)
    for (int y = 0; y < kMapSize; y += 4)
      for (int classId : kClasses)
        for (int allowance : {6, 15}) ASSERT_TRUE(SameFlood(x, y, allowance, classId, 0));
  int wide = 0;
  for (int u = 1; u <= kUnitCount; ++u) {
    const UnitRecord& r = UnitTable[u];
    if (!UnitOnMap(u)) continue;
    ASSERT_TRUE(SameFlood(r.X, r.Y, r.Move, r.ClassId, u));
    if (wide++ % 4 == 0) {
      ASSERT_TRUE(SameFlood(r.X, r.Y, 100, r.ClassId, u));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Chapters, FloodOracleTest, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& info) { return "Chapter" + std::to_string(info.param); });

// A random map of every kind of tile, crowded with units of both sides (a few of them naming no
// unit at all).
void RandomMap(std::mt19937& rng) {
  constexpr uint8_t kTiles[] = {20, 20, 20, 20, 20, 30, 60, 0, 1, 2, 5, 6, 8, 21, 32, 34, 38, 47};
  for (int u = 1; u <= kUnitCount; ++u) {
    UnitTable[u] = UnitRecord{};
    UnitTable[u].Side = u <= 30 ? 1 : 2;
    UnitTable[u].Move = uint8_t(rng() % 12);
  }
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x) {
      MapLayers[y][x][0] = kTiles[rng() % std::size(kTiles)];
      const unsigned r = rng() % 100;
      MapLayers[y][x][1] = r < 8 ? uint8_t(1 + rng() % kUnitCount) : r < 9 ? uint8_t(200) : 0;
    }
  BuildMapGrid();
}

// From random cells with random allowances and movers.
TEST(FloodOracleRandomTest, RandomMaps) {
  ResetAll(false);
  std::mt19937 rng(20261218);
  for (int map = 0; map < 60; ++map) {
    RandomMap(rng);
    for (int run = 0; run < 12; ++run) {
      const int x = int(rng() % kMapSize), y = int(rng() % kMapSize);
      const int allowance = run == 0 ? 60 : int(rng() % 30);
      const int classId = kClasses[rng() % std::size(kClasses)];
      const int target = rng() % 3 == 0 ? int(1 + rng() % kUnitCount) : 0;
      ASSERT_TRUE(SameFlood(x, y, allowance, classId, target)) << "map " << map;
    }
  }
}

// A mover with the allowance from a random cell, of a random class, with a player unit's cap or
// a small one.
Mover RandomMover(std::mt19937& rng, unsigned allowance) {
  const uint8_t x = uint8_t(rng() % kMapSize), y = uint8_t(rng() % kMapSize);
  const uint8_t classId = uint8_t(kClasses[rng() % std::size(kClasses)]);
  return {x, y, uint8_t(allowance), classId, uint8_t(rng() % 2 == 0 ? 100 : 1 + rng() % 8)};
}

// A flood run again after units came and went on the map leaves the grid as a whole new flood
// does: from random cells with random allowances and movers, each run again a few times.
TEST(FloodAgainTest, RandomMapsWithUnitsMoving) {
  ResetAll(false);
  std::mt19937 rng(20261220);
  static MoveGrid again, whole;
  for (int map = 0; map < 30; ++map) {
    RandomMap(rng);
    for (int run = 0; run < 8; ++run) {
      const Mover m = RandomMover(rng, run == 0 ? 60 : rng() % 30);
      std::memcpy(again, MapGrid, sizeof again);
      ComputeMoveRange(again, m);
      for (int moved = 0; moved < 4; ++moved) {
        for (int k = 0; k < 6; ++k) {  // units put down near the mover and taken off
          const int x = std::clamp(int(m.x) + int(rng() % 9) - 4, 0, kMapSize - 1);
          const int y = std::clamp(int(m.y) + int(rng() % 9) - 4, 0, kMapSize - 1);
          MapLayers[y][x][1] = rng() % 2 == 0 ? 0 : uint8_t(1 + rng() % kUnitCount);
        }
        ComputeMoveRangeAgain(again, m);
        std::memcpy(whole, MapGrid, sizeof whole);
        ComputeMoveRange(whole, m);
        ASSERT_EQ(std::memcmp(again, whole, sizeof whole), 0) << "map " << map << " run " << run;
      }
    }
  }
}

bool Reached(const MapCell& c) { return c.StepDx != 0 || c.StepDy != 0; }

// The flood stopped at the nearest goal against the whole flood from the same state. The level
// is the most points left with which the whole flood reaches a goal; the goals reached so are
// the nearest. Every cell the stopped flood reaches is as in the whole flood (the start counts as
// reached with the whole allowance), every other cell reads as unreached; it reaches the nearest
// goals, so their paths back are those of the whole flood; with no goal reached it reaches all
// the whole flood does. Adds to `dropped` the cells the whole flood reached and the stopped one
// left out.
::testing::AssertionResult StopsAtNearest(const Mover& m, const GoalCells& goals, long& dropped) {
  static MoveGrid whole, stopped;
  std::memcpy(whole, MapGrid, sizeof whole);
  std::memcpy(stopped, MapGrid, sizeof stopped);
  ComputeMoveRange(whole, m);
  ComputeMoveRangeToNearest(stopped, m, goals);
  auto isStart = [&](int i, int k) { return OnMap(m.x, m.y) && i == m.x && k == m.y; };
  auto failure = [&](const char* what, int i, int k) {
    return ::testing::AssertionFailure()
           << "from " << int(m.x) << "," << int(m.y) << " allowance " << int(m.allowance) << " class "
           << int(m.classId) << ": " << what << " at " << i << "," << k << ", left "
           << whole[i][k].MoveLeft << " vs " << stopped[i][k].MoveLeft << ", step "
           << whole[i][k].StepDx << "," << whole[i][k].StepDy << " vs " << stopped[i][k].StepDx
           << "," << stopped[i][k].StepDy;
  };
  int level = -1;
  for (int i = 0; i < kMapSize; ++i)
    for (int k = 0; k < kMapSize; ++k)
      if (goals[i][k] && (Reached(whole[i][k]) || isStart(i, k)))
        level = std::max<int>(level, whole[i][k].MoveLeft);
  long cut = 0;
  for (int i = 0; i < kMapSize; ++i)
    for (int k = 0; k < kMapSize; ++k) {
      const MapCell& a = whole[i][k];
      const MapCell& b = stopped[i][k];
      if (a.Terrain != b.Terrain || a.MoveCost != b.MoveCost) return failure("terrain changed", i, k);
      const bool got = Reached(b) || isStart(i, k);
      if (!got && b.MoveLeft != 0) return failure("points left on an unreached cell", i, k);
      if (got && (a.MoveLeft != b.MoveLeft || a.StepDx != b.StepDx || a.StepDy != b.StepDy))
        return failure("a reached cell differs", i, k);
      const bool wanted = Reached(a) || isStart(i, k);
      if (wanted && !got && (level < 0 || (goals[i][k] && a.MoveLeft == level)))
        return failure(level < 0 ? "no goal reached, a cell left out" : "a nearest goal left out", i, k);
      cut += wanted && !got;
    }
  dropped += cut;
  return ::testing::AssertionSuccess();
}

// The cells beside every unit of `side` on the map: the goals an enemy hunting that side has.
void GoalsBeside(int side, GoalCells& goals) {
  std::memset(goals, 0, sizeof goals);
  for (int u = 1; u <= kUnitCount; ++u)
    if (UnitOnMap(u) && UnitTable[u].Side == side)
      for (int d = 0; d < 12; ++d)
        if (OnMap(UnitTable[u].X + DirDx[d], UnitTable[u].Y + DirDy[d]))
          goals[UnitTable[u].X + DirDx[d]][UnitTable[u].Y + DirDy[d]] = true;
}

// Every unit of every chapter, with and without the reinforcements, from its own cell with its
// Move, its hunting radius and 100, toward the cells beside the other side's units.
TEST(FloodToNearestTest, ShippedChaptersEveryUnitTowardTheOtherSide) {
  long dropped = 0;
  for (int chapter = 1; chapter <= 5; ++chapter)
    for (bool reinforcements : {false, true}) {
      ResetAll();
      ASSERT_TRUE(LoadChapterContent(chapter));
      if (reinforcements) PlaceEveryReinforcement(chapter);
      for (int u = 1; u <= kUnitCount; ++u) {
        const UnitRecord& r = UnitTable[u];
        if (!UnitOnMap(u)) continue;
        GoalCells goals;
        GoalsBeside(r.Side == 1 ? 2 : 1, goals);
        for (int allowance : {int(r.Move), int(SearchRadiusFor(r)), 100})
          ASSERT_TRUE(StopsAtNearest(MoverOf(r, uint8_t(allowance)), goals, dropped))
              << "chapter " << chapter << " unit " << u;
      }
    }
  EXPECT_GT(dropped, 0) << "no flood was cut short";
}

// Random maps with a few random goals (none, the start among them, out of reach), from random
// cells with random allowances and movers.
TEST(FloodToNearestTest, RandomMapsAndGoals) {
  ResetAll(false);
  std::mt19937 rng(20261219);
  long dropped = 0;
  for (int map = 0; map < 40; ++map) {
    RandomMap(rng);
    for (int run = 0; run < 12; ++run) {
      const Mover m = RandomMover(rng, run == 0 ? 100 : rng() % 40);
      GoalCells goals = {};
      const int count = int(rng() % 7);
      for (int g = 0; g < count; ++g) goals[rng() % kMapSize][rng() % kMapSize] = true;
      if (run == 1) goals[m.x][m.y] = true;
      ASSERT_TRUE(StopsAtNearest(m, goals, dropped)) << "map " << map << " run " << run;
    }
  }
  EXPECT_GT(dropped, 0) << "no flood was cut short";
}

}  // namespace
