// Fuzz target: a save file as the load command reads it, the play that follows, and the round
// trip. A file that breaks a rule of the saves is refused by the load with its reason and
// changes nothing; a file that holds them all loads, saves again as the same bytes (but for
// the placeholder's side, which the load clears, and a unit missing from its cell, which the
// load stands on it again), and the play from it saves a sound file.
// Header byte: bits 0-2 the chapter of the base save (1 + value % 5), bit 3 EASY, bit 4 the
// title screen's continue instead of the load command. The base is the state of a new chapter
// built from the shipped content; then patches to the save and to item.ite.
#include <cstddef>

#include "chapter/saving.h"
#include "core/state.h"
#include "data/gamedata.h"
#include "data/save_check.h"
#include "data/saves.h"
#include "display/renderer.h"
#include "fuzz/fuzz_input.h"
#include "platform/headless/headless.h"

namespace {

constexpr size_t kUnitsAt = 4610;
constexpr size_t kRecordSize = sizeof(UnitRecord);

// The state as the quick-save writes it (silently, so without a redraw).
fuzz::Bytes SavedState() {
  QuickSave();
  return headless::GetFile("data/save0.sav");
}

// The only byte a load may change on purpose: the placeholder's side.
constexpr size_t kPlaceholderSideAt = kUnitsAt + kRecordSize * (kPlaceholderUnit - 1) + offsetof(UnitRecord, Side);

// A file the check refuses must be refused by the load command too, with its message, and
// leave the running game (the first chapter's start) exactly as it was.
void ExpectRefused(const std::string& fault, const fuzz::Bytes& running) {
  headless::PutFile("data/save2.sav", running);
  SaveSlot = 2;
  if (!ReadSaveFile()) fuzz::Fail("the base save does not load");
  BuildMapGrid();
  const fuzz::Bytes before = SavedState();
  headless::ClearLogs();
  SaveSlot = 1;
  LoadGame();
  if (headless::MessageBoxes() != std::vector<std::string>{"データ１は読めません。\n" + fault})
    fuzz::Fail("a refused save was not refused by the load command with its reason");
  if (SavedState() != before) fuzz::Fail("a refused save changed the running game");
}

}  // namespace

int FuzzOne(const uint8_t* data, size_t size) {
  const uint8_t head = size > 0 ? data[0] : 0;
  const fuzz::Bytes& running = fuzz::ChapterStartSave(1, false);  // built before the input's files are put
  fuzz::Bytes save = fuzz::ChapterStartSave(1 + (head & 7) % 5, (head & 8) != 0);
  fuzz::Bytes item = fuzz::ShippedFile("data/item.ite");
  fuzz::Bytes* files[2] = {&save, &item};
  if (size > 0) fuzz::ApplyPatches(data + 1, size - 1, files, 2);

  fuzz::ResetForInput();
  headless::PutFile("data/item.ite", item);
  headless::PutFile("data/save1.sav", save);
  try {
    if (!LoadItemTable()) return 0;
    const std::string fault = SaveFileFault(save.data(), save.size());
    if (!fault.empty()) {
      ExpectRefused(fault, running);
      return 0;
    }
    if ((head & 16) != 0) {
      // Continued from the title screen: the reading steps, then the main window's start.
      if (!ReadSaveFile()) fuzz::Fail("a save that holds every rule does not load");
      fuzz::StartMainWindow();
    } else {
      LoadGame();
      if (!headless::MessageBoxes().empty()) fuzz::Fail("a save that holds every rule was refused");
    }

    // The round trip, before anything has played on the loaded state: the file again, but
    // for the placeholder's side. The second load needs only the reading steps and the grid:
    // the rest of the load command changes no saved value.
    const fuzz::Bytes first = SavedState();
    fuzz::Bytes stood = save;  // a unit missing from its cell stands on it again
    StandUnitsOnTheirCells(stood.data());
    for (size_t i = 0; i < size_t(kSaveSize); ++i)
      if (first[i] != stood[i] && i != kPlaceholderSideAt)
        fuzz::Fail("the save after a load differs from the file at byte " + std::to_string(i));
    SaveSlot = 0;
    if (!ReadSaveFile()) fuzz::Fail("a save written after a load does not load");
    BuildMapGrid();
    if (SavedState() != first) fuzz::Fail("a reloaded save does not save the same bytes again");

    // Whatever is played from a sound save, the game's next save holds every rule too (unless
    // the leader fell: the game then saves nothing).
    SaveSlot = 1;
    fuzz::PlayLoadedState();
    headless::ClearLogs();
    SaveGame();
    if (headless::Printed("セーブできませんでした。")) fuzz::Fail("the writer refused the image of the game's own state");
    const fuzz::Bytes after = headless::GetFile("data/save1.sav");
    const std::string broken = SaveFileFault(after.data(), after.size());
    if (GameOver == 0 && !broken.empty()) fuzz::Fail("play from a sound save wrote a save that breaks a rule: " + broken);
  } catch (const headless::ProgramEnded&) {
  }
  return 0;
}

std::vector<fuzz::Bytes> ShippedInputs() {
  std::vector<fuzz::Bytes> inputs;
  for (uint8_t easy = 0; easy <= 1; ++easy)
    for (uint8_t c = 0; c < 5; ++c) inputs.push_back({uint8_t(c | easy << 3 | (c & 1) << 4)});
  return inputs;
}
