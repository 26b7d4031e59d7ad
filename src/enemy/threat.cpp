// The threat view. For each enemy it asks what the enemy phase would do about a player unit
// on each cell near it, with the phase's own pieces: the attack choice from the enemy's cell,
// then (for an enemy that moves) the range flood, the approach cells and their costs, and
// the attack choice again from where the walk would end.
#include "enemy/threat.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "core/text.h"
#include "display/renderer.h"
#include "display/threat_marks.h"
#include "enemy/enemy_ai.h"
#include "platform/platform.h"
#include "platform/surface.h"
#include "rules/flood.h"
#include "rules/path.h"

namespace {

// A unit byte that names no unit: on a cell of the unit layer it blocks an enemy's flood just
// as the player unit it stands for would.
constexpr uint8_t kStandIn = 255;
// The HP assumed for a player unit on the cell. Only from 240 up would a 1-2 weapon stop taking
// an adjacent target on its own, and no unit comes near that.
constexpr uint8_t kAnyHp = 1;

// How many enemies can strike each cell, worked out with the marks.
uint8_t Reaching[kMapSize][kMapSize];
// The line under the terrain frame, left of the "情　報" label, and the count it shows (-1:
// none, the strip is bare).
constexpr int kCountLeft = 600, kCountTop = 128, kCountRight = 668, kCountBottom = 142;
int ShownCount = -1;

// The view's own flood: a copy of the map's terrain and costs with the steps of the enemy at
// hand, so that the player's range marks in MapGrid stay as they are.
MoveGrid Grid;
uint8_t Radius;  // the allowance Grid was flooded with

// The offsets around an enemy from which its attack choice takes a lone player unit.
uint16_t StrikeOffsets(uint8_t range) {
  uint16_t mask = 0;
  for (int i = 0; i < 12; ++i) {
    uint8_t hp[12];
    std::fill(std::begin(hp), std::end(hp), uint8_t(255));
    hp[i] = kAnyHp;
    if (ChooseTarget(range, hp) == i) mask = uint16_t(mask | 1u << i);
  }
  return mask;
}

// The offset index 0..11 of (tx, ty) seen from (x, y), or -1 when it is none of the twelve.
int OffsetBetween(int x, int y, int tx, int ty) {
  for (int i = 0; i < 12; ++i)
    if (x + DirDx[i] == tx && y + DirDy[i] == ty) return i;
  return -1;
}

// A cell a player unit can stand on: not a wall, pillar or closed door, no enemy on it.
bool Standable(int x, int y) {
  if (!OnMap(x, y) || MapGrid[x][y].MoveCost == 255) return false;
  const int m = UnitAt(x, y);
  return m == 0 || UnitTable[m].Side != 2;
}

// The enemy's flood as its turn runs it, with one difference: the allowance is cut to one
// more than its Move. Cheapest paths, their steps and the approach cells within its Move are
// the same with either allowance, and an approach cell beyond its Move is never struck from
// this turn; the cut only spares the rings it could not walk anyway.
void Flood(const UnitRecord& e) {
  Radius = uint8_t(std::min<int>(SearchRadiusFor(e), e.Move + 1));
  ComputeMoveRange(Grid, MoverOf(e, Radius));
}

// The same flood again after a unit was put on the map or taken off.
void FloodAgain(const UnitRecord& e) { ComputeMoveRangeAgain(Grid, MoverOf(e, Radius)); }

struct Approach {
  int x = 0, y = 0;
  int cost = 255;
};

// The approach cell the enemy would choose for a lone player unit on (tx, ty): the cheapest,
// the first in offset order among equals. Most cells around are beyond the flood: their cost
// rules them out before the cell itself is looked at.
Approach ChooseApproachFor(const UnitRecord& e, int lo, int hi, int tx, int ty) {
  Approach best;
  for (int i = lo; i <= hi; ++i) {
    const int cx = tx + DirDx[i], cy = ty + DirDy[i];
    const int cost = ApproachCost(Grid, Radius, cx, cy);
    if (cost < best.cost && IsApproachCell(e, cx, cy)) best = {cx, cy, cost};
  }
  return best;
}

// The cells of the cheapest path from an approach cell back to the flood's start, that cell
// first. Only cells the flood reached are asked about.
struct Path {
  PathCells x, y;
  int steps;

  Path(const UnitRecord& e, const Approach& a)
      : steps(std::max(FollowPathBack(Grid, a.x, a.y, e.X, e.Y, x, y), 0)) {}

  bool Passes(int tx, int ty) const {
    for (int j = 0; j <= steps; ++j)
      if (x[j] == tx && y[j] == ty) return true;
    return false;
  }
};

// The walk along the path and the attack choice after it, for a player unit on (tx, ty) and
// the flood as it stands: true when the enemy would strike that unit. An enemy never stops on
// an occupied cell, so with its goal taken (a flier's sea or castle cell) it stops on the last
// free cell of the path.
bool StruckAfterWalk(const UnitRecord& e, uint16_t strikes, const Approach& a, const Path& path,
                     int tx, int ty) {
  if (a.cost > e.Move) return false;
  int ex = e.X, ey = e.Y;
  // A flier whose goal is its own cell stays; the choice there has already failed.
  if (a.x != e.X || a.y != e.Y) {
    int k = 0;
    while (k < path.steps && MapLayers[path.y[k]][path.x[k]][1] != 0) ++k;
    ex = path.x[k];
    ey = path.y[k];
  }
  const int i = OffsetBetween(ex, ey, tx, ty);
  return i >= 0 && (strikes >> i & 1) != 0;
}

}  // namespace

