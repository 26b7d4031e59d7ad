// Start-up, the main window's start and the paced main loop. Everything in the game runs
// inside one pass of the loop or inside an event handler that a pass (or WaitMs) delivers.
#include "game/mainloop.h"

#include <algorithm>
#include <string>

#include "audio/audio.h"
#include "chapter/saving.h"
#include "combat/forecast.h"
#include "combat/panels.h"
#include "core/clock.h"
#include "core/presses.h"
#include "core/state.h"
#include "core/text.h"
#include "display/artwork.h"
#include "display/camera.h"
#include "display/layout.h"
#include "display/renderer.h"
#include "display/wholemap.h"
#include "game/title.h"
#include "platform/platform.h"
#include "platform/surface.h"
#include "player/commands.h"
#include "player/controller.h"
#include "ui/ui.h"

void (*HeldButtonHandler)(int16_t key) = ProcessButton;

namespace {

constexpr int kKeyMenu = 93, kKeyF2 = 113, kKeyF3 = 114, kKeyF4 = 115, kKeyF5 = 116;

// The language the main window was last drawn in. A language chosen in the view menu shows at
// once: the fixed captions are set again, the map and the panel of the cell drawn again; every
// other text follows as it is next drawn.
platform::Language ShownLanguage = platform::Language::Japanese;

void FollowLanguage() {
  if (platform::CurrentLanguage() == ShownLanguage) return;
  ShownLanguage = platform::CurrentLanguage();
  CaptionMainWindow();
  PanelDrawn = 0;
  RedrawMap();
}

}  // namespace

platform::WindowsForm GameWindows() { return {MainWindowForm(), TitleWindowForm(), MenuBarForm()}; }

void Main() {
  if (platform::AnotherInstanceRunning()) return;
  platform::CreateWindows(GameWindows());
  MenuBarCommand = RunMenuCommand;  // the map menu's settings and help
  FillDirectionOffsets();
  MoveStepMs = 30;
  FramePeriod = 100;
  LoadArtwork();
  LayoutMainWindow();
  TitleForm_Load();
}

void OpenMainWindow() {
  TextRect[3] = 600;
  // Screens 800 pixels wide or narrower get the window maximised; wider ones get it centred
  // at its fixed outer size of 799 x 589 (the platform knows the screen height to centre by).
  const bool maximised = 800 >= platform::ScreenWidth();
  BuildMapGrid();
  if (OptAutoCursor == 1) CentreOnUnit(1);
  ApplyColorScheme();
  BuildMapImage();
  platform::ShowControl(platform::Ctl::TitleWindow, false);
  // The cursor frame waits for the map: through the black view and the mosaic it would stand
  // at the corner, away from the cursor.
  platform::ShowControl(platform::Ctl::Shape1, false);
  if (NewGameMode >= 1) {
    OptSmoothMap = 1;
    OptMusic = 1;
    OptSound = 1;
    OptMosaic = 1;
    std::copy(std::begin(kNewGameBindings), std::end(kNewGameBindings), KeyBindings);
    SaveGame();
    QuickSave();
  }
  StartChapterMusic(Chapter);
  if (SaveSlot >= 1 && SaveSlot <= 4)
    platform::CheckMenu(platform::Menu(int(platform::Menu::Msb1) + SaveSlot - 1), true);
  platform::CheckMenu(platform::Menu::Mthreat, platform::Settings().threatView);
  platform::ShowMainWindow(maximised);
  MosaicTransition(0);
  RedrawMap();
  platform::MoveControl(platform::Ctl::Shape1, CursorPx, CursorPy, 32, 32);
  platform::ShowControl(platform::Ctl::Shape1, true);
  ShowWaitingMapNotice();  // a first save that failed
  platform::ShowControl(platform::Ctl::Frame1, true);
  platform::ShowControl(platform::Ctl::Picture5, true);
  platform::ShowControl(platform::Ctl::Label11, true);
}

void Form_Load() {
  OpenMainWindow();
  ShownLanguage = platform::CurrentLanguage();
  if (NewGameMode >= 1) {
    NewGameMode = 0;
    PrintOnMapView(10, 150, Tr("１ 章 ラルタ島の反乱軍"));
    platform::Refresh(platform::Surf::Picture1);
    platform::SleepMs(1000);
  }
  for (;;) MainLoopPass();
}

