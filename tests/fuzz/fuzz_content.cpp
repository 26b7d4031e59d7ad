// Fuzz target: the item table, a roster and a map as the game reads them for a new game or a
// new chapter, then everything that draws, floods and plays on what was read.
// Header byte: bits 0-2 the chapter (1 + value % 5), bit 3 the EASY roster, bit 4 the auto
// cursor, bits 5-6 the range-mark style. Then patches to item.ite, the roster and the map.
#include "chapter/saving.h"
#include "core/state.h"
#include "data/gamedata.h"
#include "fuzz/fuzz_input.h"
#include "platform/headless/headless.h"

namespace {

const char* RosterName(bool easy) { return easy ? "data/unit2.uni" : "data/unit.uni"; }
std::string MapName(int chapter) { return "data/map" + std::to_string(chapter) + ".map"; }

}  // namespace

int FuzzOne(const uint8_t* data, size_t size) {
  const uint8_t head = size > 0 ? data[0] : 0;
  const int chapter = 1 + (head & 7) % 5;
  const bool easy = (head & 8) != 0;
  fuzz::Bytes item = fuzz::ShippedFile("data/item.ite");
  fuzz::Bytes roster = fuzz::ShippedFile(RosterName(easy));
  fuzz::Bytes map = fuzz::ShippedFile(MapName(chapter));
  fuzz::Bytes* files[3] = {&item, &roster, &map};
  if (size > 0) fuzz::ApplyPatches(data + 1, size - 1, files, 3);

  fuzz::ResetForInput();
  headless::PutFile("data/item.ite", item);
  headless::PutFile(RosterName(easy), roster);
  headless::PutFile(MapName(chapter), map);
  try {
    if (!LoadItemTable()) return 0;
    LoadRoster(easy ? 1 : 0);
    Chapter = uint8_t(chapter);
    if (chapter > 1) {
      // A later chapter starts with everybody healed, ready and off the map until placed.
      for (int u = 1; u <= kUnitCount; ++u) {
        UnitRecord& r = UnitTable[u];
        r.Hp = r.MaxHp;
        r.Acted = 0;
        r.X = r.Y = kOffMap;
      }
    }
    LoadMap(chapter);
    OptAutoCursor = (head >> 4) & 1;
    RangeMarkStyle = (head >> 5) & 3;
    OptSound = 1;
    fuzz::StartMainWindow();
    fuzz::PlayLoadedState();
    SaveGame();
  } catch (const headless::ProgramEnded&) {
  }
  return 0;
}

std::vector<fuzz::Bytes> ShippedInputs() {
  std::vector<fuzz::Bytes> inputs;
  for (uint8_t easy = 0; easy <= 1; ++easy)
    for (uint8_t c = 0; c < 5; ++c) inputs.push_back({uint8_t(c | easy << 3 | 1 << 4)});
  return inputs;
}
