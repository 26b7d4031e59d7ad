// The four save slots, the quick-save file save0.sav and the penalty record: the files only
// (what the player sees of a save or a load is chapter/saving.h).
#pragma once
#include <cstdint>
#include <string>

constexpr int kSaveSize = 10555;

// What became of writing the state into the file of SaveSlot.
enum class SaveResult : uint8_t {
  Refused,  // a state that cannot be played on (the leader fallen, the chapter changing)
  Broken,   // the image would break a rule of the saves: not written, the rule on the error output
  Written,
  Failed,   // the file could not be written (a full or read-only disk): the old one stays
};
SaveResult WriteSaveFile();
// From the clear of a chapter until the next map is in the player's hands (and through the
// ending) no save can be made.
void SetChapterChanging(bool changing);
bool ChapterChanging();
// How many loads have put a saved state in place since the program started: what was kept
// of the play before (the fight log) starts again at each. Counted by the load (chapter/saving.h).
extern uint32_t GamesLoaded;
// The reading steps of LoadGame: false, with the state untouched, when the file is missing
// (`fault` left empty) or breaks a rule of the save files (`fault` says which).
bool ReadSaveFile(std::string* fault = nullptr);
// How the player knows slot n: "データ１" .. "データ４", and 0 the step-back file.
std::string SlotName(int slot);
// The title's summary of a slot whose file exists: its chapter, turn and difficulty, or, for a
// file the load would refuse, why (and no numbers).
struct SlotSummary {
  std::string fault;  // "" when the file is a sound save
  uint8_t chapter = 0;
  int16_t turn = 0;
  uint8_t easy = 0;
};
SlotSummary ReadSlotSummary(int slot);
void RecordPenalty(uint8_t kind);
// The state of this folder back to its start (called by ResetGameState).
void ResetDataState();
