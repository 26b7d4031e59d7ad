// The four combat values of a unit, the terrain avoid bonus, the counter rule, the weapon
// triangle, the hidden leader bonus and the forecast window with its HP gauges.
#include "combat/forecast.h"

#include <algorithm>

#include "combat/experience.h"
#include "combat/fight_log.h"
#include "combat/resolution.h"
#include "core/neighbours.h"
#include "core/state.h"
#include "core/text.h"
#include "data/gamedata.h"
#include "platform/surface.h"
#include "rules/fight.h"
#include "rules/kinds.h"
#include "rules/path.h"

using platform::PrintAt;
using platform::Surf;

int16_t CombatAtk[102];
int16_t CombatHit[102];
int16_t CombatAvoid[102];
int16_t CombatSpeed[102];
uint8_t CounterBlocked;
uint8_t TargetDir;

namespace {

// The hit rates the forecast shows: those of the fight before the leader's hidden bonus.
int16_t ShownHitLeft, ShownHitRight;

// The terrain panel's name and the avoid bonus of every tile number; unlisted numbers are
// "その地" with no bonus.
struct TerrainRow {
  const char* name;
  int avoid;
  uint8_t count;
  uint8_t tiles[10];
};
constexpr TerrainRow kTerrainRows[] = {
    {N_("海"), 10, 1, {0}},
    {N_("川,湖"), -10, 1, {1}},
    {N_("高地"), 30, 2, {32, 33}},
    {N_("山"), 40, 9, {2, 3, 4, 12, 13, 14, 22, 23, 24}},
    {N_("森"), 20, 9, {5, 6, 7, 15, 16, 17, 25, 26, 27}},
    {N_("砂地"), -10, 1, {21}},
    {N_("草地"), 10, 1, {10}},
    {N_("平地"), 0, 1, {20}},
    {N_("橋"), -5, 2, {11, 31}},
    {N_("城"), 0, 3, {8, 9, 18}},
    {N_("城門"), 30, 1, {19}},
    {N_("民家"), 10, 2, {28, 29}},
    {N_("塀"), 0, 10, {34, 35, 36, 44, 45, 46, 48, 54, 55, 56}},
    {N_("宝箱"), 0, 1, {37}},
    {N_("柱"), 0, 2, {38, 39}},
    {N_("扉"), 0, 1, {47}},
    {N_("玉座"), 30, 1, {49}},
    {N_("階段"), -5, 1, {57}},
    {N_("床"), 0, 1, {58}},
    {N_("道"), 0, 1, {59}},
};
constexpr TerrainRow kOtherTerrain = {N_("その地"), 0, 0, {}};

const TerrainRow& RowOf(uint8_t terrain) {
  for (const TerrainRow& row : kTerrainRows)
    for (int i = 0; i < row.count; ++i)
      if (row.tiles[i] == terrain) return row;
  return kOtherTerrain;
}

int Clamp100(int v) { return std::clamp(v, 0, 100); }

bool IsPhysical(uint8_t type) { return type >= 1 && type <= 4; }
bool IsMagic(uint8_t type) { return type >= 5 && type <= 7; }

const ItemRecord& Slot0(int u) { return ItemOf(UnitTable[u].Items[0].ItemKind); }

void StoreValues(int16_t u, uint8_t item, bool useMag) {
  if (!ValidUnit(u)) return;
  const UnitRecord& r = UnitTable[u];
  const ItemRecord& w = ItemOf(item);
  CombatAtk[u] = int16_t(w.Might + (useMag ? r.Mag : r.Str));
  CombatSpeed[u] = int16_t(r.Spd >= w.Weight ? r.Spd - w.Weight : 0);
  CombatAvoid[u] = int16_t(UnitTerrainAvoid(u) + 2 * CombatSpeed[u] + r.Lck);
  CombatHit[u] = int16_t(2 * r.Skl + r.Lck + w.Hit);
}

// One gauge: full bars of 35 HP at the given columns, then the rest as a partial bar.
void DrawGauge(int hp, const int* columns, int maxFull, int swatchY) {
  int bars = 0;
  while (bars < maxFull && hp > 35) {
    platform::StretchBlit(Surf::Picture6, columns[bars], 40, 5, 140, Surf::Picture4, 96, swatchY,
                          4, 16);
    hp -= 35;
    ++bars;
  }
  int height = 4 * hp;
  if (height > 0)
    platform::StretchBlit(Surf::Picture6, columns[bars], 180 - height, 5, height, Surf::Picture4,
                          96, swatchY, 6, 16);
}

// The cell where the left unit stands during the fight: the player's acting unit has not
// been placed yet in the player phase, so its cell is the end of its walk.
void LeftUnitCell(int& x, int& y) {
  if (EnemyPhase != 0) {
    x = UnitTable[SelectedUnit].X;
    y = UnitTable[SelectedUnit].Y;
  } else {
    ActingCell(x, y);
  }
}

}  // namespace

