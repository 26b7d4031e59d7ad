// The game's other windows by pad on the real platform: the title window from the first press
// to a new game, the settings dialog past its key boxes, and the help window.
#include <QApplication>
#include <QDialog>
#include <QScrollBar>
#include <QTextBrowser>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/state.h"
#include "game/mainloop.h"
#include "gamepad/pad_fixture.h"
#include "platform/platform.h"
#include "platform/qt/qt_internal.h"
#include "ui/ui.h"

namespace {

constexpr SDL_GameControllerButton kSouth = SDL_CONTROLLER_BUTTON_A, kEast = SDL_CONTROLLER_BUTTON_B,
                                   kDown = SDL_CONTROLLER_BUTTON_DPAD_DOWN, kUp = SDL_CONTROLLER_BUTTON_DPAD_UP,
                                   kRight = SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kLeft = SDL_CONTROLLER_BUTTON_DPAD_LEFT;

// ---- The title window ----------------------------------------------------------------------

// The whole game from its start, in a process of its own (the game ends only by ending the
// process): once the title window is active, a pad marks and takes "最初から", the free slot 1
// and NORMAL, one press every 200 ms. As soon as the main window has taken over (or after 20
// seconds), what was started is written out and the process ends.
[[noreturn]] void PlayTitleByPad() {
  auto* pad = new VirtualPad;  // plugged in for the whole run
  auto* watch = new QTimer;
  watch->setInterval(50);
  QObject::connect(watch, &QTimer::timeout, watch, [pad, watch, presses = std::vector{kSouth, kSouth, kSouth, kDown, kSouth},
                                                    next = size_t(0), ticks = 0]() mutable {
    ++ticks;
    const QWidget* active = QApplication::activeWindow();
    const bool onTitle = active && platform::qt::GameWindowOf(active) == platform::Ctl::TitleWindow;
    if (next < presses.size()) {
      if (onTitle && ticks % 4 == 0) TapPad(*pad, presses[next++]);
      return;
    }
    const bool inGame = platform::IsControlVisible(platform::Ctl::MainWindow) &&
                        !platform::IsControlVisible(platform::Ctl::TitleWindow) &&
                        platform::FileExists("data/save1.sav");
    if (!inGame && ticks < 400) return;
    watch->stop();
    std::fprintf(stderr, "%s: chapter %d turn %d %s slot %d\n", inGame ? "in the game" : "not in the game",
                 int(Chapter), int(Turn), EasyMode ? "EASY" : "NORMAL", int(SaveSlot));
    std::fflush(stderr);
    std::_Exit(inGame ? 0 : 1);
  });
  watch->start();
  Main();
  std::_Exit(2);  // Main returns only for a second copy
}

TEST(PadTitle, APadGetsThroughTheTitleIntoANewGame) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the process runs Qt's and SDL's threads
  EXPECT_EXIT(PlayTitleByPad(), ::testing::ExitedWithCode(0), "in the game: chapter 1 turn 1 NORMAL slot 1");
}

// ---- The settings dialog ---------------------------------------------------------------------

TEST(PadSettings, ThePadMovesPastTheKeyBoxesTicksAnOptionAndClosesTheDialog) {
  struct Case {
    const char* name;
    std::vector<SDL_GameControllerButton> presses;
    uint8_t soundAfter;
  };
  std::vector<SDL_GameControllerButton> toFirstCheck(8, kDown);  // the eight key boxes come first
  std::vector<SDL_GameControllerButton> tickThenCancel = toFirstCheck, tickThenOk = toFirstCheck;
  tickThenCancel.insert(tickThenCancel.end(), {kSouth, kEast});
  tickThenOk.push_back(kSouth);
  const size_t checks = SettingsOptions().size();
  tickThenOk.insert(tickThenOk.end(), checks, kDown);  // past the other check boxes to OK
  tickThenOk.push_back(kSouth);
  const Case cases[] = {
      {"confirm on a key box presses OK and binds nothing", {kSouth}, 1},
      {"past the key boxes, the sound ticked off, then cancel: nothing changes", tickThenCancel, 1},
      {"past the key boxes, the sound ticked off, then down to OK", tickThenOk, 0},
  };
  ActivateMainWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseNewGameButtons();
    OptSound = 1;
    OptMusic = 0;
    VirtualPad pad;
    TakeSnapshot();  // the pad is seen
    PadSteps steps{pad, c.presses};
    steps.Start();
    Mset_Click();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(OptSound, c.soundAfter);
    EXPECT_EQ(std::vector<uint8_t>(KeyBindings, KeyBindings + 8),
              std::vector<uint8_t>(kNewGameBindings, kNewGameBindings + 8))
        << "no pad press reached a key box as a key";
  }
}

