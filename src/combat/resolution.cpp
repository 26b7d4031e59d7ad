// The blows of a fight between the left (player) unit SelectedUnit and the right (enemy) unit
// TargetUnit: their order, hit, special attack, critical hit, damage, death and penalties.
#include "combat/resolution.h"

#include <algorithm>
#include <string>

#include "audio/audio.h"
#include "combat/experience.h"
#include "combat/fight_log.h"
#include "combat/forecast.h"
#include "core/pace.h"
#include "core/random.h"
#include "core/state.h"
#include "core/text.h"
#include "data/gamedata.h"
#include "data/saves.h"
#include "platform/surface.h"
#include "rules/fight.h"
#include "rules/kinds.h"

using platform::SetFontSize;
using platform::Surf;

int16_t FoeLevel, OwnLevel;
uint8_t StrikeEvents;

namespace {

// One line of the blow's messages in the message window, shown at once.
void Write(const std::string& text) {
  platform::Print(Surf::Picture5, text);
  platform::Refresh(Surf::Picture5);
}

void Pause(int32_t ms) { platform::SleepMs(PacedFightMs(ms)); }

void ClearGauge(int x1, int x2) {
  platform::BoxFill(Surf::Picture6, x1, 40, x2, 180, platform::GetSurface(Surf::Picture6).back);
}

// Takes a defeated unit off the map; its record keeps the Hp it had.
void RemoveUnit(int u, int x, int y) {
  if (UnitAt(x, y) == u) MapLayers[y][x][1] = 0;
  UnitTable[u].X = kOffMap;
  UnitTable[u].Y = kOffMap;
}

int Damage(int attack, const ItemRecord& w, const UnitRecord& d) {
  return attack - (w.ItemType >= 1 && w.ItemType <= 4 ? d.Def : d.Res);
}

bool HoldsCritGuard(const UnitRecord& u) {
  for (const ItemSlot& s : u.Items)
    if (s.ItemKind == kCritGuard) return true;
  return false;
}

void EndBlow() {
  platform::Refresh(Surf::Picture6);
  Pause(200);
  SetFontSize(Surf::Picture5, 9);
}

// The opening of a blow: its header in the large font.
void BeginBlow(const std::string& header) {
  platform::Clear(Surf::Picture5);
  SetFontSize(Surf::Picture5, 14);
  Write(header);
  Pause(200);
  StrikeEvents = 0;
}

void Missed() {
  Write(Tr("攻撃をはずした"));
  Pause(300);
  EndBlow();
}

// The special attack on a flier and the critical hit each double the attack and are counted
// in StrikeEvents; a blow with either is heard with the critical sound instead of the hit.
void Announce(const char* text) {
  Write(text);
  ++StrikeEvents;
  Pause(300);
  PlaySoundEffect(Sfx::Special);
}

// A hit whose damage the defence or resistance takes up.
void NoDamage() {
  Write(Tr("MISS"));
  Pause(300);
  SetFontSize(Surf::Picture5, 9);
  PlaySoundEffect(Sfx::Miss);
}

// A hit the defender survives; the gauge columns are those of its side.
void Wounded(UnitRecord& d, int damage, int gaugeX1, int gaugeX2) {
  d.Hp = uint8_t(d.Hp - damage);
  Write(TrFormat("%dのダメージ", {std::to_string(damage)}));
  Pause(300);
  ClearGauge(gaugeX1, gaugeX2);
  ShowCombatForecast();
  EndBlow();
}

// The blow into the fight log; `damage` as the defence left it (0 or less for none).
void LogBlow(int a, int d, bool hit, bool special, bool critical, int damage, bool killed) {
  LogEntry e;
  e.kind = LogKind::Blow;
  e.unit = uint8_t(a);
  e.other = uint8_t(d);
  e.hit = hit;
  e.special = special;
  e.critical = critical;
  e.amount = hit ? std::max(damage, 0) : 0;
  e.killed = killed;
  RecordFight(e);
  if (!killed) return;
  LogEntry fell;
  fell.kind = LogKind::Fell;
  fell.unit = uint8_t(d);
  RecordFight(fell);
}

// The side whose blow ended the fight: 0 nobody died, 1 the player's blow, 2 the enemy's.
int KilledBy;

bool Strike(bool player) {
  if (player) PlayerStrike(); else EnemyStrike();
  if (CombatOver != -1) return false;
  KilledBy = player ? 1 : 2;
  return true;
}

}  // namespace

