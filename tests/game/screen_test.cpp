// What the player sees: the message window on the screen must show what the last press drew
// into it, not what an earlier press left there.
#include <algorithm>

#include "data/gamedata.h"
#include "display/renderer.h"
#include "enemy/turnflow.h"
#include "game/events.h"
#include "game/mainloop.h"
#include "player/player_fixture.h"

namespace player_test {
namespace {

using platform::Surf;

// Tests that drawing into the message window is followed by a refresh. The refresh hook set in
// SetUp copies Picture5's pixels into shown_, so shown_ stands for the screen while the surface
// itself may already hold newer drawing. Each test presses its way to a state, checks the flags or
// units that prove it got there, then compares the two or looks for a blank window.
class ScreenTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    platform::SetBackColor(Surf::Picture5, platform::Rgb(255, 255, 128));
    platform::Clear(Surf::Picture5);
    platform::Refresh(Surf::Picture5);
    // The screen shows a surface as it was at its last refresh.
    headless::OnRefresh([this](Surf s) {
      if (s == Surf::Picture5) shown_ = platform::GetSurface(Surf::Picture5).px;
      // Taken once: the first refresh of the map after the banner text was printed fills
      // atBanner_, and later ones find it no longer empty.
      if (s == Surf::Picture1 && headless::Printed("ENEMY PHASE") && atBanner_.empty())
        atBanner_ = shown_;
    });
    // The refresh above ran before the hook was set, so the first copy is made by hand; otherwise
    // shown_ would stay empty until the next refresh.
    shown_ = platform::GetSurface(Surf::Picture5).px;
  }
  // The hook captures this fixture, so it must not outlive it.
  void TearDown() override { headless::OnRefresh(nullptr); }

  bool ScreenShowsMessageWindow() const {
    return shown_ == platform::GetSurface(Surf::Picture5).px;
  }
  // An empty vector counts as blank too, so a caller must first know that a picture was taken.
  static bool Blank(const std::vector<uint32_t>& px) {
    const uint32_t back = platform::GetSurface(Surf::Picture5).back;
    return std::all_of(px.begin(), px.end(), [back](uint32_t c) { return c == back; });
  }

  std::vector<uint32_t> shown_, atBanner_;
};

TEST_F(ScreenTest, TheWeaponListIsOnTheScreenWhenItOpens) {
  Unit(1, 10, 10);
  Give(1, 0, kIronSword);
  Give(1, 1, kJavelin);
  Unit(30, 11, 10, 2);
  Stay(1);
  ASSERT_EQ(UiFlags[UiCommandMenu], -1);
  Choose("攻撃");
  ASSERT_EQ(UiFlags[UiWeaponList], -1);
  EXPECT_TRUE(ScreenShowsMessageWindow()) << "the command menu is still on the screen";
  Press(kDown);  // the hand moves to the second weapon
  EXPECT_TRUE(ScreenShowsMessageWindow());
}

TEST_F(ScreenTest, TheStaffListIsOnTheScreenWhenItOpens) {
  Unit(1, 10, 10);
  Unit(2, 11, 10).Hp = 5;
  Give(1, 0, kLive);
  Stay(1);
  Choose("杖");
  ASSERT_EQ(UiFlags[UiStaffList], -1);
  EXPECT_TRUE(ScreenShowsMessageWindow());
}

TEST_F(ScreenTest, ACancelledMapMenuLeavesTheScreen) {
  CursorTo(3, 3);
  Confirm();
  ASSERT_EQ(UiFlags[UiMapMenu], -1);
  Press(kCancel);
  ASSERT_EQ(UiFlags[UiMapMenu], 0);
  EXPECT_TRUE(ScreenShowsMessageWindow()) << "the closed map menu is still on the screen";
  EXPECT_TRUE(Blank(shown_));
}

TEST_F(ScreenTest, TheMapMenuIsGoneWhenTheEnemyPhaseIsAnnounced) {
  Unit(1, 10, 10);
  CursorTo(3, 3);
  Confirm();
  Press(kUp);
  ASSERT_STREQ(MenuItems[MenuCursor], "ターン終了");
  Confirm();
  // The turn has already advanced when Confirm() returns, so the screen at the banner can only be
  // judged from the copy the hook kept.
  ASSERT_EQ(Turn, 2);
  ASSERT_FALSE(atBanner_.empty());
  EXPECT_TRUE(Blank(atBanner_)) << "the map menu was on the screen during the enemy phase";
}

