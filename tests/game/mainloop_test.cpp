#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/clock.h"
#include "core/presses.h"
#include "core/state.h"
#include "display/layout.h"
#include "enemy/gameover.h"
#include "game/mainloop.h"
#include "player/controller.h"
#include "support/game_fixture.h"

namespace {

using headless::Now;
using platform::Ctl;
using platform::Menu;
using platform::Surf;

// Every held button the main loop hands to the controller, in the order it does so.
std::vector<int> gButtons;
void RecordButton(int16_t key) {
  gButtons.push_back(key);
  if (key == 65) FramePeriod = 25;  // what the controller does while Accelerate is held
}

class MainLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAll(false);
    Chapter = 1;
    UseNewGameKeys();
    gButtons.clear();
    HeldButtonHandler = RecordButton;
  }
  void TearDown() override { HeldButtonHandler = ProcessButton; }

  // Runs passes until the clock has passed `untilMs`; returns how many ran.
  static int RunPassesUntil(int32_t untilMs) {
    int passes = 0;
    while (Now() <= untilMs) {
      MainLoopPass();
      ++passes;
    }
    return passes;
  }
};

TEST_F(MainLoopTest, TenPassesASecondAndTheCaptionCountsThem) {
  Chapter = 3;
  // The first pass (t = 0) writes the caption with 1; the pass at t = 1000 with the ten
  // passes of the second between.
  EXPECT_EQ(RunPassesUntil(1000), 11);
  EXPECT_EQ(Now(), 1100);
  ASSERT_EQ(headless::Captions().size(), 2u);
  EXPECT_EQ(headless::Captions()[0], "3　章　1FPS");
  EXPECT_EQ(headless::Captions()[1], "3　章　10FPS");
  EXPECT_TRUE(gButtons.empty());
}

TEST_F(MainLoopTest, AccelerateMakesFortyPassesASecond) {
  FramePeriod = 25;  // Accelerate already held when the second begins
  headless::SetKeyDown(65, true);
  EXPECT_EQ(RunPassesUntil(1000), 41);
  EXPECT_EQ(headless::Captions().back(), "1　章　40FPS");
}

TEST_F(MainLoopTest, HeldLeftAndRightActInButtonOrderOnceThenRepeatAfterTheDelay) {
  headless::SetKeyDown(39, true);  // pressed first, still handled after Left
  headless::SetKeyDown(37, true);
  std::vector<std::vector<int>> perPass;
  for (int i = 0; i < 5; ++i) {
    gButtons.clear();
    MainLoopPass();
    perPass.push_back(gButtons);
  }
  // Passes at 0, 100, 200, 300, 400: the press, two passes of the first repeat delay, repeats.
  ASSERT_EQ(kFirstRepeatDelayMs, 300);
  EXPECT_EQ(perPass, (std::vector<std::vector<int>>{{37, 39}, {}, {}, {37, 39}, {37, 39}}));
}

// Each button pressed once for a given time, as the keyboard delivers it: the press acts in
// one pass only, whatever its length up to the first repeat delay; a quick tap that comes and
// goes between two passes included.
TEST_F(MainLoopTest, APressUpToTheRepeatDelayReachesTheControllerOnce) {
  for (int32_t len : {20, 60, 150, 250, 290}) {
    for (int b = 0; b < 8; ++b) {
      gButtons.clear();
      const int32_t t = Now();
      headless::TapAt(t + 10, KeyBindings[b], len);
      RunPassesUntil(t + len + 200);
      EXPECT_EQ(gButtons, std::vector<int>{KeyBindings[b]}) << "button " << b << ", " << len << " ms";
    }
  }
}

TEST_F(MainLoopTest, AHeldSecondRepeatsOnlyTheDirections) {
  for (int b = 0; b < 8; ++b) {
    gButtons.clear();
    FramePeriod = 100;
    const int32_t t = Now();
    headless::TapAt(t + 10, KeyBindings[b], 1000);
    RunPassesUntil(t + 1200);
    // Seen first by the pass at t + 100, repeated from t + 400 to t + 1000.
    const size_t times = b < 4 ? 1 + 7 : 1;
    EXPECT_EQ(gButtons, std::vector<int>(times, KeyBindings[b])) << "button " << b;
  }
}

