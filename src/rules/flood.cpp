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

// Cell (i, k) of the map is (i + 1) * kW + k + 1 on the search's own grids, which have a border
// of cells nobody enters, so that no step needs a test for the map's edge.
constexpr int kW = kMapSize + 2;
constexpr int16_t kUnknown = 0x7F7F;

// The search's grids, kept between searches as every search starts: left, the points left on
// arrival, -1 everywhere (nothing reached); cost, the entry cost, kUnknown everywhere but on
// the border (-1: nobody enters). A search puts back what it changed: only cells within its
// allowance of steps from the start and their neighbours, few for a small one.
struct SearchGrids {
  int16_t left[kW * kW], cost[kW * kW];
  int16_t toGoal[kW * kW];        // steps to the nearest goal, walls and units ignored
  std::vector<uint16_t> settled;  // the cells settled, when their steps wait for the end
  std::array<std::vector<uint16_t>, 512> bucket;  // by points spent plus steps to a goal
  bool closed[256];               // the tiles nobody enters, by tile number

  SearchGrids() {
    std::fill(std::begin(left), std::end(left), int16_t(-1));
    std::fill(std::begin(cost), std::end(cost), kUnknown);
    for (int e = 0; e < kW; ++e)
      cost[e] = cost[(kW - 1) * kW + e] = cost[e * kW] = cost[e * kW + kW - 1] = -1;
    for (int t = 0; t < 256; ++t) closed[t] = IsClosedTerrain(uint8_t(t));
  }

  // Puts both grids back as a search starts, around the start (i, k) of one with this allowance.
  void PutBack(int i, int k, int allowance) {
    const int reach = allowance + 1;
    const int i0 = std::max(1, i - reach), i1 = std::min(kW - 2, i + reach);
    const int k0 = std::max(1, k - reach), k1 = std::min(kW - 2, k + reach);
    for (int r = i0; r <= i1; ++r) {
      std::fill(left + r * kW + k0, left + r * kW + k1 + 1, int16_t(-1));
      std::fill(cost + r * kW + k0, cost + r * kW + k1 + 1, kUnknown);
    }
  }
};

// The number of steps from every cell to the nearest goal, walls and units ignored: the steps
// along x first (two passes over the columns), then the fewest of those plus the steps along y
// (two passes over the rows). Each pass takes a whole row or column at once. False when there
// is no goal.
bool StepsToGoals(const GoalCells& goals, int16_t* toGoal) {
  constexpr int16_t kFar = 1000;
  std::fill(toGoal, toGoal + kW, kFar);
  std::fill(toGoal + (kW - 1) * kW, toGoal + kW * kW, kFar);
  unsigned any = 0;
  for (int x = 0; x < kMapSize; ++x) {
    int16_t* column = toGoal + (x + 1) * kW;
    column[0] = column[kW - 1] = kFar;
    for (int y = 0; y < kMapSize; ++y) {
      column[y + 1] = int16_t(kFar - kFar * goals[x][y]);
      any |= goals[x][y];
    }
  }
  auto nearer = [&](int c, int from) { toGoal[c] = std::min(toGoal[c], int16_t(toGoal[from] + 1)); };
  for (int i = 1; i < kW; ++i)
    for (int k = 0; k < kW; ++k) nearer(i * kW + k, (i - 1) * kW + k);
  for (int i = kW - 2; i >= 0; --i)
    for (int k = 0; k < kW; ++k) nearer(i * kW + k, (i + 1) * kW + k);
  for (int i = 0; i < kW; ++i) {
    int16_t* column = toGoal + i * kW;
    int16_t run = kFar;  // the nearest so far along the scan, carried from cell to cell
    for (int k = 0; k < kW; ++k) column[k] = run = std::min(column[k], int16_t(run + 1));
    for (int k = kW - 1; k >= 0; --k) column[k] = run = std::min(column[k], int16_t(run + 1));
  }
  return any != 0;
}