void PlayerStrike() {
  if (CounterBlocked == 2) return;
  const int a = SelectedUnit, d = TargetUnit;
  if (!ValidUnit(a) || !ValidUnit(d)) return;
  UnitRecord& A = UnitTable[a];
  UnitRecord& D = UnitTable[d];
  const ItemRecord& w = ItemOf(A.Items[0].ItemKind);

  BeginBlow(TrFormat("%sの攻撃", {UnitName(a)}));
  int attack = CombatAtk[a];
  if (!Roll(HitLeft)) {
    LogBlow(a, d, false, false, false, 0, false);
    Missed();
    return;
  }
  const bool special = IsFlyingClass(D.ClassId) && w.AntiFlier == 1;
  if (special) {
    attack = 2 * CombatAtk[a];
    Announce(Tr("特別攻撃"));
  }
  // A desperate unit (Hp below 10) strikes critically more often.
  const bool critical = Roll(PlayerCriticalChance(w, A));
  if (critical) {
    attack = 2 * CombatAtk[a];  // does not stack with the special attack
    Announce(Tr("必殺の一撃"));
  }
  const int damage = Damage(attack, w, D);
  LogBlow(a, d, true, special, critical, damage, damage > 0 && D.Hp <= damage);
  if (damage <= 0) {
    NoDamage();
    return;
  }
  if (StrikeEvents == 0) PlaySoundEffect(Sfx::Attack);
  if (D.Hp <= damage) {
    Write(TrFormat("%dのダメージ", {std::to_string(damage)}));
    if (d >= 40 && d <= 89) RecordPenalty(2);
    Pause(300);
    PlaySoundEffect(Sfx::Death);
    Write(Tr("敵を倒した"));
    Pause(300);
    RemoveUnit(d, D.X, D.Y);
    CombatOver = -1;
    ClearGauge(148, 175);
    platform::Refresh(Surf::Picture6);
    SetFontSize(Surf::Picture5, 9);
    return;
  }
  Wounded(D, damage, 148, 175);
}

void EnemyStrike() {
  if (CounterBlocked == 1) return;
  const int a = TargetUnit, d = SelectedUnit;
  if (!ValidUnit(a) || !ValidUnit(d)) return;
  UnitRecord& A = UnitTable[a];
  UnitRecord& D = UnitTable[d];
  const ItemRecord& w = ItemOf(A.Items[0].ItemKind);

  BeginBlow(Tr("敵の攻撃"));
  // The enemy aims a little worse at a badly wounded unit.
  const int hit = EnemyAim(HitRight, D);
  int attack = CombatAtk[a];
  Reseed();
  if (!Roll(hit)) {
    LogBlow(a, d, false, false, false, 0, false);
    Missed();
    return;
  }
  const bool special = IsFlyingClass(D.ClassId) && w.AntiFlier == 1;
  if (special) {
    attack = 2 * CombatAtk[a];
    Announce(Tr("特別攻撃"));
  }
  const bool critical = !HoldsCritGuard(D) && Roll(EnemyCriticalChance(w, A, D));
  if (critical) {
    attack = 2 * CombatAtk[a];
    Announce(Tr("必殺の一撃"));
  }
  const int damage = Damage(attack, w, D);
  LogBlow(a, d, true, special, critical, damage, damage > 0 && D.Hp <= damage);
  if (damage <= 0) {
    NoDamage();
    return;
  }
  if (StrikeEvents == 0) PlaySoundEffect(Sfx::Attack);
  if (D.Hp <= damage) {
    Write(TrFormat("%dのダメージ", {std::to_string(damage)}));
    RecordPenalty(1);
    Pause(300);
    PlaySoundEffect(Sfx::Death);
    Write(Tr("敵に殺された"));
    Pause(1500);
    CombatOver = -1;
    ClearGauge(0, 20);
    platform::Refresh(Surf::Picture6);
    if (d == 1) GameOver = 1;
    // In the player phase the unit stands at the end of its walk, not yet on the unit layer.
    int x = D.X, y = D.Y;
    if (EnemyPhase == 0) {
      x = PathX[0];
      y = PathY[0];
    }
    RemoveUnit(d, x, y);
    SetFontSize(Surf::Picture5, 9);
    MenuCursor = 0;
    return;
  }
  Wounded(D, damage, 0, 20);
}

bool RunExchange() {
  PlaySoundEffect(Sfx::Confirm);
  Reseed();
  const int l = SelectedUnit, r = TargetUnit;
  if (!ValidUnit(l) || !ValidUnit(r)) return false;
  FoeLevel = UnitTable[r].Level;
  OwnLevel = UnitTable[l].Level;
  KilledBy = 0;
  LogEntry fight;
  fight.kind = LogKind::Fight;
  fight.unit = uint8_t(l);
  fight.other = uint8_t(r);
  fight.item = UnitTable[l].Items[0].ItemKind;
  fight.otherItem = UnitTable[r].Items[0].ItemKind;
  RecordFight(fight);

  // The side that started the fight strikes first; a side 4 or more faster strikes again.
  const bool playerFirst = EnemyPhase == 0;
  [&] {
    if (Strike(playerFirst) || Strike(!playerFirst)) return;
    if (CombatSpeed[r] - CombatSpeed[l] >= 4 && Strike(false)) return;
    if (CombatSpeed[l] - CombatSpeed[r] >= 4) Strike(true);
  }();

  if (KilledBy == 2) return false;  // the player unit fell: no award, the forecast stays
  if (KilledBy == 0) {
    ExpGained = int16_t(std::clamp(FoeLevel - OwnLevel + 10, 1, 25));
    UnitTable[l].Exp = uint8_t(UnitTable[l].Exp + ExpGained);
  }
  platform::ShowControl(platform::Ctl::Picture6, false);
  GainExperience();
  return true;
}
