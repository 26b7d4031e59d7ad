// Experience points after a fight or a heal, and the level-up with its random stat growth.
#include "combat/experience.h"

#include <algorithm>
#include <iterator>

#include "audio/audio.h"
#include "combat/fight_log.h"
#include "combat/resolution.h"
#include "core/pace.h"
#include "core/random.h"
#include "core/state.h"
#include "core/text.h"
#include "platform/surface.h"
#include "rules/fight.h"

using platform::SetFontSize;
using platform::Surf;

int16_t ExpGained;

namespace {

// One stat of the level-up: the stat grows only while it is below its cap, and the cap is
// tested before the roll, so a stat one below its cap can still gain two points.
struct GrowthRow {
  uint8_t UnitRecord::*stat;
  uint8_t UnitRecord::*growth;
  int cap;
  bool reseedBefore;
  const char* oneUp;
  const char* twoUp;
};
const GrowthRow kGrowthRows[] = {
    {&UnitRecord::MaxHp, &UnitRecord::HpGrowth, 102, false, N_("MHP 1UP"), N_("MHP 2UP")},
    {&UnitRecord::Str, &UnitRecord::StrGrowth, 32, false, N_("力    1UP"), N_("力    2UP")},
    {&UnitRecord::Mag, &UnitRecord::MagGrowth, 32, false, N_("魔力 1UP"), N_("魔力 2UP")},
    {&UnitRecord::Skl, &UnitRecord::SklGrowth, 31, true, N_("技    1UP"), N_("技    2UP")},
    {&UnitRecord::Spd, &UnitRecord::SpdGrowth, 31, true, N_("速さ  1UP"), N_("速さ  2UP")},
    {&UnitRecord::Lck, &UnitRecord::LckGrowth, 35, true, N_("運    1UP"), N_("運    2UP")},
    {&UnitRecord::Def, &UnitRecord::DefGrowth, 28, true, N_("守備 1UP"), N_("守備 2UP")},
    {&UnitRecord::Res, &UnitRecord::ResGrowth, 28, false, N_("魔防 1UP"), N_("魔防 2UP")},
};

void Raise(UnitRecord& u, const GrowthRow& row) {
  ++(u.*row.stat);
  if (row.stat == &UnitRecord::MaxHp) ++u.Hp;  // a wounded unit keeps its missing HP
}

static_assert(std::size(kGrowthRows) == kGrowthStats);

// The level-up into the fight log: the level reached and what each stat gained.
void LogLevelUp(const UnitRecord& before, const UnitRecord& after) {
  LogEntry e;
  e.kind = LogKind::LevelUp;
  e.unit = uint8_t(SelectedUnit);
  e.amount = after.Level;
  for (int i = 0; i < kGrowthStats; ++i)
    e.gains[i] = uint8_t(after.*kGrowthRows[i].stat - before.*kGrowthRows[i].stat);
  RecordFight(e);
}

void LevelUp(UnitRecord& u) {
  const UnitRecord before = u;
  platform::Clear(Surf::Picture5);
  SetFontSize(Surf::Picture5, 36);
  PlaySoundEffect(Sfx::LevelUp);
  platform::Print(Surf::Picture5, Tr("LV UP"));
  platform::Refresh(Surf::Picture5);
  platform::SleepMs(PacedFightMs(950));
  platform::Clear(Surf::Picture5);
  SetFontSize(Surf::Picture5, 14);
  ++u.Level;
  Reseed();
  for (const GrowthRow& row : kGrowthRows) {
    if (row.reseedBefore) Reseed();
    if (u.*row.stat >= row.cap) continue;
    const int g = u.*row.growth;
    if (!DrawsFirstPoint(g, Rnd())) continue;
    Raise(u, row);
    PlaySoundEffect(Sfx::Confirm2);
    // The second draw is made only for a rate above 70.
    const int secondChance = SecondPointChance(g);
    const bool second = secondChance > 0 && Roll(secondChance);
    if (second) Raise(u, row);
    platform::Print(Surf::Picture5, Tr(second ? row.twoUp : row.oneUp));
    platform::Refresh(Surf::Picture5);
    platform::SleepMs(PacedFightMs(200));
  }
  u.Exp = uint8_t(u.Exp - 100);
  LogLevelUp(before, u);
  platform::Refresh(Surf::Picture5);
  platform::SleepMs(PacedFightMs(1500));
}

}  // namespace

void GainExperience() {
  if (!ValidUnit(SelectedUnit)) return;
  UnitRecord& u = UnitTable[SelectedUnit];
  platform::SleepMs(PacedFightMs(500));
  if (CombatOver == -1) {
    ExpGained = int16_t(std::clamp((FoeLevel - OwnLevel) * 3 + 30, 10, 100));
    u.Exp = uint8_t(u.Exp + ExpGained);
  }
  LogEntry gained;
  gained.kind = LogKind::Experience;
  gained.unit = uint8_t(SelectedUnit);
  gained.amount = ExpGained;
  RecordFight(gained);
  platform::Clear(Surf::Picture5);
  SetFontSize(Surf::Picture5, 36);
  platform::PrintNumber(Surf::Picture5, ExpGained);
  SetFontSize(Surf::Picture5, 14);
  PlaySoundEffect(Sfx::Confirm2);
  platform::PrintAt(Surf::Picture5, 80, 25, Tr("EXP GET"));
  platform::Refresh(Surf::Picture5);
  platform::SleepMs(PacedFightMs(400));
  if (u.Exp >= 100) LevelUp(u);
  if (EnemyPhase == 0) SetFontSize(Surf::Picture5, 9);
}
