// The walk: the unit leaves the unit layer and is drawn on each cell of its path in turn.
#include "display/walk.h"

#include "audio/audio.h"
#include "core/clock.h"
#include "core/pace.h"
#include "core/state.h"
#include "display/renderer.h"
#include "platform/platform.h"
#include "rules/kinds.h"
#include "rules/path.h"

bool WalkInProgress;
bool DrawEveryWalkStep = false;

namespace {

// One frame of a walk: the unit's ready picture on cell (x, y) of the map view.
void DrawWalkSprite(const UnitRecord& u, int x, int y) {
  if (!DrawUnitSprite(x * 32 - ScrollPx, y * 32 - ScrollPy, u.ClassId, u.Side == 2, false)) return;
  platform::Refresh(platform::Surf::Picture1);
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

bool WalkUnit(int16_t x, int16_t y, uint8_t unit) {
  if (!ValidUnit(unit) || !OnMap(x, y) || !UnitOnMap(unit)) return false;
  UnitRecord& u = UnitTable[unit];
  if (MapGrid[x][y].StepDx == 0 && MapGrid[x][y].StepDy == 0 && StayFlag == 0) return false;

  // Follow the steps back to the unit; staying on the own cell is a path of one step from the
  // cell to itself. A path that does not arrive within the table's 101 cells (a grid flooded
  // for someone else) counts as not reached and changes nothing.
  PathCells pathX, pathY;
  int n;
  if (x == u.X && y == u.Y) {
    pathX[0] = pathX[1] = x;
    pathY[0] = pathY[1] = y;
    n = 1;
  } else {
    n = FollowPathBack(MapGrid, x, y, u.X, u.Y, pathX, pathY);
    if (n < 0) return false;
  }
  if (StayFlag == -1) StayFlag = 0;
  for (int j = 0; j <= n; ++j) {
    PathX[j] = pathX[j];
    PathY[j] = pathY[j];
  }
  // The path cells before the walker's own never include it, so where an enemy stops does not
  // depend on its leaving the unit layer.
  const int end = u.Side == 2 ? EnemyWalkEnd(MapGrid, PathX, PathY, n, SearchRadius, u.Move) : 0;

  PlaySoundEffect(IsFlyingClass(u.ClassId) ? Sfx::Move2 : Sfx::Move);
  ShowRange = 0;
  MapLayers[u.Y][u.X][1] = 0;
  PathStep = int16_t(n);

  // Input that arrives while the walk plays is dropped (the waits below process events).
  WalkInProgress = true;
  bool reached = false;
  // True while the view shows the map without the walker (each map drawing leaves it out): a
  // step outside the view, at the camera the view was drawn at, then changes nothing on screen.
  bool shownWithout = false;
  bool skipped = false;  // cancel in the enemy phase: the rest of the walk is neither drawn nor waited
  for (;;) {
    const int32_t deadline = GameClockMs() + MoveStepMs;
    const int g = PathStep - 1;
    const int px = PathX[g], py = PathY[g];
    const bool stops = g + 1 == end;
    const bool outside = stops || !CellInView(px, py);
    const bool unchanged = outside && shownWithout && DrawnScrollPx == ScrollPx &&
                           DrawnScrollPy == ScrollPy;
    skipped = skipped || EnemyWalkSkipped();
    const bool seen = !skipped && (DrawEveryWalkStep || StepSeen(u, g, stops, unchanged));
    if (seen) RedrawMap();
    if (stops) break;
    PathStep = int16_t(g);
    if (seen) DrawWalkSprite(u, px, py);
    shownWithout = outside && (seen || unchanged);
    if (g == 0) {
      reached = true;
      break;
    }
    const int32_t rest = deadline - GameClockMs();
    if (rest > 0 && OptQuickEnemy == 0) {
      if (skipped) LeaveOutMs(rest);
      else WaitMs(PacedMs(rest));
    }
  }
  WalkInProgress = false;
  return reached;
}
