// The controller as the main loop drives it: held keys reach it once per pass.
#include "game/mainloop.h"
#include "player_fixture.h"

namespace player_test {
namespace {

using MainLoopPlayerTest = PlayerTest;

TEST_F(MainLoopPlayerTest, AHeldConfirmActsOnceUntilReleased) {
  Unit(1, 5, 5);
  CursorTo(5, 5);
  headless::SetKeyDown(KeyBindings[kConfirm], true);
  for (int i = 0; i < 5; ++i) MainLoopPass();
  EXPECT_EQ(ShowRange, -1);   // selected on the first pass
  EXPECT_EQ(UiFlags[UiCommandMenu], 0);   // and not walked on the later ones
  headless::SetKeyDown(KeyBindings[kConfirm], false);
  headless::KeyUpAt(headless::Now(), KeyBindings[kConfirm]);
  MainLoopPass();
  EXPECT_EQ(ConfirmLatch, 0);
  headless::SetKeyDown(KeyBindings[kRight], true);
  MainLoopPass();
  headless::SetKeyDown(KeyBindings[kRight], false);
  headless::SetKeyDown(KeyBindings[kConfirm], true);
  MainLoopPass();
  EXPECT_EQ(UiFlags[UiCommandMenu], -1);  // walked one cell right, the command menu is open
  EXPECT_EQ(PathX[PathStep], 6);
}

TEST_F(MainLoopPlayerTest, TheWholeMapFromTheMapMenuEndsAtTheNextPress) {
  CursorTo(3, 3);
  Confirm();
  Press(kDown);
  ASSERT_EQ(Menu()[MenuCursor], "全体マップ");
  Confirm();
  EXPECT_FALSE(platform::IsControlVisible(platform::Ctl::VScroll1));
  EXPECT_FALSE(AnyUiFlag());
  EXPECT_EQ(MenuCursor, 0);
  Press(kCancel);
  EXPECT_TRUE(platform::IsControlVisible(platform::Ctl::VScroll1));
  EXPECT_TRUE(platform::IsControlVisible(platform::Ctl::Picture5));
  EXPECT_EQ(CursorX(), 3);
}

}  // namespace
}  // namespace player_test
