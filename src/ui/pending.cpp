// Weak stand-ins for what this folder does not build yet, so that the other folders link
// and test meanwhile. Each one goes away when the real procedure is written.
#include "ui/ui.h"
#include "core/mainloop.h"
#include "data/gamedata.h"
#include "platform/platform.h"
#include "core/state.h"

// Until the title window exists: a new NORMAL game in save slot 1.
__attribute__((weak)) void TitleForm_Load() {
  NewGameMode = 0;
  if (!LoadItemTable()) {
    platform::MessageBox("データファイルがありません");
    platform::EndProgram();
  }
  LoadRoster(0);
  OptAutoCursor = 1;
  Turn = 1;
  Chapter = 1;
  LoadMap(1);
  SaveSlot = 1;
  NewGameMode = 1;
  Form_Load();
}
__attribute__((weak)) void Mset_Click() {}
__attribute__((weak)) void ResetUiState() {}