TEST_F(MainLoopTest, AReleaseAndANewPressBetweenTwoPassesIsANewPress) {
  headless::KeyDownAt(10, 88);    // seen by the pass at 100
  headless::KeyUpAt(130, 88);
  headless::KeyDownAt(160, 88);   // down again before the pass at 200
  RunPassesUntil(250);
  EXPECT_EQ(gButtons, (std::vector<int>{88, 88}));
}

TEST_F(MainLoopTest, ButtonsFollowTheBindingsNotTheKeys) {
  const uint8_t rebound[8] = {65, 66, 67, 68, 69, 70, 71, 72};
  std::copy(std::begin(rebound), std::end(rebound), KeyBindings);
  for (int vk : {72, 37, 66, 69, 65}) headless::SetKeyDown(vk, true);
  MainLoopPass();
  EXPECT_EQ(gButtons, (std::vector<int>{65, 66, 69, 72})) << "37 is no longer bound";
}

TEST_F(MainLoopTest, ADirectionRedrawsInsteadOfSyncingTheScrollBars) {
  ScrollPx = 96;
  ScrollPy = 320;
  headless::SetKeyDown(40, true);
  MainLoopPass();
  EXPECT_EQ(platform::ScrollValue(Ctl::HScroll1), 0);
  headless::SetKeyDown(40, false);
  headless::SetKeyDown(88, true);  // Confirm is no direction
  MainLoopPass();
  EXPECT_EQ(platform::ScrollValue(Ctl::HScroll1), 3);
  EXPECT_EQ(platform::ScrollValue(Ctl::VScroll1), 10);
}

TEST_F(MainLoopTest, CursorFrameFollowsTheCursor) {
  CursorPx = 64;
  CursorPy = 160;
  MainLoopPass();
  int l, t, w, h;
  headless::ControlRect(Ctl::Shape1, l, t, w, h);
  EXPECT_EQ(l, 64);
  EXPECT_EQ(t, 160);
  EXPECT_EQ(w, 32);
  EXPECT_EQ(h, 32);
}

TEST_F(MainLoopTest, DetailWindowHiddenUnlessAListOrTheTradeIsOpen) {
  struct Case {
    int flag;
    bool stays;
  };
  for (Case c : {Case{-1, false}, Case{0, false}, Case{1, false}, Case{2, false}, Case{3, true}, Case{4, true},
                 Case{5, true}, Case{6, true}, Case{7, true}, Case{8, false}, Case{9, false}}) {
    std::fill(std::begin(UiFlags), std::end(UiFlags), 0);
    if (c.flag >= 0) UiFlags[c.flag] = -1;
    platform::ShowControl(Ctl::Picture6, true);
    MainLoopPass();
    EXPECT_EQ(platform::IsControlVisible(Ctl::Picture6), c.stays) << "flag " << c.flag;
  }
}

TEST_F(MainLoopTest, HeldF3AndF4ActOncePerPress) {
  SaveSlot = 1;  // neither save1.sav nor save0.sav exists
  headless::SetKeyDown(114, true);
  for (int i = 0; i < 5; ++i) MainLoopPass();
  EXPECT_EQ(CountPrinted("セーブファイルがありません"), 1);
  EXPECT_EQ(SaveSlot, 1) << "the step back gives the slot back";
  headless::SetKeyDown(114, false);
  MainLoopPass();
  headless::SetKeyDown(114, true);
  MainLoopPass();
  EXPECT_EQ(CountPrinted("セーブファイルがありません"), 2) << "a new press of F3";
  headless::SetKeyDown(114, false);
  headless::SetKeyDown(115, true);
  platform::EnableMenu(Menu::Msave, false);
  for (int i = 0; i < 5; ++i) MainLoopPass();
  EXPECT_EQ(CountPrinted("セーブファイルがありません"), 3);
  EXPECT_TRUE(platform::IsMenuEnabled(Menu::Msave)) << "the load command enables saving";
}

// The game-over screen runs inside a button's action and returns as F3 goes down: that press
// steps back in the same pass, even when the key is up again before the next look.
TEST_F(MainLoopTest, TheF3ThatEndsTheGameOverScreenStepsBack) {
  SaveSlot = 1;  // no save files: the step back says so
  HeldButtonHandler = [](int16_t key) {
    if (key == 88) ShowGameOver();
  };
  headless::SetKeyDown(88, true);
  headless::TapAt(4000, 114, 20);
  MainLoopPass();
  EXPECT_GE(Now(), 4000);
  EXPECT_EQ(CountPrinted("セーブファイルがありません"), 1);
  MainLoopPass();
  EXPECT_EQ(CountPrinted("セーブファイルがありません"), 1);
}

