// The confirm button as a player presses it, through the main loop: every press acts once,
// however short the press before it was.
#include "game/mainloop.h"
#include "player/player_fixture.h"

namespace player_test {
namespace {

class ConfirmPressTest : public PlayerTest {
 protected:
  // Runs main-loop passes for about the given time.
  static void RunFor(int32_t ms) {
    const int32_t end = headless::Now() + ms;
    while (headless::Now() < end) MainLoopPass();
  }
  // A press of the given length, starting a little after the current pass began.
  static void PressFor(Button b, int32_t holdMs) {
    headless::TapAt(headless::Now() + 10, KeyBindings[b], holdMs);
    RunFor(holdMs + 300);
  }
};

TEST_F(ConfirmPressTest, APressAfterAQuickTapStillActs) {
  CursorTo(3, 3);
  PressFor(kConfirm, 20);  // down and up between two looks at the keyboard
  ASSERT_EQ(UiFlags[UiMapMenu], -1);
  PressFor(kCancel, 20);
  ASSERT_EQ(UiFlags[UiMapMenu], 0);
  PressFor(kConfirm, 150);  // an ordinary press, seen down by one pass and up by the next
  EXPECT_EQ(UiFlags[UiMapMenu], -1) << "the press was taken for a held confirm";
}

TEST_F(ConfirmPressTest, QuickTapsEachAct) {
  Unit(1, 5, 5);
  CursorTo(5, 5);
  PressFor(kConfirm, 20);  // selects the unit
  ASSERT_EQ(ShowRange, -1);
  PressFor(kRight, 20);
  PressFor(kConfirm, 20);  // walks one cell: the command menu opens
  ASSERT_EQ(UiFlags[UiCommandMenu], -1);
  PressFor(kConfirm, 20);  // "待機"
  EXPECT_EQ(UiFlags[UiCommandMenu], 0);
  EXPECT_EQ(UnitTable[1].Acted, 1);
  EXPECT_EQ(UnitTable[1].X, 6);
}

TEST_F(ConfirmPressTest, AHeldConfirmStillActsOnlyOnce) {
  CursorTo(3, 3);
  headless::KeyDownAt(headless::Now() + 10, KeyBindings[kConfirm]);
  RunFor(1000);
  ASSERT_EQ(UiFlags[UiMapMenu], -1);  // the map menu opened and stays open
  EXPECT_EQ(MenuCursor, 0);
  headless::KeyUpAt(headless::Now(), KeyBindings[kConfirm]);
  RunFor(200);
  EXPECT_EQ(UiFlags[UiMapMenu], -1);
}

}  // namespace
}  // namespace player_test
