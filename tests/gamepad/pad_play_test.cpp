// One short turn of chapter 1 played through the real platform twice, by keys and by a pad:
// select the leader, move, wait, open the map menu, end the turn. Both end in the same state.
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "game/mainloop.h"
#include "core/state.h"
#include "gamepad/pad_fixture.h"
#include "platform/platform.h"
#include "platform/qt/qt_internal.h"
#include "player/menus.h"

namespace {

enum Press { kConfirmPress, kRightPress, kDownPress, kUpPress, kMenuPress, kCancelPress };

// The rows of the open menu down to "待機".
int RowsToWait() {
  for (int i = 0; i < MenuCount; ++i)
    if (std::string(MenuItems[i]) == "待機") return i;
  ADD_FAILURE() << "no 待機 in the command menu";
  return 0;
}

// Everything the turn changes: the units, the cursor and the view, the turn, the windows.
std::vector<uint8_t> PlayState() {
  std::vector<uint8_t> v(sizeof UnitTable);
  std::memcpy(v.data(), &UnitTable, sizeof UnitTable);
  for (int16_t x : {CursorPx, CursorPy, ScrollPx, ScrollPy, Turn, SelectedUnit, ShowRange})
    v.push_back(uint8_t(x)), v.push_back(uint8_t(x >> 8));
  for (int16_t f : UiFlags) v.push_back(uint8_t(f));
  return v;
}

// Plays the turn; `press(p, down)` holds or lets go of one button by the device under test.
template <typename PressFn>
std::vector<uint8_t> PlayTurn(PressFn press) {
  OpenChapterOne();
  const auto tap = [&](Press p, int times = 1) {
    for (int i = 0; i < times; ++i) {
      press(p, true);
      MainLoopPass();
      press(p, false);
      MainLoopPass();
    }
  };
  tap(kConfirmPress);  // the cursor starts on the leader
  EXPECT_EQ(ShowRange, -1);
  tap(kRightPress);
  tap(kDownPress);
  tap(kConfirmPress);  // walks there; the command menu opens
  EXPECT_EQ(UiFlags[UiCommandMenu], -1);
  tap(kDownPress, RowsToWait());
  tap(kConfirmPress);
  EXPECT_EQ(UnitTable[1].Acted, 1);
  tap(kMenuPress);
  EXPECT_EQ(UiFlags[UiMapMenu], -1);
  tap(kUpPress);  // from the first row round to "ターン終了"
  tap(kConfirmPress);  // the enemy phase, then the next turn
  EXPECT_EQ(Turn, 2);
  return PlayState();
}

void ByKey(Press p, bool down) {
  static constexpr Qt::Key kKeys[] = {Qt::Key_X, Qt::Key_Right, Qt::Key_Down, Qt::Key_Up, Qt::Key_Menu, Qt::Key_Z};
  SendKey(kKeys[p], down);
}

void ByPad(VirtualPad& pad, Press p, bool down) {
  static constexpr SDL_GameControllerButton kButtons[] = {
      SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
      SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_B};
  pad.Button(kButtons[p], down);
}

TEST(PadPlay, AShortTurnByPadEndsInTheSameStateAsByKeys) {
  const std::vector<uint8_t> byKeys = PlayTurn(ByKey);
  VirtualPad pad;
  const std::vector<uint8_t> byPad = PlayTurn([&pad](Press p, bool down) { ByPad(pad, p, down); });
  EXPECT_EQ(byPad, byKeys);
}

// Held buttons, pass by pass: Down held in the map menu for three passes, the menu closed,
// then Right held on the map for eight. Whatever the game makes of a held button (act once, repeat after a
// delay), the pad gets exactly what the key gets.
// The passes run on the platform's stepped clock, so that a busy machine cannot stretch one
// past the first repeat delay: each pass waits out its 100 ms, and a pause of 20 ms after it puts
// the passes 120 ms apart, so the delay ends 60 ms from either pass around it.
template <typename PressFn>
std::vector<int> HeldButtons(PressFn press) {
  OpenChapterOne();
  platform::qt::UseSteppedClock(true);
  std::vector<int> seen;
  const auto hold = [&](Press p, int passes, auto look) {
    press(p, true);
    for (int i = 0; i < passes; ++i) {
      MainLoopPass();
      seen.push_back(look());
      platform::SleepMs(20);
    }
    press(p, false);
    MainLoopPass();
    seen.push_back(look());
  };
  hold(kMenuPress, 1, [] { return int(UiFlags[UiMapMenu]); });
  hold(kDownPress, 3, [] { return int(MenuCursor); });
  hold(kUpPress, 1, [] { return int(MenuCursor); });
  hold(kCancelPress, 1, [] { return int(UiFlags[UiMapMenu]); });
  hold(kRightPress, 8, [] { return CursorPx + ScrollPx; });
  platform::qt::UseSteppedClock(false);
  return seen;
}

TEST(PadPlay, HeldButtonsActPassByPassExactlyAsHeldKeys) {
  const std::vector<int> byKeys = HeldButtons(ByKey);
  VirtualPad pad;
  const std::vector<int> byPad = HeldButtons([&pad](Press p, bool down) { ByPad(pad, p, down); });
  EXPECT_EQ(byPad, byKeys);
  EXPECT_GT(byKeys.back(), byKeys[byKeys.size() - 9]);  // the cursor did walk right
}

// The threat view by the north button: held for many passes (longer than any repeat delay) it
// turns the view on once, and a second press turns it off, exactly as F9 held and pressed again.
template <typename HoldFn>
std::vector<bool> ThreatViewPresses(HoldFn hold) {
  OpenChapterOne();
  const bool before = platform::Settings().threatView;
  std::vector<bool> seen;
  for (int passes : {8, 1}) {
    hold(true);
    for (int i = 0; i < passes; ++i) {
      MainLoopPass();
      seen.push_back(platform::Settings().threatView != before);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    hold(false);
    MainLoopPass();
    seen.push_back(platform::Settings().threatView != before);
  }
  return seen;
}

TEST(PadPlay, TheNorthButtonTogglesTheThreatViewOncePerPressAsF9) {
  const std::vector<bool> byKey = ThreatViewPresses([](bool down) { SendKey(Qt::Key_F9, down); });
  VirtualPad pad;
  const std::vector<bool> byPad = ThreatViewPresses([&pad](bool down) { pad.Button(SDL_CONTROLLER_BUTTON_Y, down); });
  // On from the first pass through the release, then off again by the second press.
  const std::vector<bool> once = {true, true, true, true, true, true, true, true, true, false, false};
  EXPECT_EQ(byKey, once);
  EXPECT_EQ(byPad, once);
}

}  // namespace
