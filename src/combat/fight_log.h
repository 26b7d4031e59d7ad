// The fight log: every fight and staff use of the chapter, recorded as it happens, blow by
// blow, with the experience, the level-ups, the fallen and the items found or lost. It only
// listens: recording draws nothing, waits for nothing and takes no random number. It is kept
// in memory for the chapter being played (the saves do not carry it) and starts again at a
// new chapter and after each load.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class LogKind : uint8_t {
  Fight,      // unit (the player's side) and other (the enemy) meet, each with its weapon
  Blow,       // unit strikes other: hit or not, special, critical, damage, and whether it killed
  Heal,       // unit heals other with the staff item by amount
  Experience, // unit gains amount points
  LevelUp,    // unit reaches level amount, with the points each stat gained
  Fell,       // unit fell
  ItemFound,  // unit took item
  ItemLost,   // unit found item but had no room for it
};

// The stats of a level-up, in the order it rolls them.
constexpr int kGrowthStats = 8;

struct LogEntry {
  LogKind kind = LogKind::Fight;
  int16_t turn = 0;
  bool enemyPhase = false;
  uint8_t unit = 0, other = 0;
  uint8_t item = 0, otherItem = 0;  // the weapons of a fight; the staff or the item found
  bool hit = false, special = false, critical = false, killed = false;
  int amount = 0;                    // damage, healing, experience, or the level reached
  uint8_t gains[kGrowthStats] = {};  // of a level-up

  bool operator==(const LogEntry&) const = default;
};

// The entries of the chapter so far, oldest first.
const std::vector<LogEntry>& FightLog();
// Adds an entry, stamped with the turn and phase now; a new chapter or a load since the last
// entry empties the log first.
void RecordFight(LogEntry e);
// The log as the player reads it: one line per entry, oldest first, in the language shown.
std::vector<std::string> FightLogLines();
void ClearFightLog();
