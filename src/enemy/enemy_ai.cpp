// The computer opponent: every enemy that has not acted attacks what its weapon reaches, or
// walks toward the cheapest cell next to a player unit and attacks from there, or stays.
// The rules have no randomness: the weakest target in reach, the cheapest approach cell.
#include "enemy/enemy_ai.h"

#include <string>

#include "combat/forecast.h"
#include "combat/panels.h"
#include "combat/resolution.h"
#include "core/clock.h"
#include "core/neighbours.h"
#include "core/pace.h"
#include "core/state.h"
#include "core/text.h"
#include "display/camera.h"
#include "display/renderer.h"
#include "display/walk.h"
#include "enemy/gameover.h"
#include "enemy/threat.h"
#include "platform/surface.h"
#include "rules/action.h"
#include "rules/flood.h"
#include "rules/kinds.h"

using platform::Surf;

namespace {

constexpr uint8_t kNoCell = 255;

int32_t ThinkDeadline;
uint8_t MovedFlag;
uint8_t BestSlot;

// The end of an enemy's action: it stands on the cell where its walk ended, and the map shows
// it. Only its cells before and after the turn can have changed in the view since it was drawn.
void EndEnemyAction(int u, int fromX, int fromY) {
  SettleAction(int16_t(u));
  RedrawMapCells(fromX, fromY, UnitTable[u].X, UnitTable[u].Y);
}

// One enemy's turn; returns when it has attacked, moved, or decided to stay: true when it
// attacked (only a fight draws in the forecast panel).
bool EnemyTurn(int u) {
  UnitRecord& e = UnitTable[u];
  const uint8_t r = ItemOf(e.Items[0].ItemKind).Range;
  const int fromX = e.X, fromY = e.Y;
  ScanNeighbours(e.X, e.Y);
  for (;;) {
    const int slot = ChooseTarget(r, NeighbourHp);
    if (slot >= 0) {
      BestSlot = uint8_t(slot);
      TargetDir = BestSlot;
      MovedFlag = 0;
      EnemyAttack();
      return true;
    }
    if (e.AiMode == 1) return false;  // a guard holds its post and is visited again next turn
    if (MovedFlag == 1) {
      MovedFlag = 0;
      EndEnemyAction(u, fromX, fromY);
      return false;
    }

    const ApproachChoice goal = ChooseEnemyApproach(u);
    const uint8_t bx = goal.x, by = goal.y;
    if (goal.cost > e.Move && goal.cost == kNoCost) {
      e.Acted = 1;  // nowhere to go
      return false;
    }
    if (bx == e.X && by == e.Y) {
      // Only a flier's sea or castle candidate can be its own cell: it stays and fights from
      // there, without a walk (a walk to the own cell would leave the path of the last walk).
      PathX[0] = e.X;
      PathY[0] = e.Y;
      PathStep = 0;
    } else {
      WalkUnit(bx, by, uint8_t(u));
    }
    if (goal.cost > e.Move) {
      EndEnemyAction(u, fromX, fromY);
      return false;
    }
    MovedFlag = 1;
    e.X = uint8_t(PathX[PathStep]);
    e.Y = uint8_t(PathY[PathStep]);
    if (OnMap(e.X, e.Y)) MapLayers[e.Y][e.X][1] = uint8_t(u);
    RedrawMapCells(fromX, fromY, e.X, e.Y);
    ScanNeighbours(e.X, e.Y);
  }
}

}  // namespace

// Strict comparisons: among equal HP the lowest offset wins. Adjacent units are taken by a
// 1-2 weapon only when their HP is more than 15 below the best target so far.
int ChooseTarget(uint8_t r, const uint8_t hp[12]) {
  int best;
  switch (r) {
    case 1:
      best = 0;
      for (int i = 1; i <= 3; ++i)
        if (hp[i] < hp[best]) best = i;
      break;
    case 2:
    case 12:
      best = 4;
      for (int i = 5; i <= 11; ++i)
        if (hp[i] < hp[best]) best = i;
      if (r == 12)
        for (int i = 0; i <= 3; ++i)
          if (hp[i] + 15 < hp[best]) best = i;
      break;
    default:
      // Nothing usable in slot 0: this enemy moves but never attacks.
      return -1;
  }
  return hp[best] < 255 ? best : -1;
}

bool IsApproachCell(const UnitRecord& self, int x, int y) {
  if (!OnMap(x, y)) return false;
  const uint8_t cost = MapGrid[x][y].MoveCost;
  // A flier may aim at a sea or castle cell even when somebody stands there.
  if (cost == 200) return self.ClassId == kEnemyFlierClass;
  return cost != 255 && MapLayers[y][x][1] == 0;
}

void ApproachOffsets(uint8_t r, int& lo, int& hi) {
  // An enemy with a 1-2 weapon closes in to an adjacent cell.
  lo = r == 2 ? 4 : 0;
  hi = r == 2 ? 11 : 3;
}

