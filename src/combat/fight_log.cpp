// The fight log's records and the lines a player reads of them.
#include "combat/fight_log.h"

#include "core/state.h"
#include "core/text.h"
#include "data/gamedata.h"
#include "data/saves.h"

namespace {

std::vector<LogEntry> Entries;
// What the entries belong to: the chapter and the load they were recorded in.
uint8_t EntriesChapter;
uint32_t EntriesLoad;

// The stats of a level-up by the names of the unit panel.
const char* const kStatNames[kGrowthStats] = {N_("HP"), N_("力"), N_("魔力"), N_("技"),
                                              N_("速さ"), N_("幸運"), N_("守備"), N_("魔防")};

std::string Num(int n) { return std::to_string(n); }

// The log's words for how a blow went run on in one line, where the message window shows each
// on its own: a language gives them the log's own form ("critical hit, 12 damage").
std::string BlowResult(const LogEntry& e) {
  if (!e.hit) return Tr("はずれ");
  std::string s;
  if (e.special) s += TrIn("fight log", "特別攻撃");
  if (e.critical) s += TrIn("fight log", "必殺の一撃");
  s += e.amount > 0 ? TrFormat("%dのダメージ", {Num(e.amount)}) : std::string(TrIn("fight log", "MISS"));
  if (e.killed) s += Tr("　撃破");
  return s;
}

std::string Gains(const LogEntry& e) {
  std::string s;
  for (int i = 0; i < kGrowthStats; ++i)
    if (e.gains[i] != 0) s += TrFormat("　%s+%d", {Tr(kStatNames[i]), Num(e.gains[i])});
  return s;
}

std::string Line(const LogEntry& e) {
  const std::string phase = e.enemyPhase ? Tr("敵フェイズ") : Tr("味方フェイズ");
  switch (e.kind) {
    case LogKind::Fight:
      return TrFormat("%dターン %s　%s(%s) 対 %s(%s)",
                      {Num(e.turn), phase, UnitName(e.unit), ItemName(e.item), UnitName(e.other),
                       ItemName(e.otherItem)});
    case LogKind::Blow:
      return TrFormat("　%sの攻撃　%s", {UnitName(e.unit), BlowResult(e)});
    case LogKind::Heal:
      return TrFormat("%dターン %s　%s(%s)が%sを%d回復",
                      {Num(e.turn), phase, UnitName(e.unit), ItemName(e.item), UnitName(e.other),
                       Num(e.amount)});
    case LogKind::Experience:
      return TrFormat("　%s　経験値+%d", {UnitName(e.unit), Num(e.amount)});
    case LogKind::LevelUp:
      return TrFormat("　%s　LV %dに上がった%s", {UnitName(e.unit), Num(e.amount), Gains(e)});
    case LogKind::Fell:
      return TrFormat("　%sが倒れた", {UnitName(e.unit)});
    case LogKind::ItemFound:
      return TrFormat("　%sが%sを手に入れた", {UnitName(e.unit), ItemName(e.item)});
    case LogKind::ItemLost:
      return TrFormat("　%sは%sを持ちきれず失った", {UnitName(e.unit), ItemName(e.item)});
  }
  return "";
}

}  // namespace

const std::vector<LogEntry>& FightLog() {
  if (EntriesChapter != Chapter || EntriesLoad != GamesLoaded) ClearFightLog();
  return Entries;
}

void RecordFight(LogEntry e) {
  e.turn = Turn;
  e.enemyPhase = EnemyPhase != 0;
  FightLog();
  Entries.push_back(e);
}

std::vector<std::string> FightLogLines() {
  std::vector<std::string> lines;
  for (const LogEntry& e : FightLog()) lines.push_back(Line(e));
  return lines;
}

void ClearFightLog() {
  Entries.clear();
  EntriesChapter = Chapter;
  EntriesLoad = GamesLoaded;
}
