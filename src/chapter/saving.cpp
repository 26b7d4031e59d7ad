// Saving and loading as the player sees them: the answers of a save on the map view, and the
// scene of a load (the mosaic out, "NOW LOADING", the chapter's music, the mosaic in).
#include "chapter/saving.h"

#include <string>

#include "audio/audio.h"
#include "core/state.h"
#include "core/text.h"
#include "data/saves.h"
#include "display/camera.h"
#include "display/layout.h"
#include "display/renderer.h"
#include "platform/platform.h"
#include "platform/surface.h"

namespace {

void ShowSaveFailed() {
  // The longer message stands centred on the map view, whole.
  ShowMapNotice(-1, 430, Tr("セーブできませんでした。"));
  platform::SleepMs(1000);
}

}  // namespace

void SaveGame() {
  const SaveResult result = WriteSaveFile();
  if (result == SaveResult::Refused) {
    if (SaveSlot != 0) RefuseSave();  // the quick-save is kept as it was, silently
    return;
  }
  if (result == SaveResult::Broken) {
    ShowSaveFailed();
    return;
  }
  if (SaveSlot == 0) return;  // the quick-save is written silently
  // The answer stays on the map view to be read (until the map is drawn again); the pause
  // keeps it on the screen a moment whatever comes next. A new game is saved before its
  // window is shown: nobody asked for that save, and the opening would otherwise wipe it.
  if (result == SaveResult::Written) {
    if (platform::IsControlVisible(platform::Ctl::MainWindow)) ShowMapNotice(130, 430, Tr("SAVEしました。"));
    platform::SleepMs(200);
  } else {
    ShowSaveFailed();  // a save that did not reach the disk (full, read-only) is not reported as done
  }
}

void RefuseSave() {
  PlaySoundEffect(Sfx::Cancel);
  // Why, and when saving opens again: after a defeat once the game goes on (F3 or F4); on the
  // map in the player's hands, where only the turn's first unit selection (which wrote the
  // step-back save) shuts it, at the start of the next turn. Elsewhere (a chapter changing,
  // the whole-map view) the first line alone.
  const char* why = GameOver == 1 || !UnitOnMap(1) ? N_("F3かF4で続けると、またセーブできます。")
                    : !ChapterChanging() && platform::IsControlVisible(platform::Ctl::VScroll1) &&
                              !platform::IsMenuEnabled(platform::Menu::Msave)
                        ? N_("ユニットを選んだターンは、次のターンからセーブできます。")
                        : "";
  ShowMapNotice(-1, 410, Tr("今はセーブできません。"), *why != 0 ? Tr(why) : "");
}

void QuickSave() {
  const uint8_t slot = SaveSlot;
  SaveSlot = 0;
  SaveGame();
  SaveSlot = slot;
}

void LoadGame() {
  // A load that does not happen leaves the game as it was, the game over included.
  const uint8_t wasOver = GameOver;
  GameOver = 0;
  std::string fault;
  if (!ReadSaveFile(&fault)) {
    GameOver = wasOver;
    if (fault.empty()) {
      ShowMapNotice(0, 430, Tr("セーブファイルがありません"));
      platform::SleepMs(500);
    } else {
      platform::MessageBox(TrFormat("%sは読めません。\n%s", {SlotName(SaveSlot), fault}));
      RedrawMap();
    }
    return;
  }
  ++GamesLoaded;
  SetMapControls(0, 0);
  MosaicTransition(4);
  platform::Clear(platform::Surf::Picture1);
  PrintOnMapView(200, 440, "NOW LOADING");
  StartChapterMusic(Chapter);
  platform::Refresh(platform::Surf::Picture1);
  BuildMapGrid();
  BuildMapImage();
  ApplyColorScheme();
  if (OptAutoCursor == 1) CentreOnUnit(1);
  MosaicTransition(2);
  DrawnScrollPx = ScrollPx;
  DrawnScrollPy = ScrollPy;
  SetMapControls(0, -1);
  RedrawMap();
}
