// Fuzz target: a save file as the load command reads it, the play that follows, and the round
// trip. A file that breaks a rule of the saves is refused by the load with its reason and
// changes nothing; a file that holds them all loads, saves again as the same bytes (but for
// the placeholder's side, which the load clears), and the play from it saves a sound file.
// Header byte: bits 0-2 the chapter of the base save (1 + value % 5), bit 3 EASY, bit 4 the
// title screen's continue instead of the load command. The base is the state of a new chapter
// built from the shipped content; then patches to the save and to item.ite.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <map>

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

// The save the game writes at the start of a chapter of the shipped content.
const fuzz::Bytes& BaseSave(int chapter, bool easy) {
  static std::map<int, fuzz::Bytes> cache;
  const int key = chapter * 2 + (easy ? 1 : 0);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  fuzz::ResetForInput();
  for (const char* name : {"data/item.ite", "data/unit.uni", "data/unit2.uni"})
    headless::PutFile(name, fuzz::ShippedFile(name));
  const std::string map = "data/map" + std::to_string(chapter) + ".map";
  headless::PutFile(map, fuzz::ShippedFile(map));
  LoadItemTable();
  LoadRoster(easy ? 1 : 0);
  if (chapter > 1)
    for (int u = 1; u <= kUnitCount; ++u) UnitTable[u].X = UnitTable[u].Y = kOffMap;
  LoadMap(chapter);
  Chapter = uint8_t(chapter);
  Turn = 1;
  PastTurns = int16_t(chapter - 1);
  const uint8_t newGameKeys[8] = {37, 38, 39, 40, 88, 90, 65, 83};
  std::copy(std::begin(newGameKeys), std::end(newGameKeys), KeyBindings);
  BuildMapGrid();
  QuickSave();
  const fuzz::Bytes base = headless::GetFile("data/save0.sav");
  const std::string fault = SaveFileFault(base.data(), base.size());
  if (!fault.empty()) fuzz::Fail("the base save of chapter " + std::to_string(chapter) + " breaks a rule: " + fault);
  return cache.emplace(key, base).first->second;
}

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
  const fuzz::Bytes& running = BaseSave(1, false);  // built before the input's files are put
  fuzz::Bytes save = BaseSave(1 + (head & 7) % 5, (head & 8) != 0);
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
    for (size_t i = 0; i < size_t(kSaveSize); ++i)
      if (first[i] != save[i] && i != kPlaceholderSideAt)
        fuzz::Fail("the save after a load differs from the file at byte " + std::to_string(i));
    SaveSlot = 0;
    if (!ReadSaveFile()) fuzz::Fail("a save written after a load does not load");
    BuildMapGrid();
    if (SavedState() != first) fuzz::Fail("a reloaded save does not save the same bytes again");

    // Whatever is played from a sound save, the game's next save holds every rule too (unless
    // the leader fell: the game then saves nothing).
    SaveSlot = 1;
    fuzz::PlayLoadedState();
    SaveGame();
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