// The volumes' sliders come after the dialog's buttons: there left and right move the music's
// level a step each (here three steps down, to 70 %), up and down go on to the next control, and
// OK keeps the level in the settings.
TEST(PadSettings, LeftAndRightMoveAVolumeAndOkKeepsIt) {
  ActivateMainWindow();
  UseNewGameButtons();
  OptMusic = 0;
  platform::SetSettings({});
  VirtualPad pad;
  TakeSnapshot();
  std::vector<SDL_GameControllerButton> presses(8 + SettingsOptions().size() + 4, kDown);  // key boxes, checks, OK..presets
  presses.insert(presses.end(), {kLeft, kLeft, kRight, kLeft, kLeft});
  presses.insert(presses.end(), 4, kUp);  // back to OK
  presses.push_back(kSouth);
  PadSteps steps{pad, presses};
  steps.Start();
  Mset_Click();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(platform::Settings().musicVolume, 70);
  EXPECT_EQ(platform::Settings().effectsVolume, 100);
  platform::SetSettings({});
}

// The window system makes a new dialog active a moment after it is shown, and until then the
// application's focus is still the game window's. Presses in that moment move on from the
// dialog's own focus (its first key box) as they do once it is active: here the eight key boxes
// are passed before the dialog is active, then the sound is ticked off and OK taken.
TEST(PadSettings, PressesBeforeTheDialogIsActiveMoveOnFromItsOwnFocus) {
  ActivateMainWindow();
  UseNewGameButtons();
  OptSound = 1;
  OptMusic = 0;
  VirtualPad pad;
  TakeSnapshot();
  struct BeforeActive : QObject {
    VirtualPad& pad;
    bool pressed = false;
    explicit BeforeActive(VirtualPad& p) : pad(p) {}
    bool eventFilter(QObject* o, QEvent* e) override {
      auto* dialog = qobject_cast<QDialog*>(o);
      // ShowToParent comes once the dialog stands on the screen as the modal window.
      if (!dialog || e->type() != QEvent::ShowToParent || pressed) return false;
      pressed = true;
      EXPECT_EQ(QApplication::activeModalWidget(), dialog);
      EXPECT_NE(QApplication::activeWindow(), dialog) << "the dialog is already active: nothing is tested";
      for (int i = 0; i < 8; ++i) TapPad(pad, kDown);
      return false;
    }
  } early(pad);
  qApp->installEventFilter(&early);
  std::vector<SDL_GameControllerButton> presses = {kSouth};
  presses.insert(presses.end(), SettingsOptions().size(), kDown);  // past the other check boxes to OK
  presses.push_back(kSouth);
  PadSteps steps{pad, presses};
  steps.Start();
  Mset_Click();
  qApp->removeEventFilter(&early);
  EXPECT_TRUE(early.pressed);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(OptSound, 0);
  EXPECT_EQ(std::vector<uint8_t>(KeyBindings, KeyBindings + 8),
            std::vector<uint8_t>(kNewGameBindings, kNewGameBindings + 8));
}

// ---- The help window -------------------------------------------------------------------------

QTextBrowser* OpenHelp() {
  platform::ShowDocument("Help.html");
  for (int i = 0; i < 100 && !platform::qt::ActiveHelp(); ++i) {
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
  return platform::qt::ActiveHelp();
}

// A press, then what it posted is delivered.
void PressInHelp(VirtualPad& pad, SDL_GameControllerButton b) {
  TapPad(pad, b);
  QCoreApplication::processEvents();
}

TEST(PadHelp, DirectionsTurnPagesAndGoFromLinkToLinkConfirmFollowsCancelCloses) {
  ActivateMainWindow();
  VirtualPad pad;
  TakeSnapshot();
  QTextBrowser* help = OpenHelp();
  ASSERT_NE(help, nullptr);
  QScrollBar* bar = help->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0) << "the document is longer than its window";
  bar->setValue(0);
  PressInHelp(pad, kDown);
  EXPECT_EQ(bar->value(), bar->pageStep()) << "a page down";
  PressInHelp(pad, kUp);
  EXPECT_EQ(bar->value(), 0);
  // The contents: the fifth link is the gamepad's section.
  for (int i = 0; i < 5; ++i) PressInHelp(pad, kRight);
  EXPECT_EQ(help->textCursor().selectedText().toStdString(), "ゲームパッド");
  PressInHelp(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(help->textCursor().selectedText().toStdString(), "操作（初期設定）");
  PressInHelp(pad, kRight);
  PressInHelp(pad, kSouth);
  EXPECT_EQ(help->source().fragment().toStdString(), "gamepad");
  EXPECT_GT(bar->value(), 0) << "scrolled to the section";
  PressInHelp(pad, kEast);
  EXPECT_FALSE(help->isVisible());
  for (int i = 0; i < 100 && !platform::qt::GameWindowFocused(); ++i) {
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
  ASSERT_TRUE(platform::qt::GameWindowFocused());
  UseNewGameButtons();
  pad.Button(kSouth, true);
  EXPECT_EQ(DownCodes(TakeSnapshot()), std::vector<int>{88}) << "the pad is the game's again";
  pad.Button(kSouth, false);
  TakeSnapshot();
}

}  // namespace