// Opened from the menu bar, the game-over screen runs while events are processed, and the main
// loop takes a snapshot of its own after it: a tap of either key, however short, still runs
// its command once.
TEST_F(MainLoopTest, AKeyEndingTheGameOverScreenOfTheMenuBarActsOnceHoweverShort) {
  for (const int key : {114, 115})
    for (const int32_t holdMs : {5, 60, 250}) {
      SCOPED_TRACE("key " + std::to_string(key) + ", held " + std::to_string(holdMs) + " ms");
      ResetAll(false);
      UseNewGameKeys();
      SaveSlot = 1;  // no save files: the step back and the load both say so
      platform::Event e{platform::EventKind::MenuCommand};
      e.menu = Menu::Mgameo;
      headless::EventAt(50, e);
      headless::TapAt(4000, key, holdMs);
      RunPassesUntil(5000);
      EXPECT_EQ(CountPrinted("F4=セーブから"), 1) << "the screen was shown once";
      EXPECT_EQ(CountPrinted("セーブファイルがありません"), 1);
    }
}

TEST_F(MainLoopTest, F2SavesOncePerPressAndOnlyWhileTheSaveCommandIsEnabled) {
  StartSavableGame(1);
  SaveSlot = 2;
  headless::SetKeyDown(113, true);
  platform::EnableMenu(Menu::Msave, false);
  MainLoopPass();
  EXPECT_TRUE(headless::FilesWritten().empty());
  platform::EnableMenu(Menu::Msave, true);
  MainLoopPass();
  EXPECT_TRUE(headless::FilesWritten().empty()) << "that press was spent";
  headless::SetKeyDown(113, false);
  MainLoopPass();
  headless::SetKeyDown(113, true);
  for (int i = 0; i < 5; ++i) MainLoopPass();
  EXPECT_EQ(headless::FilesWritten(), (std::vector<std::string>{"data/save2.sav"}));
}

// The refusal says why and when saving opens again, below its first line.
TEST_F(MainLoopTest, F2WhileSavingIsNotAllowedSaysWhyAndUntilWhen) {
  enum State { kUnitChosen, kWholeMap, kDefeat };
  const struct {
    State state;
    const char* why;  // "" for the first line alone
  } kCases[] = {
      {kUnitChosen, "ユニットを選んだターンは、次のターンからセーブできます。"},
      {kWholeMap, ""},
      {kDefeat, "F3かF4で続けると、またセーブできます。"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.why);
    ResetAll(false);
    UseNewGameKeys();
    OptSound = 1;
    SaveSlot = 2;
    platform::EnableMenu(Menu::Msave, false);  // as the first unit selection of a turn leaves it
    if (c.state == kWholeMap) platform::ShowControl(Ctl::VScroll1, false);
    if (c.state == kDefeat) GameOver = 1;
    const int32_t t = Now();
    headless::TapAt(t + 10, 113, 150);
    RunPassesUntil(t + 400);
    EXPECT_TRUE(headless::FilesWritten().empty());
    ASSERT_EQ(CountPrinted("今はセーブできません。"), 1);
    int firstY = -1, whyY = -1, others = 0;
    for (const auto& text : headless::Texts()) {
      if (text.text == "今はセーブできません。") firstY = text.y;
      else if (*c.why != 0 && text.text == c.why) whyY = text.y;
      else if (text.text.find("セーブできます") != std::string::npos) ++others;
    }
    EXPECT_EQ(others, 0) << "no other reason is given";
    // The reason stands below the first line, on the map view.
    if (*c.why != 0) {
      EXPECT_GT(whyY, firstY);
    }
    EXPECT_EQ(headless::Effects(), std::vector<std::string>{"wav/キャンセル.wav"});
  }
}

