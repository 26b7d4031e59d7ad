// The content files: each is the raw byte image of one table, read whole. A file that is
// missing or shorter than its table is not content the game can start on: the load leaves the
// table as it was and says so, and the callers end the game with a message naming the file.
#include "data/gamedata.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/text.h"
#include "platform/platform.h"

namespace {
constexpr size_t kItemFileSize = sizeof(ItemRecord) * kItemCount;    // 1212
constexpr size_t kRosterFileSize = sizeof(UnitRecord) * kUnitCount;  // 5858
static_assert(kItemFileSize == 1212 && kRosterFileSize == 5858);

std::string gFaultMessage;  // the message of the last load that failed

// Reads a content file into its table, only when the file fills the whole table.
bool LoadWhole(const std::string& name, uint8_t* table, size_t size) {
  std::vector<uint8_t> bytes(size);
  size_t length = 0;
  const bool found = platform::ReadFile(name, bytes.data(), size, &length);
  if (found && length >= size) {
    std::memcpy(table, bytes.data(), size);
    return true;
  }
  gFaultMessage = TrFormat(found ? N_("データファイルが壊れています\n%s") : N_("データファイルがありません\n%s"), {name});
  return false;
}
}  // namespace

bool LoadItemTable() { return LoadWhole("data/item.ite", reinterpret_cast<uint8_t*>(&ItemTable[1]), kItemFileSize); }

bool LoadRoster(uint8_t easy) {
  EasyMode = easy != 0 ? 1 : 0;
  return LoadWhole(EasyMode == 1 ? "data/unit2.uni" : "data/unit.uni", reinterpret_cast<uint8_t*>(&UnitTable[1]),
                   kRosterFileSize);
}

bool LoadMap(int chapter) { return ReadMapFile(chapter, &MapLayers[0][0][0]); }

bool ReadMapFile(int chapter, uint8_t* layers) {
  if (chapter < 1 || chapter > 5) return false;  // there are five maps; anything else loads nothing
  return LoadWhole("data/map" + std::to_string(chapter) + ".map", layers, sizeof MapLayers);
}

void EndForContentFault() {
  platform::MessageBox(gFaultMessage);
  platform::EndProgram();
}
