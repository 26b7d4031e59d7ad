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

struct Candidate {
  uint8_t x, y;  // x = 255: no usable cell
};

int32_t ThinkDeadline;
uint8_t MovedFlag;
uint8_t BestSlot;
// One row per player unit on the map, in scan order. The table has a row for every unit
// index, so no player unit is ever left out as a movement goal.
Candidate TargetCands[kUnitCount][12];
uint8_t CandCount;
uint8_t BestCost;

// Every usable cell around every player unit: the cells a weapon of range r strikes from.
void ListCandidates(const UnitRecord& self, uint8_t r) {
  const int lo = r == 2 ? 4 : 0, hi = r == 1 ? 3 : 11;
  CandCount = 0;
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x) {
      int p = UnitAt(x, y);
      if (p == 0 || UnitTable[p].Side != 1) continue;
      Candidate* row = TargetCands[CandCount];
      for (int i = 0; i < 12; ++i) row[i] = {kNoCell, kNoCell};
      for (int i = lo; i <= hi; ++i) {
        int cx = UnitTable[p].X + DirDx[i], cy = UnitTable[p].Y + DirDy[i];
        if (IsApproachCell(self, cx, cy)) row[i] = {uint8_t(cx), uint8_t(cy)};
      }
      if (++CandCount >= kUnitCount) return;
    }
}

// The cheapest listed cell that the flood reached with movement left; the first found wins ties.
void ChooseApproach(uint8_t r, uint8_t& bx, uint8_t& by) {
  int lo, hi;
  ApproachOffsets(r, lo, hi);
  BestCost = 255;
  for (int k = 0; k < CandCount; ++k)
    for (int i = lo; i <= hi; ++i) {
      Candidate c = TargetCands[k][i];
      if (c.x == kNoCell || c.y == kNoCell) continue;
      int cost = ApproachCost(MapGrid, SearchRadius, c.x, c.y);
      if (cost < BestCost) {
        BestCost = uint8_t(cost);
        bx = c.x;
        by = c.y;
      }
    }
}

// The end of an enemy's action: it stands on the cell where its walk ended, and the map shows
// it. Only its cells before and after the turn can have changed in the view since it was drawn.
void EndEnemyAction(int u, int fromX, int fromY) {
  SettleAction(int16_t(u));
  RedrawMapCells(fromX, fromY, UnitTable[u].X, UnitTable[u].Y);
}

// One enemy's turn; returns when it has attacked, moved, or decided to stay.
void EnemyTurn(int u) {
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
      return;
    }
    if (e.AiMode == 1) return;  // a guard holds its post and is visited again next turn
    if (MovedFlag == 1) {
      MovedFlag = 0;
      EndEnemyAction(u, fromX, fromY);
      return;
    }

    ListCandidates(e, r);
    SearchRadius = SearchRadiusFor(e);
    ComputeMoveRange(MapGrid, MoverOf(e, SearchRadius));
    uint8_t bx = kNoCell, by = kNoCell;
    ChooseApproach(r, bx, by);

    if (BestCost > e.Move && BestCost == 255) {
      e.Acted = 1;  // nowhere to go
      return;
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
    if (BestCost > e.Move) {
      EndEnemyAction(u, fromX, fromY);
      return;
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

int ApproachCost(const MoveGrid& grid, int radius, int x, int y) {
  const int left = OnMap(x, y) ? grid[x][y].MoveLeft : 0;
  return left == 0 ? 255 : radius - left;
}

void ResetEnemyState() {
  ThinkDeadline = 0;
  MovedFlag = 0;
  BestSlot = 0;
  CandCount = 0;
  BestCost = 255;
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
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x) {
      const int u = UnitAt(x, y);
      if (u != 0 && EnemyPhase == -1 && UnitTable[u].Acted == 0 && UnitTable[u].Side == 2) {
        TargetUnit = int16_t(u);
        StartEnemyTurnPace();
        // On the game's clock, which a hurried phase keeps as the normal pace would.
        ThinkDeadline = GameClockMs() + 400;
        platform::Clear(Surf::Picture5);
        platform::Clear(Surf::Picture6);
        platform::Refresh(Surf::Picture6);
        if (OptQuickEnemy == 0) {
          CentreOnUnit(uint8_t(u));
          RedrawMap();
        }
        platform::SetFontSize(Surf::Picture5, 14);
        platform::PrintAt(Surf::Picture5, 0, 0, TrFormat("敵%d思考中", {std::to_string(u)}));
        platform::Refresh(Surf::Picture5);
        EnemyTurn(u);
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
  platform::Clear(Surf::Picture6);
  platform::Refresh(Surf::Picture6);
  CombatOver = 0;
}