int TerrainAvoid(uint8_t terrain) { return RowOf(terrain).avoid; }
const char* TerrainName(uint8_t terrain) { return RowOf(terrain).name; }

int UnitTerrainAvoid(int16_t u) {
  if (!ValidUnit(u)) return 0;
  int x = UnitTable[u].X, y = UnitTable[u].Y;
  // The acting player unit is off the unit layer between its walk and the end of its action.
  if (u == SelectedUnit && EnemyPhase == 0 && UnitAt(x, y) != u) ActingCell(x, y);
  if (!OnMap(x, y)) return 0;
  return TerrainAvoid(MapGrid[x][y].Terrain);
}

void ComputeCombatValues(int16_t unit, uint8_t item) {
  StoreValues(unit, item, IsMagic(ItemOf(item).ItemType));
}

void ComputeStatusValues(int16_t unit, uint8_t item) {
  StoreValues(unit, item, IsTomeKind(item));
}

void ComputeUnarmedValues(int16_t u) {
  if (!ValidUnit(u)) return;
  const UnitRecord& r = UnitTable[u];
  CombatSpeed[u] = r.Spd;
  CombatAvoid[u] = int16_t(UnitTerrainAvoid(u) + 2 * r.Spd + r.Lck);
}

void DrawHpGauges() {
  static const int kLeft[4] = {15, 8, 1, 1};
  static const int kRight[4] = {148, 155, 162, 169};
  if (ValidUnit(SelectedUnit)) DrawGauge(UnitTable[SelectedUnit].Hp, kLeft, 2, 0);
  if (ValidUnit(TargetUnit)) DrawGauge(UnitTable[TargetUnit].Hp, kRight, 3, 16);
}

bool ComputeForecast() {
  if (EnemyPhase == 0) {
    const int u = UnitAt((ScrollPx + CursorPx) / 32, (ScrollPy + CursorPy) / 32);
    TargetUnit = u == 0 ? kPlaceholderUnit : int16_t(u);
    if (u == 0) return false;
  }
  const int l = SelectedUnit, r = TargetUnit;
  if (!ValidUnit(l) || !ValidUnit(r)) return false;
  const bool enemyPhase = EnemyPhase != 0;

  // The defender cannot strike back without a weapon that reaches the attacker's distance.
  const int defender = enemyPhase ? l : r;
  const uint8_t dk = UnitTable[defender].Items[0].ItemKind;
  bool blocked = false;
  if (enemyPhase && dk == 0) {
    blocked = true;
  } else if (IsWeaponKind(dk)) {
    uint8_t range = ItemOf(dk).Range;
    if (range == 2 && TargetDir <= 3) blocked = true;
    if (range == 1 && TargetDir >= 4 && TargetDir <= 11) blocked = true;
  }
  CounterBlocked = blocked ? (enemyPhase ? 2 : 1) : 0;

  // The weapon triangle counts only when both strike from next to each other; a side that
  // cannot strike keeps the rate it had.
  if (CounterBlocked == 0 && TargetDir <= 3) {
    const uint8_t a = Slot0(l).ItemType, b = Slot0(r).ItemType;
    HitLeft = int16_t(Clamp100(CombatHit[l] - CombatAvoid[r] + TriangleBonus(a, b)));
    HitRight = int16_t(Clamp100(CombatHit[r] - CombatAvoid[l] + TriangleBonus(b, a)));
  } else {
    if (CounterBlocked != 2) HitLeft = int16_t(Clamp100(CombatHit[l] - CombatAvoid[r]));
    if (CounterBlocked != 1) HitRight = int16_t(Clamp100(CombatHit[r] - CombatAvoid[l]));
  }
  ShownHitLeft = HitLeft;
  ShownHitRight = HitRight;

  // The leader's presence helps the left unit without being shown: 20 when adjacent, else 10.
  int lx, ly;
  LeftUnitCell(lx, ly);
  ScanNeighbours(int16_t(lx), int16_t(ly));
  for (int k = 0; k < 12; ++k) {
    if (NeighbourUnits[k] != 1) continue;
    int bonus = k < 4 ? 20 : 10;
    HitLeft = int16_t(HitLeft + bonus);
    HitRight = int16_t(HitRight - bonus);
    break;
  }
  return true;
}

