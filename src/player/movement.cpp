// Movement: the flood of a unit's movement range over the map grid, and the walk along the
// cheapest path, cell by cell.
#include "player/movement.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "audio/audio.h"
#include "core/clock.h"
#include "core/state.h"
#include "core/terrain.h"
#include "display/renderer.h"
#include "platform/platform.h"
#include "platform/surface.h"
#include "player/menus.h"

uint8_t SearchRadius;
bool WalkInProgress;

namespace {

constexpr int kPathCells = 101;  // PathX/PathY hold cells 0..100

bool EnemySideClass(uint8_t classId) { return classId >= 100; }

bool Occupied(int x, int y) { return OnMap(x, y) && MapLayers[y][x][1] != 0; }

// One frame of a walk: the unit's ready picture on cell (x, y) of the map view.
void DrawWalkSprite(const UnitRecord& u, int x, int y) {
  if (!DrawUnitSprite(x * 32 - ScrollPx, y * 32 - ScrollPy, u.ClassId, u.Side == 2, false)) return;
  platform::Refresh(platform::Surf::Picture1);
}

// Movement points an enemy has spent to reach path cell j, measured against its search radius.
int UsedToReach(int j) { return SearchRadius - MapGrid[PathX[j]][PathY[j]].MoveLeft; }

// An enemy never stops on an occupied cell: it walks through one only when a free cell within
// its Move follows on the path. Returns false when it has to stop before cell g.
bool EnemyMayPass(int g, int move) {
  if (g == 0) return false;
  for (int j = g - 1; j >= 0; --j) {
    if (UsedToReach(j) > move) return false;
    if (!Occupied(PathX[j], PathY[j])) return true;
  }
  return false;
}

// Whether cell (x, y) of the map shows in the view at the camera where it is now.
bool CellInView(int x, int y) {
  const int left = x * kCell - ScrollPx, top = y * kCell - ScrollPy;
  return left + kCell > 0 && top + kCell > 0 && left < kViewW && top < kViewH;
}

// Whether step g of a walk is drawn. With the quick display nothing waits between the steps,
// so only the last one could be seen, and an enemy's not even that: its turn draws the map
// again as it stands on its new cell, before any time passes. With the normal display every
// step is drawn unless the screen already shows what it would: the walker is outside the view
// (or has stopped) and the view already shows the map without it.
bool StepSeen(const UnitRecord& u, int g, bool stops, bool unchanged) {
  if (OptQuickEnemy != 0) return u.Side != 2 && (stops || g == 0);
  return !unchanged;
}

}  // namespace

bool DrawEveryWalkStep = false;

bool IsFlyingClass(uint8_t classId) { return classId == 5 || classId == 104; }

