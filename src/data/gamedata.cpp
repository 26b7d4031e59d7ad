// The content files: each is the raw byte image of one table, read whole. A file shorter than
// its table reads as zeros past its end; a missing roster or map reads as all zeros.
#include "data/gamedata.h"

#include <string>

#include "core/state.h"
#include "platform/platform.h"

namespace {
constexpr size_t kItemFileSize = sizeof(ItemRecord) * kItemCount;    // 1212
constexpr size_t kRosterFileSize = sizeof(UnitRecord) * kUnitCount;  // 5858
static_assert(kItemFileSize == 1212 && kRosterFileSize == 5858);
}  // namespace

bool LoadItemTable() {
  if (!platform::FileExists("data/item.ite")) return false;
  platform::ReadFile("data/item.ite", reinterpret_cast<uint8_t*>(&ItemTable[1]), kItemFileSize);
  return true;
}

void LoadRoster(uint8_t easy) {
  EasyMode = easy != 0 ? 1 : 0;
  platform::ReadFile(EasyMode == 1 ? "data/unit2.uni" : "data/unit.uni",
                     reinterpret_cast<uint8_t*>(&UnitTable[1]), kRosterFileSize);
}

void LoadMap(int chapter) {
  if (chapter < 1 || chapter > 5) return;  // there are five maps; anything else loads nothing
  platform::ReadFile("data/map" + std::to_string(chapter) + ".map", &MapLayers[0][0][0],
                     sizeof MapLayers);
}