// "SAVEしました。" stands on the map view until the map is drawn again for a key, and goes by
// itself after kMapNoticeMs, but never by drawing the map over the whole-map view.
TEST_F(MainLoopTest, TheSaveMessageStaysToBeRead) {
  enum Then { kNothing, kDirection, kWholeMap, kNewTitle };
  for (Then then : {kNothing, kDirection, kWholeMap, kNewTitle}) {
    SCOPED_TRACE(then);
    StartSavableGame(1);
    SaveSlot = 2;
    const int32_t t = Now();
    headless::TapAt(t + 10, 113, 150);
    RunPassesUntil(t + 150);
    ASSERT_EQ(CountPrinted("SAVEしました。"), 1);
    const int32_t savedAt = headless::Texts().back().atMs;
    // A mark where the map's drawing goes over it.
    platform::SetPixel(Surf::Picture1, 5, 5, 0x123456);
    if (then == kDirection) headless::TapAt(Now() + 10, 40, 100);
    if (then == kWholeMap) platform::ShowControl(Ctl::VScroll1, false);
    if (then == kNewTitle) PrintOnMapView(10, 150, "２ 章");  // a text after it stays
    RunPassesUntil(savedAt + kMapNoticeMs - 100);
    EXPECT_EQ(platform::GetPixel(Surf::Picture1, 5, 5) == 0x123456u, then != kDirection);
    RunPassesUntil(savedAt + kMapNoticeMs + 100);
    EXPECT_EQ(platform::GetPixel(Surf::Picture1, 5, 5) == 0x123456u, then == kWholeMap || then == kNewTitle);
  }
}

// A load that finds no file on the game-over screen leaves the defeat there: F2 then saves
// nothing (a save of the fallen leader could never be loaded) and says so, as while saving is
// not allowed; a load that does not happen elsewhere still allows saving, as always.
TEST_F(MainLoopTest, NothingIsSavedUnderTheGameOverPictureAfterALoadFindsNoFile) {
  SaveSlot = 2;  // no save files
  platform::Event e{platform::EventKind::MenuCommand};
  e.menu = Menu::Mgameo;
  headless::EventAt(50, e);
  headless::TapAt(4000, 115, 60);
  headless::TapAt(5000, 113, 60);
  RunPassesUntil(6000);
  ASSERT_EQ(CountPrinted("セーブファイルがありません"), 1);
  EXPECT_EQ(GameOver, 1);
  EXPECT_TRUE(headless::FilesWritten().empty());
  EXPECT_EQ(CountPrinted("SAVEしました。"), 0);
  EXPECT_EQ(CountPrinted("今はセーブできません。"), 1);
  EXPECT_EQ(CountPrinted("F3かF4で続けると、またセーブできます。"), 1);
  EXPECT_FALSE(platform::IsMenuEnabled(Menu::Msave));
}

TEST_F(MainLoopTest, WaitMsProcessesEventsAndNeverEndsEarly) {
  std::vector<int32_t> seen;
  headless::CallAt(12, [&] { seen.push_back(Now()); });
  headless::CallAt(40, [&] { seen.push_back(Now()); });
  WaitMs(17);
  EXPECT_EQ(Now(), 17);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], 12) << "an event ends the wait as it arrives";
  WaitMs(0);
  EXPECT_EQ(Now(), 17);
  WaitMs(-5);
  EXPECT_EQ(Now(), 17);
  headless::Advance(23);
  WaitMs(0);  // even a zero wait processes what is pending
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(MainLoopTest, APassLongerThanItsPeriodIsNotMadeUpFor) {
  headless::CallAt(0, [] { headless::Advance(250); });  // a long handler in this pass
  MainLoopPass();
  EXPECT_EQ(Now(), 250);
  MainLoopPass();
  EXPECT_EQ(Now(), 350);
}

TEST_F(MainLoopTest, ClosingTheWindowEndsTheProgramWithoutSaving) {
  SaveSlot = 1;
  platform::Event close{platform::EventKind::Close};
  headless::EventAt(150, close);
  EXPECT_THROW(
      {
        for (;;) MainLoopPass();
      },
      headless::ProgramEnded);
  EXPECT_EQ(Now(), 150);
  EXPECT_TRUE(headless::FilesWritten().empty());
}

// ---- Start-up and the main window's start ------------------------------------------------