// A shortest-path search over points left: bucket p holds the cells reached with p points, and
// the buckets are taken from the allowance down, so a cell taken from its bucket is settled
// and every cell it can be reached from with more points left is settled before it. Each cell
// gets the best points left of any path; its step goes to the last of left, up, right, down
// through which that best is reached, the way the game has always broken ties.
// The search runs on its own grid with a border of cells nobody enters, so that no step needs
// a test for the map's edge, and works out what a cell costs to enter once, when first needed.
void ComputeMoveRange(uint8_t x, uint8_t y, uint8_t allowance, uint8_t classId) {
  for (auto& column : MapGrid)
    for (MapCell& c : column) c.StepDx = c.StepDy = c.MoveLeft = 0;
  if (!OnMap(x, y)) return;  // a unit off the map reaches nothing

  const bool enemySide = EnemySideClass(classId);
  // An enemy never enters a cell that costs more than its own Move.
  int cap = 100;
  if (enemySide && ValidUnit(TargetUnit)) cap = UnitTable[TargetUnit].Move;
  const bool flies = IsFlyingClass(classId);

  // What entering a cell costs this mover, or -1 where it may not enter at all: closed tiles,
  // and units of the other side (units of its own side can be walked through).
  auto entryCost = [&](int i, int k) -> int16_t {
    const MapCell& c = MapGrid[i][k];
    if (IsClosedTerrain(c.Terrain)) return -1;
    const int m = MapLayers[k][i][1];
    if (m != 0) {
      const bool ownSide = ValidUnit(m) && ((UnitTable[m].Side == 1 && !enemySide) ||
                                            (UnitTable[m].Side == 2 && enemySide));
      if (!ownSide) return -1;
    }
    const int cost = flies && c.MoveCost != 255 ? 1 : c.MoveCost;
    return cost <= cap ? int16_t(cost) : int16_t(-1);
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
  const int start = (x + 1) * kW + y + 1;
  left[start] = allowance;
  bucket[allowance].push_back(uint16_t(start));
  for (int p = allowance; p >= 0; --p) {
    for (size_t j = 0; j < bucket[p].size(); ++j) {
      const int cell = bucket[p][j];
      if (left[cell] != p) continue;  // reached with more points since
      // Settled: every cell reached is settled once, with its best points left.
      MapCell& c = MapGrid[cell / kW - 1][cell % kW - 1];
      c.MoveLeft = int16_t(p);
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

  if (!(enemySide && EnemyPhase != 0)) {
    DrawRangeMarks(ScrollPx, ScrollPy);
    platform::Refresh(platform::Surf::Picture1);
  }
}

void ActingCell(int& x, int& y) {
  const int step = std::clamp<int>(PathStep, 0, kPathCells - 1);
  x = PathX[step];
  y = PathY[step];
}

void WalkPath(int16_t x, int16_t y, uint8_t unit) {
  if (!ValidUnit(unit) || !OnMap(x, y) || !UnitOnMap(unit)) return;
  UnitRecord& u = UnitTable[unit];
  if (MapGrid[x][y].StepDx == 0 && MapGrid[x][y].StepDy == 0 && StayFlag == 0) return;

  // Follow the steps back to the unit. A path that does not arrive within the table's 101
  // cells (a grid flooded for someone else) counts as not reached and changes nothing.
  int16_t pathX[kPathCells], pathY[kPathCells];
  pathX[0] = x;
  pathY[0] = y;
  int n = 0;
  int cx = x, cy = y;
  do {
    if (n + 1 >= kPathCells) return;
    int sx = MapGrid[cx][cy].StepDx, sy = MapGrid[cx][cy].StepDy;
    cx += sx;
    cy += sy;
    if (!OnMap(cx, cy)) return;
    ++n;
    pathX[n] = int16_t(cx);
    pathY[n] = int16_t(cy);
  } while (cx != u.X || cy != u.Y);
  if (StayFlag == -1) StayFlag = 0;
  for (int j = 0; j <= n; ++j) {
    PathX[j] = pathX[j];
    PathY[j] = pathY[j];
  }

  PlaySoundEffect(IsFlyingClass(u.ClassId) ? 5 : 4);
  ShowRange = 0;
  MapLayers[u.Y][u.X][1] = 0;
  PathStep = int16_t(n);

  // Input that arrives while the walk plays is dropped (the waits below process events).
  WalkInProgress = true;
  bool reachedEnd = false;
  // True while the view shows the map without the walker (each map drawing leaves it out): a
  // step outside the view, at the camera the view was drawn at, then changes nothing on screen.
  bool shownWithout = false;
  for (;;) {
    const int32_t deadline = platform::NowMs() + MoveStepMs;
    const int g = PathStep - 1;
    const int px = PathX[g], py = PathY[g];
    // An enemy stops where its Move runs out, or before an occupied cell it may not pass.
    const bool stops = u.Side == 2 && (u.Move < UsedToReach(g) ||
                                       (Occupied(px, py) && !EnemyMayPass(g, u.Move)));
    const bool outside = stops || !CellInView(px, py);
    const bool unchanged = outside && shownWithout && DrawnScrollPx == ScrollPx &&
                           DrawnScrollPy == ScrollPy;
    const bool seen = DrawEveryWalkStep || StepSeen(u, g, stops, unchanged);
    if (seen) RedrawMap();
    if (stops) break;
    PathStep = int16_t(g);
    if (seen) DrawWalkSprite(u, px, py);
    shownWithout = outside && (seen || unchanged);
    if (g == 0) {
      reachedEnd = u.Side != 2;
      break;
    }
    const int32_t rest = deadline - platform::NowMs();
    if (rest > 0 && OptQuickEnemy == 0) WaitMs(rest);
  }
  WalkInProgress = false;
  if (reachedEnd) OpenCommandMenu(unit);
}