TEST_F(ScreenTest, ScrollingTheMapShowsThePanelOfTheUnitNowUnderTheCursor) {
  Unit(1, 10, 10).NameId = 1;
  Unit(2, 11, 10).NameId = 2;
  ViewOn(10, 10);
  CursorTo(10, 10);
  MainLoopPass();
  ASSERT_TRUE(headless::Printed(UnitName(1)));
  // With the log emptied, a name found below must come from the pass after the scroll.
  headless::ClearLogs();
  HScroll1_Change(ScrollPx / 32 + 1);  // the scroll bar's right arrow: the cursor is on unit 2
  ASSERT_EQ(UnitAt(CursorX(), CursorY()), 2);
  MainLoopPass();
  EXPECT_TRUE(headless::Printed(UnitName(2))) << "the panel still shows the unit before";
  EXPECT_TRUE(ScreenShowsMessageWindow());
}

TEST_F(ScreenTest, ScrollingOntoAnEmptyCellEmptiesTheMessageWindow) {
  Unit(1, 10, 10);
  ViewOn(10, 10);
  CursorTo(10, 10);
  MainLoopPass();
  // The panel has to be there first, or a blank window at the end would prove nothing.
  ASSERT_FALSE(Blank(shown_));
  VScroll1_Change(ScrollPy / 32 + 1);
  ASSERT_EQ(UnitAt(CursorX(), CursorY()), 0);
  MainLoopPass();
  EXPECT_TRUE(Blank(shown_)) << "the panel of a unit no longer under the cursor stays";
}

TEST_F(ScreenTest, AChestRefusedForAFullInventoryBringsTheCommandMenuBack) {
  Unit(1, 10, 10);
  for (int k = 0; k < 7; ++k) Give(1, k, kVulnerary, 3);
  Terrain(10, 10, 37);  // a chest under the unit
  Stay(1);
  Choose("宝箱");
  ASSERT_TRUE(headless::Printed("アイテムが一杯です。"));
  EXPECT_EQ(UiFlags[UiCommandMenu], -1);
  EXPECT_EQ(MenuCursor, 0);
  // Texts are listed in drawing order: the refusal was printed too, so the menu's entry must come
  // last to show that the menu was drawn again after it.
  const std::vector<std::string> texts = headless::TextsOn(Surf::Picture5);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "持ち物") << "the command menu is not on the screen after the refusal";
  EXPECT_TRUE(ScreenShowsMessageWindow());
  Press(kDown);  // the menu answers as before
  EXPECT_EQ(MenuCursor, 1);
}

TEST_F(ScreenTest, TheRangeMarkLabelShowsTheNewMarksAtOnce) {
  Unit(1, 10, 10);
  ViewOn(10, 10);
  CursorTo(10, 10);
  RangeMarkStyle = 0;
  Confirm();  // the range is shown
  ASSERT_EQ(ShowRange, -1);
  ASSERT_TRUE(Reached(11, 10));
  // Two pixels inside cell (11, 10) in view coordinates: with ScrollPx at 160, x is 352 - 160 + 2
  // = 194.
  const int x = 11 * 32 - ScrollPx + 2, y = 10 * 32 - ScrollPy + 2;  // the mark's corner
  ASSERT_EQ(platform::GetPixel(Surf::Picture1, x, y), platform::Rgb(80, 120, 255));
  // GetPixel reads the surface, not the screen, so only a higher refresh count shows that the new
  // marks were also put on the screen.
  const int refreshes = headless::RefreshCount(Surf::Picture1);
  Label2_Click();
  EXPECT_EQ(RangeMarkStyle, 1);
  EXPECT_EQ(platform::GetPixel(Surf::Picture1, x, y), platform::Rgb(120, 120, 150))
      << "the marks keep their old look until the cursor moves";
  EXPECT_GT(headless::RefreshCount(Surf::Picture1), refreshes);
}

}  // namespace
}  // namespace player_test