class StartTest : public MainLoopTest {
 protected:
  // A new game as the title screen leaves it: slot and difficulty chosen, data read.
  void NewGame(uint8_t slot) {
    StartSavableGame(1);
    Turn = 1;
    OptAutoCursor = 1;
    SaveSlot = slot;
    NewGameMode = 1;
    std::fill(std::begin(KeyBindings), std::end(KeyBindings), 0);
  }
  // Runs Form_Load until the player closes the window at `closeAt`.
  static void RunFormLoad(int32_t closeAt) {
    headless::EventAt(closeAt, platform::Event{platform::EventKind::Close});
    EXPECT_THROW(Form_Load(), headless::ProgramEnded);
  }
};

TEST_F(StartTest, NewGameSetsFirstTimeOptionsSavesAndShowsTheChapterTitle) {
  NewGame(2);
  OptMouse = 1;
  RunFormLoad(3000);
  EXPECT_EQ(OptSmoothMap, 1);
  EXPECT_EQ(OptMusic, 1);
  EXPECT_EQ(OptSound, 1);
  EXPECT_EQ(OptMosaic, 1);
  EXPECT_EQ(OptMouse, 1) << "the mouse option is left as it was";
  EXPECT_EQ(std::vector<uint8_t>(KeyBindings, KeyBindings + 8),
            std::vector<uint8_t>(kNewGameKeys, kNewGameKeys + 8));
  EXPECT_EQ(NewGameMode, 0);
  ASSERT_EQ(headless::FilesWritten().size(), 2u);
  EXPECT_EQ(headless::FilesWritten()[0], "data/save2.sav");
  EXPECT_EQ(headless::FilesWritten()[1], "data/save0.sav");
  EXPECT_EQ(headless::GetFile("data/save2.sav"), headless::GetFile("data/save0.sav"));
  EXPECT_EQ(headless::GetFile("data/save2.sav")[10471], 37) << "saved with the default keys";

  // The save message comes first, then the title, and the loop starts 1000 ms after it.
  const headless::TextEntry* saved = nullptr;
  const headless::TextEntry* title = nullptr;
  for (const auto& t : headless::Texts()) {
    if (t.text == "SAVEしました。" && !saved) saved = &t;
    if (t.text == "１ 章 ラルタ島の反乱軍") title = &t;
  }
  ASSERT_NE(saved, nullptr);
  ASSERT_NE(title, nullptr);
  EXPECT_LT(saved, title);
  EXPECT_EQ(saved->atMs, 0);
  EXPECT_EQ(title->surf, Surf::Picture1);
  EXPECT_EQ(title->x, 10);
  EXPECT_EQ(title->y, 150);
  EXPECT_EQ(title->face, platform::Face::Mincho);
  EXPECT_EQ(title->points, 36);
  EXPECT_TRUE(title->bold);
  EXPECT_EQ(title->rgb, 0xFFFFFFu);
  EXPECT_GE(title->atMs, 200) << "after the 200 ms of the save message";
  EXPECT_EQ(headless::Captions().front(), "1　章　1FPS");

  EXPECT_TRUE(platform::IsMenuChecked(Menu::Msb2));
  EXPECT_FALSE(platform::IsMenuChecked(Menu::Msb1));
  EXPECT_FALSE(platform::IsControlVisible(Ctl::TitleWindow));
  for (Ctl c : {Ctl::Frame1, Ctl::Picture5, Ctl::Label11, Ctl::MainWindow})
    EXPECT_TRUE(platform::IsControlVisible(c)) << int(c);
  EXPECT_EQ(TextRect[3], 600);
}

TEST_F(StartTest, FirstPassComesASecondAfterTheChapterTitle) {
  NewGame(1);
  static int32_t firstPass;
  firstPass = -1;
  HeldButtonHandler = [](int16_t) {
    if (firstPass < 0) firstPass = Now();
  };
  headless::SetKeyDown(37, true);
  RunFormLoad(5000);
  int32_t titleAt = -1;
  for (const auto& t : headless::Texts())
    if (t.text == "１ 章 ラルタ島の反乱軍") titleAt = t.atMs;
  ASSERT_GE(titleAt, 200);
  EXPECT_EQ(firstPass, titleAt + 1000) << "a plain 1000 ms sleep, then the loop";
}

