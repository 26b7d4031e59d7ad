// The movement flood over a grid of the map.
#include "rules/flood.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "core/terrain.h"
#include "rules/kinds.h"

Mover MoverOf(const UnitRecord& u, uint8_t allowance) {
  return {u.X, u.Y, allowance, u.ClassId, IsEnemyClass(u.ClassId) ? u.Move : uint8_t(100)};
}

uint8_t SearchRadiusFor(const UnitRecord& u) {
  switch (u.AiMode) {
    case 2: return uint8_t(u.Move + 1);
    case 3: return 15;
    case 4: return 25;
    case 5: return 50;
    case 6: return 100;
    default: return 20;
  }
}

namespace {

// A shortest-path search over points left: bucket p holds the cells reached with p points, and
// the buckets are taken from the allowance down, so a cell taken from its bucket is settled
// and every cell it can be reached from with more points left is settled before it. Each cell
// gets the best points left of any path; its step goes to the last of left, up, right, down
// through which that best is reached, the way the game has always broken ties.
// The search runs on its own grid with a border of cells nobody enters, so that no step needs
// a test for the map's edge, and works out what a cell costs to enter once, when first needed.
// With goals it stops after the bucket in which the first goal was settled: every cell still
// waiting has fewer points left.
void Flood(MoveGrid& grid, const Mover& m, const GoalCells* goals) {
  for (auto& column : grid)
    for (MapCell& c : column) c.StepDx = c.StepDy = c.MoveLeft = 0;
  if (!OnMap(m.x, m.y)) return;  // a unit off the map reaches nothing

  const bool enemySide = IsEnemyClass(m.classId);
  const bool flies = IsFlyingClass(m.classId);

  // What entering a cell costs this mover, or -1 where it may not enter at all: closed tiles,
  // and units of the other side (units of its own side can be walked through).
  auto entryCost = [&](int i, int k) -> int16_t {
    const MapCell& c = grid[i][k];
    if (IsClosedTerrain(c.Terrain)) return -1;
    const int u = MapLayers[k][i][1];
    if (u != 0) {
      const bool ownSide = ValidUnit(u) && ((UnitTable[u].Side == 1 && !enemySide) ||
                                            (UnitTable[u].Side == 2 && enemySide));
      if (!ownSide) return -1;
    }
    const int cost = flies && c.MoveCost != 255 ? 1 : c.MoveCost;
    return cost <= m.cap ? int16_t(cost) : int16_t(-1);
  };

  // Cell (i, k) of the map is (i + 1) * kW + k + 1 here. left: points left on arrival, -1 where
  // not reached; cost: the entry cost, -1 where nobody enters (also the border), kUnknown until
  // first needed (a small flood needs few cells).
  constexpr int kW = kMapSize + 2;
  constexpr int16_t kUnknown = 0x7F7F;
  static int16_t left[kW * kW], cost[kW * kW];
  std::memset(left, 0xFF, sizeof left);
  std::memset(cost, 0x7F, sizeof cost);
  for (int e = 0; e < kW; ++e)
    cost[e] = cost[(kW - 1) * kW + e] = cost[e * kW] = cost[e * kW + kW - 1] = -1;
  auto costOf = [&](int cell) {
    int16_t& c = cost[cell];
    if (c == kUnknown) c = entryCost(cell / kW - 1, cell % kW - 1);
    return c;
  };
  int offset[4];
  for (int d = 0; d < 4; ++d) offset[d] = DirDx[d] * kW + DirDy[d];

  static std::array<std::vector<uint16_t>, 256> bucket;
  for (auto& b : bucket) b.clear();
  const int start = (m.x + 1) * kW + m.y + 1;
  left[start] = m.allowance;
  bucket[m.allowance].push_back(uint16_t(start));
  bool goalSettled = false;
  for (int p = m.allowance; p >= 0 && !goalSettled; --p) {
    for (size_t j = 0; j < bucket[p].size(); ++j) {
      const int cell = bucket[p][j];
      if (left[cell] != p) continue;  // reached with more points since
      // Settled: every cell reached is settled once, with its best points left.
      const int x = cell / kW - 1, y = cell % kW - 1;
      MapCell& c = grid[x][y];
      c.MoveLeft = int16_t(p);
      goalSettled = goalSettled || (goals != nullptr && (*goals)[x][y]);
      if (cell != start) {
        const int here = cost[cell];
        int step = -1;
        for (int d = 0; d < 4; ++d)  // an unreached neighbour counts as reached with 0
          if (std::max<int>(left[cell + offset[d]], 0) - here == p) step = d;
        if (step >= 0) {
          c.StepDx = DirDx[step];
          c.StepDy = DirDy[step];
        }
      }
      for (int d = 0; d < 4; ++d) {
        const int n = cell + offset[d];
        const int enter = costOf(n);
        if (enter < 0 || enter > p || left[n] >= p - enter) continue;
        left[n] = int16_t(p - enter);
        bucket[p - enter].push_back(uint16_t(n));
      }
    }
  }
}

}  // namespace

void ComputeMoveRange(MoveGrid& grid, const Mover& m) { Flood(grid, m, nullptr); }

void ComputeMoveRangeToNearest(MoveGrid& grid, const Mover& m, const GoalCells& goals) {
  Flood(grid, m, &goals);
}