// A shortest-path search over points spent, taken in order of points spent plus the steps
// still needed to the nearest goal at the least (every cell costs at least one point to enter,
// no tile is cheaper; with no goals, the plain order of points spent). That sum never falls
// along a path, so a cell taken from its bucket is settled with its best points left, and every
// cell on a cheapest path to it is settled no later than it. Each cell's step goes to the last
// of left, up, right, down through which its best is reached, the way the game has always
// broken ties: worked out as it is settled in the plain order (every cell it can be reached
// from with more points left is settled before it), once all are settled when aimed at goals
// (such a cell may be settled just after it). What a cell costs to enter is worked out once,
// when first needed (a small flood needs few). With goals the search stops after the bucket in
// which the first goal was settled: the nearest goals and the cells of their cheapest paths
// are settled, and no cell of a nearer goal can be left. The two orders are two copies of the
// search, so that the plain one spends nothing on goals.
template <bool aimed>
void Search(SearchGrids& g, MoveGrid& grid, const Mover& m, const GoalCells* goals) {
  int16_t* const left = g.left;
  int16_t* const cost = g.cost;
  const bool enemySide = IsEnemyClass(m.classId);
  const bool flies = IsFlyingClass(m.classId);

  // What entering a cell costs this mover, or -1 where it may not enter at all: closed tiles,
  // and units of the other side (units of its own side can be walked through).
  auto entryCost = [&](int i, int k) -> int16_t {
    const MapCell& c = grid[i][k];
    if (g.closed[c.Terrain]) return -1;
    const int u = MapLayers[k][i][1];
    if (u != 0) {
      const bool ownSide = ValidUnit(u) && ((UnitTable[u].Side == 1 && !enemySide) ||
                                            (UnitTable[u].Side == 2 && enemySide));
      if (!ownSide) return -1;
    }
    const int paid = flies && c.MoveCost != 255 ? 1 : c.MoveCost;
    return paid <= m.cap ? int16_t(paid) : int16_t(-1);
  };
  auto costOf = [&](int cell) {
    int16_t& c = cost[cell];
    if (c == kUnknown) c = entryCost(cell / kW - 1, cell % kW - 1);
    return c;
  };
  // The bucket of a cell reached with `points` left.
  const int allowance = m.allowance;
  auto order = [&](int cell, int points) {
    if constexpr (aimed) return allowance - points + g.toGoal[cell];
    return allowance - points;
  };
  int offset[4];
  for (int d = 0; d < 4; ++d) offset[d] = DirDx[d] * kW + DirDy[d];
  const int start = (m.x + 1) * kW + m.y + 1;
  auto setStep = [&](int cell) {
    if (cell == start) return;
    const int entered = cost[cell], p = left[cell];
    int step = -1;
    for (int d = 0; d < 4; ++d)  // an unreached neighbour counts as reached with 0
      if (std::max<int>(left[cell + offset[d]], 0) - entered == p) step = d;
    if (step >= 0) {
      MapCell& c = grid[cell / kW - 1][cell % kW - 1];
      c.StepDx = DirDx[step];
      c.StepDy = DirDy[step];
    }
  };

  // A cell's steps to a goal are at most the grid's two sides apart.
  const int first = order(start, allowance), last = allowance + (aimed ? 2 * (kW - 1) : 0);
  for (int b = first; b <= last; ++b) g.bucket[b].clear();
  left[start] = int16_t(allowance);
  g.bucket[first].push_back(uint16_t(start));
  bool goalSettled = false;
  for (int b = first; b <= last && !goalSettled; ++b) {
    const std::vector<uint16_t>& here = g.bucket[b];
    for (size_t j = 0; j < here.size(); ++j) {
      const int cell = here[j];
      const int p = left[cell];
      if (order(cell, p) != b) continue;  // reached with more points since
      // Settled: every cell reached is settled once, with its best points left.
      const int x = cell / kW - 1, y = cell % kW - 1;
      grid[x][y].MoveLeft = int16_t(p);
      if constexpr (aimed) {
        g.settled.push_back(uint16_t(cell));
        goalSettled = goalSettled || (*goals)[x][y];
      } else {
        setStep(cell);
      }
      for (int d = 0; d < 4; ++d) {
        const int n = cell + offset[d];
        const int enter = costOf(n);
        if (enter < 0 || enter > p || left[n] >= p - enter) continue;
        left[n] = int16_t(p - enter);
        g.bucket[order(n, p - enter)].push_back(uint16_t(n));
      }
    }
  }
  for (const uint16_t cell : g.settled) setStep(cell);
  g.settled.clear();
  g.PutBack(m.x + 1, m.y + 1, m.allowance);
}

// The steps and points left of the cells from column x0 to x1, rows y0 to y1, back to 0, their
// terrain and cost kept: each cell's eight bytes masked at once, so that a column goes in a few
// wide operations.
void ClearSteps(MoveGrid& grid, int x0, int x1, int y0, int y1) {
  static const uint64_t keep = [] {
    const MapCell kept{0xFF, 0xFF, 0, 0, 0};
    uint64_t bits;
    std::memcpy(&bits, &kept, sizeof bits);
    return bits;
  }();
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) {
      MapCell& c = grid[x][y];
      uint64_t bits;
      std::memcpy(&bits, &c, sizeof bits);
      bits &= keep;
      std::memcpy(&c, &bits, sizeof bits);
    }
}

void Flood(MoveGrid& grid, const Mover& m, const GoalCells* goals) {
  if (!OnMap(m.x, m.y)) return;  // a unit off the map reaches nothing
  static SearchGrids g;
  if (goals != nullptr && StepsToGoals(*goals, g.toGoal)) Search<true>(g, grid, m, goals);
  else Search<false>(g, grid, m, nullptr);
}

}  // namespace

void ComputeMoveRange(MoveGrid& grid, const Mover& m) {
  ClearSteps(grid, 0, kMapSize - 1, 0, kMapSize - 1);
  Flood(grid, m, nullptr);
}

void ComputeMoveRangeAgain(MoveGrid& grid, const Mover& m) {
  // Every step costs a point at the least: neither flood reaches beyond the allowance in steps.
  ClearSteps(grid, std::max(m.x - m.allowance, 0), std::min(m.x + m.allowance, kMapSize - 1),
             std::max(m.y - m.allowance, 0), std::min(m.y + m.allowance, kMapSize - 1));
  Flood(grid, m, nullptr);
}

void ComputeMoveRangeToNearest(MoveGrid& grid, const Mover& m, const GoalCells& goals) {
  ClearSteps(grid, 0, kMapSize - 1, 0, kMapSize - 1);
  Flood(grid, m, &goals);
}