namespace {

// What a pass does: the buttons, the keys of the menus, and the cursor, the panels and the
// music brought up to date. A pass for a press that came between two passes (pressesOnly)
// acts on new presses alone, as of the time of the pass it comes before (`now`), so held
// directions repeat on the passes' own beat and a press acts once.
void RunPass(int32_t now, bool pressesOnly) {
  platform::ProcessEvents();
  FollowLanguage();
  platform::SetButtonCodes(KeyBindings);
  platform::KeyboardSnapshot(KeyState);
  if (!pressesOnly) now = platform::NowMs();
  // A quick tap shows in the snapshot although its release was handled before it; the press
  // acted on below must not leave the confirm latch set, or the next press would be ignored.
  const bool confirmOver = ConfirmReleased;
  ConfirmReleased = false;
  bool moved = false;
  // A button reaches the controller once per press, in button order; a held direction again
  // on every pass once the first repeat delay is over.
  for (int i = 0; i < 8; ++i) {
    const bool direction = i < 4;
    if (!KeyActs(KeyBindings[i], direction && !pressesOnly, now)) continue;
    HeldButtonHandler(int16_t(KeyBindings[i]));
    if (direction) moved = true;
  }
  if (confirmOver) ConfirmLatch = 0;
  if (KeyActs(kKeyMenu, false, now)) OpenMapMenuByKey();
  // F2..F5 act once per press. F3..F5 run whatever their menu entries say: this is also how
  // the game goes on after the game-over screen, which returns as F3 or F4 goes down and keeps
  // that press for this pass or the next (KeepPressForNextPass), however short it was.
  if (KeyActs(kKeyF2, false, now)) {
    if (platform::IsMenuEnabled(platform::Menu::Msave)) Msave_Click();
    else RefuseSave();
  }
  if (KeyActs(kKeyF3, false, now)) Mreturn_Click();
  if (KeyActs(kKeyF4, false, now)) Mload_Click();
  if (KeyActs(kKeyF5, false, now)) Mzen_Click();
  ExpireMapNotice();
  ThreatViewPass(now);
  FightLogPass(now);
  if (moved) {
    RedrawMap();
  } else {
    platform::SetScrollValue(platform::Ctl::HScroll1, ScrollPx / 32);
    platform::SetScrollValue(platform::Ctl::VScroll1, ScrollPy / 32);
  }
  platform::MoveControl(platform::Ctl::Shape1, CursorPx, CursorPy, 32, 32);
  ShowTerrainInfo();
  if (UiFlags[UiTradeWindow] == 0 && UiFlags[UiMapMenu] == 0) ShowUnitStatus();
  if (UiFlags[UiTargetChoice] == -1)
    ShowCombatForecast();
  else if (UiFlags[UiWeaponList] == 0 && UiFlags[UiItemList] == 0 && UiFlags[UiTradePartner] == 0 && UiFlags[UiTradeWindow] == 0)
    platform::ShowControl(platform::Ctl::Picture6, false);
  if (OptMusic == 1) PollMusic();
}

}  // namespace

void MainLoopPass() {
  const int32_t deadline = int32_t(uint32_t(platform::NowMs()) + FramePeriod);
  RunPass(0, false);
  ShowFps();
  // Until the next pass the loop waits for events; a press among them (a key, a pad button, a
  // click) is answered at once by a pass of its own instead of at the next pass.
  for (;;) {
    platform::ProcessEvents();
    if (MsUntil(deadline) <= 0) break;
    if (platform::PressWaiting()) RunPass(deadline, true);
    else platform::WaitForEvents(MsUntil(deadline));
  }
}

void ShowFps() {
  ++FpsFrames;
  if (MsUntil(FpsNextTick) > 0) return;
  FpsNextTick = int32_t(uint32_t(platform::NowMs()) + 1000);
  platform::SetWindowCaption(TrFormat("%d　章　%dFPS", {std::to_string(Chapter), std::to_string(FpsFrames)}));
  FpsFrames = 0;
}

void Form_Unload() {
  CloseMusic();  // no save and no question: closing the window ends the game as it stands
  platform::EndProgram();
}