// Every usable cell around every player unit, in scan order of the units and offset order
// around each, is a goal of the flood; the first found of the cheapest wins. The flood stops
// once the cheapest are settled: the choice is the one the whole flood gives.
ApproachChoice ChooseEnemyApproach(int u) {
  const UnitRecord& self = UnitTable[u];
  int lo, hi;
  ApproachOffsets(ItemOf(self.Items[0].ItemKind).Range, lo, hi);
  struct Cell {
    uint8_t x, y;
  };
  // At most one row of offsets per unit index: a unit the unit layer names twice counts once
  // for each, but the list ends after as many rows as there are unit indices.
  Cell listed[kUnitCount * 8];
  GoalCells goals = {};
  int count = 0, rows = 0;
  for (int y = 0; y < kMapSize && rows < kUnitCount; ++y)
    for (int x = 0; x < kMapSize && rows < kUnitCount; ++x) {
      const int p = UnitAt(x, y);
      if (p == 0 || UnitTable[p].Side != 1) continue;
      ++rows;
      for (int i = lo; i <= hi; ++i) {
        const int cx = UnitTable[p].X + DirDx[i], cy = UnitTable[p].Y + DirDy[i];
        if (!IsApproachCell(self, cx, cy)) continue;
        listed[count++] = {uint8_t(cx), uint8_t(cy)};
        goals[cx][cy] = true;
      }
    }
  SearchRadius = SearchRadiusFor(self);
  ComputeMoveRangeToNearest(MapGrid, MoverOf(self, SearchRadius), goals);
  ApproachChoice best{kNoCell, kNoCell, kNoCost};
  for (int k = 0; k < count; ++k) {
    const int cost = ApproachCost(MapGrid, SearchRadius, listed[k].x, listed[k].y);
    if (cost < best.cost) best = {listed[k].x, listed[k].y, uint8_t(cost)};
  }
  return best;
}

void ResetEnemyState() {
  ThinkDeadline = 0;
  MovedFlag = 0;
  BestSlot = 0;
  ForgetReachCount();
}

void EnemyAttack() {
  const int u = TargetUnit;
  if (!UnitOnMap(u)) return;
  platform::SleepMs(PacedMs(500));
  CentreOnUnit(uint8_t(u));  // also with the quick display: every attacker is shown
  RedrawMap();
  ShowTerrainInfo();
  const int tx = (ScrollPx + CursorPx) / 32 + DirDx[TargetDir];
  const int ty = (ScrollPy + CursorPy) / 32 + DirDy[TargetDir];
  SelectedUnit = int16_t(UnitAt(tx, ty));
  // The defender fights with its own current numbers (its weapon, its cell), not with what the
  // status panel last stored for it: after a load, or for a unit nobody looked at this turn,
  // that would be nothing, or another weapon's and another cell's.
  StoreUnitValues(SelectedUnit);
  ComputeCombatValues(int16_t(u), UnitTable[u].Items[0].ItemKind);
  ComputeForecast();  // the fight's counter rule and hit rates
  DrawCombatForecast();
  if (RunExchange()) platform::Clear(Surf::Picture5);
  CombatOver = 0;
  if (GameOver == 1) {
    ShowGameOver();
    return;
  }
  UnitTable[u].Acted = 1;
  RedrawMap();
}

void RunEnemyPhase() {
  // The forecast panel holds what the player phase left there, then what each fight draws: it
  // is cleared only when one of those was drawn since it was last cleared.
  bool forecastDrawn = true;
  auto clearForecast = [&] {
    if (forecastDrawn) platform::Clear(Surf::Picture6);
    forecastDrawn = false;
    platform::Refresh(Surf::Picture6);
  };
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x) {
      const int u = UnitAt(x, y);
      if (u != 0 && EnemyPhase == -1 && UnitTable[u].Acted == 0 && UnitTable[u].Side == 2) {
        TargetUnit = int16_t(u);
        StartEnemyTurnPace();
        // On the game's clock, which a hurried phase keeps as the normal pace would.
        ThinkDeadline = GameClockMs() + 400;
        platform::Clear(Surf::Picture5);
        clearForecast();
        if (OptQuickEnemy == 0) {
          CentreOnUnit(uint8_t(u));
          RedrawMap();
        }
        platform::SetFontSize(Surf::Picture5, 14);
        platform::PrintAt(Surf::Picture5, 0, 0, TrFormat("敵%d思考中", {std::to_string(u)}));
        platform::Refresh(Surf::Picture5);
        forecastDrawn = EnemyTurn(u);
      }
      // Pacing between cells: the window keeps repainting, and each enemy takes 400 ms.
      platform::ProcessEvents();
      const int32_t now = GameClockMs();
      if (now < ThinkDeadline && OptQuickEnemy == 0) WaitMs(PacedMs(ThinkDeadline - now));
      if (CombatOver == -1) CombatOver = 0;
    }
  // The last fight's messages and forecast do not stay beside the player-phase banner.
  platform::SetFontSize(Surf::Picture5, 9);
  platform::Clear(Surf::Picture5);
  platform::Refresh(Surf::Picture5);
  clearForecast();
  CombatOver = 0;
}
