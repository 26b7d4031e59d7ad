// Presses as a player makes them, through the main loop on the virtual clock: a press of an
// ordinary length acts once in every menu, list and choice; only a held direction repeats,
// after the first repeat delay, at the pass rate.
#include <string>
#include <vector>

#include "combat/forecast.h"
#include "core/presses.h"
#include "game/mainloop.h"
#include "player/player_fixture.h"

namespace player_test {
namespace {

constexpr int32_t kPressLengths[] = {60, 150, 250};

class PressLengthTest : public PlayerTest {
 protected:
  // Runs main-loop passes for about the given time.
  static void RunFor(int32_t ms) {
    const int32_t end = headless::Now() + ms;
    while (headless::Now() < end) MainLoopPass();
  }
  // A press of the given length, starting 60 ms into the current pass (so that 150 ms span
  // two looks at the keyboard), and enough passes after it for the release to be seen.
  static void PressFor(Button b, int32_t holdMs) {
    headless::TapAt(headless::Now() + 60, KeyBindings[b], holdMs);
    RunFor(holdMs + 300);
  }
  // The confirm presses that opened a state were made straight to the controller: the key
  // is up again before the main loop runs.
  static void ReleaseConfirm() { Picture1_KeyUp(KeyBindings[kConfirm]); }
  static int Cancels() {
    int n = 0;
    for (const std::string& e : headless::Effects()) n += e == "wav/キャンセル.wav";
    return n;
  }