void DrawCombatForecast() {
  using platform::NumberText;
  const Surf w = Surf::Picture6;
  platform::Clear(w);
  platform::ShowControl(platform::Ctl::Picture6, true);
  const int l = SelectedUnit, r = TargetUnit;
  if (EnemyPhase == 0 && r == kPlaceholderUnit) {
    platform::Refresh(w);
    return;
  }
  if (!ValidUnit(l) || !ValidUnit(r)) return;
  const UnitRecord& L = UnitTable[l];
  const UnitRecord& R = UnitTable[r];
  const ItemRecord& wl = Slot0(l);
  const ItemRecord& wr = Slot0(r);

  DrawHpGauges();
  PrintAt(w, 20, 0, Tr("味方"));
  PrintAt(w, 120, 0, Tr("敵"));
  PrintAt(w, 20, 20, UnitName(l));
  PrintAt(w, 100, 20, UnitName(r));
  PrintAt(w, 70, 40, "LV");
  PrintAt(w, 70, 60, "HP");
  PrintAt(w, 65, 80, TrIn("stat", "攻撃"));
  PrintAt(w, 65, 100, Tr("守備"));
  PrintAt(w, 65, 120, Tr("命中"));
  PrintAt(w, 65, 140, Tr("攻速"));
  PrintAt(w, 65, 160, Tr("必殺"));
  PrintAt(w, 20, 40, NumberText(L.Level));
  PrintAt(w, 110, 40, NumberText(R.Level));
  PrintAt(w, 20, 60, NumberText(L.Hp));
  PrintAt(w, 110, 60, NumberText(R.Hp));
  PrintAt(w, 20, 140, NumberText(CombatSpeed[l]));
  PrintAt(w, 110, 140, NumberText(CombatSpeed[r]));

  // Physical weapons meet the defence, everything else the resistance.
  PrintAt(w, 20, 100, NumberText(IsPhysical(wr.ItemType) ? L.Def : L.Res));
  bool rightShowsDef = IsPhysical(wl.ItemType) || (EnemyPhase != 0 && L.Items[0].ItemKind == 0);
  PrintAt(w, 110, 100, NumberText(rightShowsDef ? R.Def : R.Res));

  const bool leftBlocked = CounterBlocked == 2, rightBlocked = CounterBlocked == 1;
  PrintAt(w, 20, 80, leftBlocked ? " --" : NumberText(CombatAtk[l]));
  PrintAt(w, 110, 80, rightBlocked ? " --" : NumberText(CombatAtk[r]));
  PrintAt(w, 20, 160, leftBlocked ? " --" : NumberText(wl.Crit + L.Skl));
  PrintAt(w, 110, 160, rightBlocked ? " --" : NumberText((wr.Crit + R.Skl) / 3));
  PrintAt(w, 20, 120, leftBlocked ? " --" : NumberText(ShownHitLeft));
  PrintAt(w, 110, 120, rightBlocked ? " --" : NumberText(ShownHitRight));
  platform::Refresh(w);
}

void ShowCombatForecast() {
  ComputeForecast();
  DrawCombatForecast();
}

void ResetCombatState() {
  std::fill(std::begin(CombatAtk), std::end(CombatAtk), int16_t(0));
  std::fill(std::begin(CombatHit), std::end(CombatHit), int16_t(0));
  std::fill(std::begin(CombatAvoid), std::end(CombatAvoid), int16_t(0));
  std::fill(std::begin(CombatSpeed), std::end(CombatSpeed), int16_t(0));
  CounterBlocked = 0;
  TargetDir = 0;
  FoeLevel = OwnLevel = 0;
  StrikeEvents = 0;
  ExpGained = 0;
  ClearFightLog();
}