TEST_F(StartTest, ContinuedGameKeepsItsOptionsAndWritesNothing) {
  Chapter = 4;
  SaveSlot = 3;
  OptMusic = 0;
  OptSound = 0;
  KeyBindings[4] = 13;
  RunFormLoad(500);
  EXPECT_TRUE(headless::FilesWritten().empty());
  EXPECT_EQ(OptMusic, 0);
  EXPECT_EQ(OptSound, 0);
  EXPECT_EQ(KeyBindings[4], 13);
  EXPECT_FALSE(headless::Printed("１ 章 ラルタ島の反乱軍"));
  EXPECT_TRUE(platform::IsMenuChecked(Menu::Msb3));
  EXPECT_EQ(headless::Captions().front(), "4　章　1FPS");
}

TEST_F(StartTest, WindowMaximisedOnScreensUpTo800Pixels) {
  for (int width : {640, 800, 801, 1920}) {
    ResetAll(false);
    headless::SetScreenWidth(width);
    SaveSlot = 1;
    RunFormLoad(100);
    EXPECT_EQ(headless::MainWindowMaximised(), width <= 800) << width;
  }
}

TEST_F(StartTest, MainStartsTheTitleWithTablesFilled) {
  std::fill(std::begin(DirDx), std::end(DirDx), 0);
  FramePeriod = 0;
  MoveStepMs = 0;
  // No item data: the title stops the program with its message.
  EXPECT_THROW(Main(), headless::ProgramEnded);
  EXPECT_EQ(headless::MessageBoxes(), (std::vector<std::string>{"データファイルがありません\ndata/item.ite"}));
  EXPECT_EQ(DirDx[4], -2);
  EXPECT_EQ(DirDy[6], -2);
  EXPECT_EQ(FramePeriod, 100);
  EXPECT_EQ(MoveStepMs, 30);
}

// The platform builds the windows from what the game describes, before the title shows: every
// menu entry and control as a row, the terrain frame and the side windows hidden until the
// main window's start shows them.
TEST_F(StartTest, MainDescribesBothWindowsBeforeTheTitle) {
  EXPECT_THROW(Main(), headless::ProgramEnded);  // no item data
  ASSERT_TRUE(headless::WindowsBuilt());
  const platform::WindowsForm& built = headless::WindowsDescribed();
  const platform::WindowsForm described = GameWindows();
  ASSERT_EQ(built.menus.size(), described.menus.size());
  for (size_t i = 0; i < built.menus.size(); ++i) {
    EXPECT_EQ(built.menus[i].id, described.menus[i].id) << i;
    EXPECT_EQ(built.menus[i].caption, described.menus[i].caption) << i;
  }
  EXPECT_EQ(built.main.controls.size(), described.main.controls.size());
  EXPECT_EQ(built.title.controls.size(), described.title.controls.size());
  EXPECT_EQ(built.main.width, 791);
  EXPECT_EQ(built.main.height, 543);
  EXPECT_EQ(platform::Caption(platform::Ctl::Label2), "必要移動力");
  EXPECT_EQ(platform::Caption(platform::Ctl::TitleLabel2_1), "続きから");
  for (platform::Ctl c : {platform::Ctl::Frame1, platform::Ctl::Label11, platform::Ctl::Picture5,
                          platform::Ctl::Picture6, platform::Ctl::TitleLabel3_0, platform::Ctl::TitleLabel3_1})
    EXPECT_FALSE(platform::IsControlVisible(c)) << int(c);
  EXPECT_TRUE(platform::IsControlVisible(platform::Ctl::Picture1));
  // Every entry starts enabled and none ticked; the main window's start ticks the save number.
  for (const platform::MenuItem& m : built.menus) {
    if (m.id == platform::Menu::Count) continue;
    EXPECT_TRUE(platform::IsMenuEnabled(m.id)) << m.caption;
    EXPECT_FALSE(platform::IsMenuChecked(m.id)) << m.caption;
  }
}

TEST_F(StartTest, ASecondCopyEndsAtOnceAndSilently) {
  headless::SetAnotherInstanceRunning(true);
  std::fill(std::begin(DirDx), std::end(DirDx), 0);
  Main();
  EXPECT_FALSE(headless::WindowsBuilt()) << "no window is built";
  EXPECT_TRUE(headless::MessageBoxes().empty());
  EXPECT_TRUE(headless::Texts().empty());
  EXPECT_EQ(DirDx[4], 0) << "nothing was set up";
}

}  // namespace