void AddEnemyThreat(int u, ThreatGrid& cells) {
  if (!UnitOnMap(u) || UnitTable[u].Side != 2) return;
  const UnitRecord& e = UnitTable[u];
  const uint8_t range = ItemOf(e.Items[0].ItemKind).Range;
  const uint16_t strikes = StrikeOffsets(range);
  if (strikes == 0) return;  // no usable weapon: it may walk, but it strikes nobody

  for (int i = 0; i < 12; ++i)
    if ((strikes >> i & 1) != 0 && Standable(e.X + DirDx[i], e.Y + DirDy[i]))
      cells[e.X + DirDx[i]][e.Y + DirDy[i]] = true;
  if (e.AiMode == 1) return;  // a guard never leaves its cell

  std::memcpy(Grid, MapGrid, sizeof Grid);
  Flood(e);
  int lo, hi;
  ApproachOffsets(range, lo, hi);
  // The approach cells lie within the allowance, the unit at most two cells beyond.
  const int reach = Radius + 2;
  struct Cell {
    uint8_t x, y;
  };
  Cell again[kMapSize * kMapSize];
  int agains = 0;
  for (int tx = std::max(0, e.X - reach); tx <= std::min(kMapSize - 1, e.X + reach); ++tx)
    for (int ty = std::max(0, e.Y - reach); ty <= std::min(kMapSize - 1, e.Y + reach); ++ty) {
      if (cells[tx][ty] || std::abs(tx - e.X) + std::abs(ty - e.Y) > reach || !Standable(tx, ty))
        continue;
      const Approach a = ChooseApproachFor(e, lo, hi, tx, ty);
      // A unit on (tx, ty) only makes paths dearer: beyond its Move without it, beyond with it.
      if (a.cost > e.Move) continue;
      // The flood ran without a unit on (tx, ty). Its answer holds unless the path to the
      // chosen cell crosses that cell or the goal is taken (then where the walk ends depends
      // on the path); for those the unit goes on the map and the flood runs again.
      if (MapLayers[a.y][a.x][1] != 0) {
        again[agains++] = {uint8_t(tx), uint8_t(ty)};
        continue;
      }
      const Path path(e, a);
      if (path.Passes(tx, ty)) again[agains++] = {uint8_t(tx), uint8_t(ty)};
      else cells[tx][ty] = StruckAfterWalk(e, strikes, a, path, tx, ty);
    }
  for (int k = 0; k < agains; ++k) {
    const int tx = again[k].x, ty = again[k].y;
    uint8_t& layer = MapLayers[ty][tx][1];
    const uint8_t was = layer;
    if (was == 0) layer = kStandIn;
    FloodAgain(e);
    const Approach a = ChooseApproachFor(e, lo, hi, tx, ty);
    if (StruckAfterWalk(e, strikes, a, Path(e, a), tx, ty)) cells[tx][ty] = true;
    layer = was;
  }
}

void ComputeThreatView() {
  std::memset(ThreatMarks, 0, sizeof ThreatMarks);
  std::memset(Reaching, 0, sizeof Reaching);
  // Every enemy that will act in the coming phase: those on the unit layer, not done yet. Each
  // alone, so that a cell knows how many of them can strike it.
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x) {
      const int u = UnitAt(x, y);
      if (u == 0 || UnitTable[u].Side != 2 || UnitTable[u].Acted != 0) continue;
      ThreatGrid one = {};
      AddEnemyThreat(u, one);
      for (int cx = 0; cx < kMapSize; ++cx)
        for (int cy = 0; cy < kMapSize; ++cy) {  // no test a cell: every row at once
          ThreatMarks[cx][cy] |= one[cx][cy];
          Reaching[cx][cy] = uint8_t(Reaching[cx][cy] + one[cx][cy]);
        }
    }
  StampThreatMarks();
}

int EnemiesReaching(int x, int y) { return OnMap(x, y) && ThreatMarksShown() ? Reaching[x][y] : 0; }

void ShowEnemyReach(int u) {
  if (!ThreatMarksShown() || !UnitOnMap(u) || UnitTable[u].Side != 2) return;
  ThreatGrid one = {};
  // An enemy that has acted takes no part in the coming phase: it strikes nothing.
  if (UnitTable[u].Acted == 0) AddEnemyThreat(u, one);
  FocusThreatMarks(one);
}

void ForgetReachCount() { ShownCount = -1; }

void ShowReachCount() {
  using platform::Surf;
  const bool on = ThreatMarksShown() && platform::IsControlVisible(platform::Ctl::Frame1);
  const int n = on ? EnemiesReaching((ScrollPx + CursorPx) / 32, (ScrollPy + CursorPy) / 32) : -1;
  if (n == ShownCount) return;
  ShownCount = n;
  platform::Surface& form = platform::GetSurface(Surf::Form);
  platform::Surface pen = form;  // the form's font and colours, for the texts it owns
  platform::BoxFill(Surf::Form, kCountLeft, kCountTop, kCountRight, kCountBottom,
                    platform::WindowBackgroundColor());
  if (on) {
    platform::SetFont(Surf::Form, platform::Face::Gothic, 9);
    platform::SetTextColor(Surf::Form, 0);
    platform::PrintAt(Surf::Form, kCountLeft + 2, kCountTop, TrFormat("狙う敵 %d", {std::to_string(n)}));
  }
  pen.px = std::move(form.px);  // the new pixels with the old pen
  form = std::move(pen);
  platform::Refresh(Surf::Form);
}

void UpdateThreatView() {
  if (!platform::Settings().threatView || EnemyPhase != 0 || ThreatMarksCurrent()) return;
  ComputeThreatView();
  // The map view shows them at once; the whole map and the other screens keep their picture.
  if (platform::IsControlVisible(platform::Ctl::VScroll1)) RedrawMap();
}