  // The states to press in, each opened from a fresh map through the controller.
  static void OpenMapMenu() {
    CursorTo(3, 3);
    Confirm();
  }
  static void OpenCommandMenu() {
    Unit(1, 5, 5);
    Give(1, 0, kIronSword);
    Give(1, 1, kVulnerary, 3);
    Give(1, 2, kDoorKey, 3);
    Stay(1);
  }
  static void OpenItemList() {
    OpenCommandMenu();
    Choose("持ち物");
  }
  static void OpenTradeWindow() {
    Unit(1, 5, 5);
    Unit(2, 7, 5);
    Give(1, 0, kIronSword);
    Give(1, 1, kVulnerary, 3);
    Give(1, 2, kDoorKey, 3);
    Give(2, 0, kBow);
    WalkTo(1, 6, 5);
    Choose("物交換");
    Confirm();
  }
  static void OpenTargetChoice() {
    Unit(1, 5, 5);
    Give(1, 0, kIronSword);
    Unit(50, 6, 5, 2, 100);
    Unit(51, 5, 6, 2, 100);
    Unit(52, 4, 5, 2, 100);
    for (int u : {50, 51, 52}) Give(u, 0, kIronSword);
    Stay(1);
    Choose("攻撃");
    Confirm();  // the sword
  }
};

// One state to press in, the step one press of Down makes there and where one cancel leads.
struct StateCase {
  const char* name;
  void (*open)();
  int (*where)();         // the hand's row or the target's place
  bool (*backOneStep)();  // the state one cancel leads back to, and no further
  int cancelSounds;       // the target choice and the trade window play it twice
};

TEST_F(PressLengthTest, OnePressOfAnOrdinaryLengthActsOnceEverywhere) {
  const StateCase states[] = {
      {"map menu", OpenMapMenu, [] { return int(MenuCursor); }, [] { return !AnyUiFlag(); }, 1},
      {"command menu", OpenCommandMenu, [] { return int(MenuCursor); },
       [] { return !AnyUiFlag() && ShowRange == 0 && UnitTable[1].Acted == 0; }, 1},
      {"item list", OpenItemList, [] { return int(MenuCursor); },
       [] { return UiFlags[UiItemList] == 0 && UiFlags[UiCommandMenu] == -1; }, 1},
      {"trade window", OpenTradeWindow, [] { return int(MenuCursor); },
       [] { return UiFlags[UiTradeWindow] == 0 && UiFlags[UiCommandMenu] == -1 && UnitTable[1].Acted == 0; }, 2},
      {"target choice", OpenTargetChoice, [] { return int(TargetDir); },
       [] { return UiFlags[UiTargetChoice] == 0 && UiFlags[UiWeaponList] == -1; }, 2},
  };
  for (const StateCase& s : states) {
    for (int32_t len : kPressLengths) {
      SCOPED_TRACE(std::string(s.name) + ", " + std::to_string(len) + " ms");
      SetUp();
      OptSound = 1;
      s.open();
      ReleaseConfirm();
      const int before = s.where();
      PressFor(kDown, len);
      const int afterOne = s.where();
      EXPECT_NE(afterOne, before) << "the press did not act";
      // The next press moves on from there: the first moved by exactly one step.
      PressFor(kUp, len);
      EXPECT_EQ(s.where(), before) << "Down went " << afterOne << ", Up did not bring it back";
      const int cancels = Cancels();
      PressFor(kCancel, len);
      EXPECT_TRUE(s.backOneStep()) << "one cancel went back more than one step";
      EXPECT_EQ(Cancels(), cancels + s.cancelSounds);
    }
  }
}

TEST_F(PressLengthTest, AConfirmHeldOnTheStatusKeepsItShown) {
  for (int32_t len : kPressLengths) {
    SCOPED_TRACE(len);
    SetUp();
    Turn = 7;
    OpenMapMenu();
    ReleaseConfirm();
    ASSERT_EQ(Menu()[0], "状 況");
    const int32_t t = headless::Now();
    headless::TapAt(t + 10, KeyBindings[kConfirm], len);
    while (UiFlags[UiMapMenu] == -1 && headless::Now() < t + 500) MainLoopPass();
    ASSERT_EQ(CountPrinted("ターン数"), 1);
    // A mark in the window once the status is shown: whatever clears the window clears it.
    platform::SetPixel(platform::Surf::Picture5, 150, 150, 0x123456);
    RunFor(len + 300);
    EXPECT_EQ(platform::GetPixel(platform::Surf::Picture5, 150, 150), 0x123456u)
        << "the message window was cleared while the status was shown";
  }
}

TEST_F(PressLengthTest, TwoPressesBetweenTwoPassesAreTwoPresses) {
  OpenMapMenu();
  ReleaseConfirm();
  const int32_t t = headless::Now();
  headless::KeyDownAt(t + 10, KeyBindings[kDown]);   // seen down by the pass at t + 100
  headless::KeyUpAt(t + 130, KeyBindings[kDown]);
  headless::KeyDownAt(t + 170, KeyBindings[kDown]);  // down again before the pass at t + 200
  headless::KeyUpAt(t + 230, KeyBindings[kDown]);
  RunFor(500);
  EXPECT_EQ(MenuCursor, 2);
}

// When a held Down moved the cursor, in ms after the press began: recorded as the controller
// takes the button, so that a step made between two passes shows when it was made.
int32_t gHoldStart = 0;
std::vector<int32_t> gSteps;
void StepAndRecord(int16_t key) {
  auto cursorY = [] { return (CursorPy + ScrollPy) / 32; };
  const int y = cursorY();
  ProcessButton(key);
  if (key == KeyBindings[kDown] && cursorY() != y) gSteps.push_back(headless::Now() - gHoldStart);
}
std::vector<int32_t> StepTimesOfAHold(int32_t holdMs) {
  gHoldStart = headless::Now() + 10;
  gSteps.clear();
  headless::KeyDownAt(gHoldStart, KeyBindings[kDown]);
  headless::KeyUpAt(gHoldStart + holdMs, KeyBindings[kDown]);
  HeldButtonHandler = StepAndRecord;
  while (headless::Now() < gHoldStart + holdMs + 300) MainLoopPass();
  HeldButtonHandler = ProcessButton;
  return gSteps;
}

TEST_F(PressLengthTest, AHeldDirectionRepeatsAtThePassRateAfterTheDelay) {
  CursorTo(5, 1);
  RunFor(100);
  // The press steps at once; the passes come every 100 ms, the first after the press 90 ms in,
  // and from 300 ms after that one the key steps once a pass while it is down.
  std::vector<int32_t> expected{0};
  for (int32_t t = 90 + kFirstRepeatDelayMs; t < 1000; t += 100) expected.push_back(t);
  EXPECT_EQ(StepTimesOfAHold(1000), expected);
}

TEST_F(PressLengthTest, WithAccelerateTheRepeatComesEvery25Ms) {
  CursorTo(5, 1);
  headless::SetKeyDown(KeyBindings[kAccel], true);
  RunFor(100);
  ASSERT_EQ(FramePeriod, 25);
  const std::vector<int32_t> steps = StepTimesOfAHold(1000);
  ASSERT_GE(steps.size(), 2u);
  // At once, then from 300 ms after the first pass after the press (within 25 ms of it).
  const int32_t firstPass = steps[1] - kFirstRepeatDelayMs;
  EXPECT_GE(firstPass, 0);
  EXPECT_LT(firstPass, 25);
  std::vector<int32_t> expected{0};
  for (int32_t t = firstPass + kFirstRepeatDelayMs; t < 1000; t += 25) expected.push_back(t);
  EXPECT_EQ(steps, expected);
}

TEST_F(PressLengthTest, CancelNextUnitAndAccelerateNeverRepeat) {
  Unit(1, 5, 5);
  Unit(2, 9, 9);
  CursorTo(1, 1);
  // Next unit held for a second goes to the first ready unit and stays there.
  PressFor(kNext, 1000);
  EXPECT_EQ(CursorX(), 5);
  EXPECT_EQ(CursorY(), 5);
  // Cancel held for a second in the map menu closes it once; the sound plays once.
  OpenMapMenu();
  ReleaseConfirm();
  OptSound = 1;
  const int cancels = Cancels();
  PressFor(kCancel, 1000);
  EXPECT_EQ(Cancels(), cancels + 1);
}

TEST_F(PressLengthTest, AMouseButtonHeldActsOnce) {
  OptMouse = 1;
  OptSound = 1;
  OpenMapMenu();
  ReleaseConfirm();
  const int32_t t = headless::Now();
  platform::Event down{platform::EventKind::MouseDown, platform::Ctl::Picture1};
  down.button = 2;  // cancel while a menu is open
  down.x = 3 * 32 + 5;
  down.y = 3 * 32 + 5;
  platform::Event up = down;
  up.kind = platform::EventKind::MouseUp;
  headless::EventAt(t + 10, down);
  headless::EventAt(t + 1010, up);
  const int cancels = Cancels();
  RunFor(1300);
  EXPECT_EQ(Cancels(), cancels + 1);
  EXPECT_FALSE(AnyUiFlag());
}

}  // namespace
}  // namespace player_test
