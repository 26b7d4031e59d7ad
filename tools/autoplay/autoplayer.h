// The autoplayer: plays one chapter through the real game code on the headless platform,
// pressing the game buttons a player would press, with a simple policy for the player side.
// It is a tool for tuning the campaign, never part of the game.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace autoplay {

// Reads the compiled content (data/item.ite, the rosters, the maps, and the English catalogue
// in locale/) of a build folder once; every game started afterwards gets these files as its
// in-memory files, so it can also be switched to English.
bool LoadContent(const std::string& buildDir);

// A new game (chapter 1, turn 1) on EASY (unit2.uni) or NORMAL (unit.uni), as the title's
// "最初から" leaves it, with the main window up and in the player's hands.
bool StartNewGame(bool easy);
// A game continued from the image of a save file (as "つづきから" would load it).
bool StartFromSave(const std::vector<uint8_t>& save);
// The state of the game as a save file image (what the save command would write).
std::vector<uint8_t> SaveImage();
// Raises every player unit by `levels` levels at its expected growth: a stand-in for the
// experience of earlier chapters when a chapter is played on its own.
void BoostPlayerUnits(int levels);
// Reseeds the game's generator and moves the virtual clock (the game reseeds from the clock).
void Seed(uint64_t seed);

struct ChapterResult {
  int chapter = 0;
  bool won = false;
  std::string outcome;     // "win", "loss" (leader fell), "stall" (nobody wounded for 20 turns),
                           // "limit" (turn 100), "fault: ..."
  int turns = 0;           // turns played in the chapter (the turn of the seize for a win)
  int losses = 0;          // player units that fell in this chapter
  int enemyKills = 0;      // enemies defeated
  int countedKills = 0;    // kills that the rank counts (enemy units 40..89)
  int penalty1 = 0;        // the game's loss counter at the end
  int penalty2 = 0;        // the game's counted-kill counter at the end
  int pastTurns = 0;       // the game's total of cleared turns at the end
  bool realClear = false;  // the game's own chapter clear ran (else the tool's stand-in did)
  double startLevel = 0;   // the mean level of the player units placed at the chapter's start
  // At the end of turn 4: the placed units that had gained experience, and how many of them
  // had gained a level (-1 when the chapter ended before).
  int earlyFighters = -1, earlyLevelled = -1;
  std::vector<std::string> faults;  // rule faults seen (each a line)
};

// Plays the chapter the game is in until the leader seizes the goal, the leader falls, nobody
// has been wounded for 20 turns (a stall, counted as a loss) or the turn limit ends the game (or,
// with maxTurns > 0, until that turn is over: "cut"). `log` (may be null) gets one line per
// turn and per action, flushed as it goes.
ChapterResult PlayChapter(FILE* log, int maxTurns = 0);
// Plays the campaign of a new game from chapter 1 up to chapter `last` as a player would: the
// units carried over by the game's own chapter clear, a lost chapter played again from its
// start with another seed (up to `retries` times; the loss and kill counters live in the save
// files and survive going back). `report` gets every attempt's result as it ends; the result
// of the last attempt is returned (lost: the campaign stopped there).
ChapterResult PlayCampaign(int seed, int last, int retries, FILE* log, int maxTurns,
                           const std::function<void(int attempt, const ChapterResult&)>& report);
// Takes a new game straight to the start of a later chapter (the clear of each chapter before
// it, without playing it), for playing that chapter on its own.
void JumpToChapter(int chapter);

// The chapter's goal cells (throne 49 or gate 19) on the current map.
std::vector<std::pair<int, int>> GoalCells();

}  // namespace autoplay
