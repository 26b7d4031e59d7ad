// Fuzz target: a save file as the load command reads it, the play that follows, and the round
// trip: the state saved right after the load is the file again (but for what the load mends),
// and loading that save and saving again gives the same bytes.
// Header byte: bits 0-2 the chapter of the base save (1 + value % 5), bit 3 EASY, bit 4 the
// title screen's continue instead of the load command. The base is the state of a new chapter
// built from the shipped content; then patches to the save and to item.ite.
#include <cstddef>
#include <map>

#include "core/state.h"
#include "data/gamedata.h"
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
  BuildMapGrid();
  QuickSave();
  return cache.emplace(key, headless::GetFile("data/save0.sav")).first->second;
}

// The state as the quick-save writes it (silently, so without a redraw).
fuzz::Bytes SavedState() {
  QuickSave();
  return headless::GetFile("data/save0.sav");
}

// The bytes a load may change on purpose: the placeholder's side, and the position of every
// unit that the map layer names (the grid puts a unit where the map says it stands).
std::vector<bool> MendedBytes(const fuzz::Bytes& file) {
  std::vector<bool> mended(kSaveSize, false);
  mended[kUnitsAt + kRecordSize * (kPlaceholderUnit - 1) + 2] = true;
  for (size_t cell = 0; cell < size_t(kMapSize * kMapSize); ++cell) {
    const int u = file[2 * cell + 1];
    if (!ValidUnit(u)) continue;
    const size_t record = kUnitsAt + kRecordSize * size_t(u - 1);
    mended[record + offsetof(UnitRecord, X)] = mended[record + offsetof(UnitRecord, Y)] = true;
  }
  return mended;
}

}  // namespace

int FuzzOne(const uint8_t* data, size_t size) {
  const uint8_t head = size > 0 ? data[0] : 0;
  fuzz::Bytes save = BaseSave(1 + (head & 7) % 5, (head & 8) != 0);
  fuzz::Bytes item = fuzz::ShippedFile("data/item.ite");
  fuzz::Bytes* files[2] = {&save, &item};
  if (size > 0) fuzz::ApplyPatches(data + 1, size - 1, files, 2);

  fuzz::ResetForInput();
  headless::PutFile("data/item.ite", item);
  headless::PutFile("data/save1.sav", save);
  try {
    if (!LoadItemTable()) return 0;
    if ((head & 16) != 0) {
      // Continued from the title screen: the reading steps, then the main window's start.
      if (!ReadSaveFile()) return 0;
      fuzz::StartMainWindow();
    } else {
      LoadGame();
      if (headless::Printed("セーブファイルがありません")) return 0;
    }

    // The round trip, before anything has played on the loaded state. The second load needs
    // only the reading steps and the grid: the rest of the load command changes no saved value.
    const fuzz::Bytes first = SavedState();
    fuzz::Bytes padded = save;
    padded.resize(kSaveSize, 0);
    const std::vector<bool> mended = MendedBytes(padded);
    for (size_t i = 0; i < size_t(kSaveSize); ++i)
      if (first[i] != padded[i] && !mended[i])
        fuzz::Fail("the save after a load differs from the file at byte " + std::to_string(i));
    SaveSlot = 0;
    if (!ReadSaveFile()) fuzz::Fail("a save written after a load does not load");
    BuildMapGrid();
    if (SavedState() != first) fuzz::Fail("a reloaded save does not save the same bytes again");

    SaveSlot = 1;
    fuzz::PlayLoadedState();
    SaveGame();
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
