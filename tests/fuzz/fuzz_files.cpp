// Feeds arbitrary bytes to the game as one of its files, then plays a little on the result:
// the first byte picks the file, the rest is its content. Nothing the files hold may make the
// game read or write outside a table. Run it on a copy of the content files as its corpus.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/mainloop.h"
#include "core/state.h"
#include "data/gamedata.h"
#include "data/saves.h"
#include "display/renderer.h"
#include "platform/headless/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  headless::Reset();
  ResetGameState();
  const std::vector<uint8_t> bytes(data + 1, data + size);
  const uint8_t keys[8] = {37, 38, 39, 40, 88, 90, 65, 83};
  for (int i = 0; i < 8; ++i) KeyBindings[i] = keys[i];
  SaveSlot = 1;
  Chapter = 1;
  try {
    switch (data[0] % 4) {
      case 0:
        headless::PutFile("data/save1.sav", bytes);
        ReadSaveFile();
        break;
      case 1:
        headless::PutFile("data/item.ite", bytes);
        LoadItemTable();
        for (int k = -1; k <= 102; ++k) ItemName(k);
        break;
      case 2:
        headless::PutFile("data/unit.uni", bytes);
        LoadRoster(0);
        for (int u = 0; u <= 102; ++u) {
          UnitName(u);
          ClassName(u);
        }
        break;
      case 3:
        headless::PutFile("data/map1.map", bytes);
        LoadMap(1);
        break;
    }
    // What the main window's start does with the state (the terrain image is left out: it
    // reads nothing but tile numbers and costs most of the time), then passes of the loop
    // with Confirm held, which draw the panels from the units' names, classes and items.
    BuildMapGrid();
    RedrawMap();
    headless::SetKeyDown(88, true);
    for (int i = 0; i < 3; ++i) MainLoopPass();
    SaveGame();
  } catch (const headless::ProgramEnded&) {
  }
  return 0;
}
