// The player-phase controller driven by button presses.
#include "chapter/saving.h"
#include "game/mainloop.h"
#include "player/items.h"
#include "player/movement.h"
#include "player_fixture.h"

namespace player_test {
namespace {

using ControllerTest = PlayerTest;

TEST_F(ControllerTest, HeldConfirmOnAnEmptyCellOpensTheMapMenuOnce) {
  CursorTo(3, 3);
  Press(kConfirm);
  ASSERT_EQ(UiFlags[UiMapMenu], -1);
  ASSERT_EQ(Menu().size(), 6u);
  EXPECT_EQ(Menu()[0], "状 況");
  EXPECT_EQ(Menu()[5], "ターン終了");
  for (int i = 0; i < 5; ++i) Press(kConfirm);  // still held: only redraws the menu
  EXPECT_EQ(UiFlags[UiMapMenu], -1);
  EXPECT_TRUE(headless::Printed("ターン終了"));
  Picture1_KeyUp(KeyBindings[kConfirm]);
  Press(kCancel);
  EXPECT_EQ(UiFlags[UiMapMenu], 0);
}

TEST_F(ControllerTest, MenuKeyOpensTheMapMenuOnAnyCellOnlyWhereNothingElseIsOpen) {
  Unit(1, 5, 5);
  CursorTo(5, 5);
  OpenMapMenuByKey();  // on a unit's cell, where confirm would select it
  ASSERT_EQ(UiFlags[0], -1);
  EXPECT_EQ(Menu()[5], "ターン終了");
  MenuCursor = 2;
  OpenMapMenuByKey();  // held: the open menu stays as it is
  EXPECT_EQ(MenuCursor, 2);
  Press(kCancel);
  Confirm();  // the unit's range is shown: the menu key leaves it alone
  ASSERT_EQ(ShowRange, -1);
  OpenMapMenuByKey();
  EXPECT_EQ(UiFlags[0], 0);
  EXPECT_EQ(ShowRange, -1);
}

TEST_F(ControllerTest, MapMenuWrapsBothWays) {
  CursorTo(3, 3);
  Confirm();
  Press(kUp);
  EXPECT_EQ(MenuCursor, 5);  // from the first row to "ターン終了"
  Press(kUp);
  EXPECT_EQ(MenuCursor, 4);  // "ヘルプ"
  Press(kDown);
  Press(kDown);
  EXPECT_EQ(MenuCursor, 0);
}

// "設 定" and "ヘルプ" of the map menu run the menu bar's settings and help commands: the settings
// dialog opens (and the map menu is closed behind it), the help document is shown.
TEST_F(ControllerTest, MapMenuSettingsAndHelpAreTheMenuBarsCommands) {
  CursorTo(3, 3);
  Confirm();
  Choose("設 定");
  EXPECT_EQ(headless::DialogsShown(), 1);
  EXPECT_EQ(headless::LastDialog().caption, "各種設定");
  EXPECT_EQ(UiFlags[UiMapMenu], 0);
  EXPECT_EQ(MenuCursor, 0);
  headless::PutFile("Help.html", {'<', 'p', '>'});
  Confirm();
  Choose("ヘルプ");
  EXPECT_EQ(headless::DocumentsOpened(), std::vector<std::string>{"Help.html"});
  EXPECT_EQ(UiFlags[UiMapMenu], 0);
}

TEST_F(ControllerTest, StatusDisplayShowsChapterAndTurnUntilTheNextPress) {
  Chapter = 2;
  Turn = 7;
  CursorTo(3, 3);
  Confirm();
  headless::ClearLogs();
  Confirm();  // "状 況"
  EXPECT_EQ(UiFlags[UiMapMenu], 0);
  const headless::TextEntry* chapter = FindText("2 章");
  ASSERT_NE(chapter, nullptr);
  EXPECT_EQ(chapter->surf, platform::Surf::Picture5);
  EXPECT_EQ(chapter->x, 5);
  EXPECT_EQ(chapter->y, 5);
  EXPECT_EQ(chapter->points, 14);
  const headless::TextEntry* turns = FindText(" 7");
  ASSERT_NE(turns, nullptr);
  EXPECT_EQ(turns->x, 80);
  EXPECT_EQ(turns->y, 25);
  EXPECT_TRUE(headless::Printed("ターン数"));
}

// With no unit left to act, the next-unit button opens the map menu with the cursor on a unit:
// the status chosen there keeps the window, the unit panel is not drawn over it.
TEST_F(ControllerTest, TheStatusIsNotCoveredByTheUnitPanel) {
  Unit(1, 5, 5).Acted = 1;
  CursorTo(5, 5);
  Press(kNext);
  ASSERT_EQ(UiFlags[UiMapMenu], -1);
  Press(kDown);  // from "ターン終了" round to "状 況"
  ASSERT_EQ(Menu()[MenuCursor], "状 況");
  Confirm();
  ASSERT_TRUE(headless::Printed("ターン数"));
  const size_t texts = headless::Texts().size();
  MainLoopPass();
  for (size_t i = texts; i < headless::Texts().size(); ++i)
    EXPECT_NE(headless::Texts()[i].surf, platform::Surf::Picture5) << headless::Texts()[i].text;
  // The next press gives the window back to the panel.
  Press(kCancel);
  MainLoopPass();
  EXPECT_TRUE(headless::Printed("移動力 5"));
}

TEST_F(ControllerTest, SelectingAUnitQuickSavesOnceAndShowsItsRange) {
  Unit(1, 5, 5);
  Unit(2, 8, 8);
  ASSERT_TRUE(platform::IsMenuEnabled(platform::Menu::Msave));
  CursorTo(5, 5);
  Confirm();
  EXPECT_EQ(ShowRange, -1);
  EXPECT_EQ(SelectedUnit, 1);
  EXPECT_TRUE(Reached(6, 5));
  EXPECT_FALSE(platform::IsMenuEnabled(platform::Menu::Msave));
  auto saves = [] {
    int n = 0;
    for (const std::string& f : headless::FilesWritten()) n += f == "data/save0.sav";
    return n;
  };
  EXPECT_EQ(saves(), 1);
  Press(kCancel);
  EXPECT_EQ(ShowRange, 0);
  CursorTo(8, 8);
  Confirm();
  EXPECT_EQ(saves(), 1);  // not again until the menu commands come back
}

TEST_F(ControllerTest, CancelDropsTheRangeAndTheNextConfirmOpensTheMapMenu) {
  Unit(1, 5, 5);
  CursorTo(5, 5);
  Confirm();
  Press(kRight);
  Press(kCancel);
  EXPECT_EQ(ShowRange, 0);
  EXPECT_EQ(SelectedUnit, 1);
  Confirm();
  EXPECT_EQ(UiFlags[UiMapMenu], -1);
  EXPECT_EQ(MapLayers[5][5][1], 1);  // the unit did not move
}

TEST_F(ControllerTest, AnEnemyShowsItsRangeButCannotBeMoved) {
  Unit(40, 5, 5, 2, 100, 3);
  CursorTo(5, 5);
  Confirm();
  EXPECT_EQ(ShowRange, 0);
  EXPECT_TRUE(Reached(7, 5));
  EXPECT_FALSE(Reached(9, 5));
  Press(kRight);
  Confirm();
  EXPECT_EQ(UiFlags[UiMapMenu], -1);
  EXPECT_EQ(MapLayers[5][5][1], 40);
}

TEST_F(ControllerTest, AnActedUnitCannotBeMoved) {
  Unit(1, 5, 5).Acted = 1;
  CursorTo(5, 5);
  Confirm();
  EXPECT_EQ(ShowRange, 0);
  Press(kRight);
  Confirm();
  EXPECT_EQ(UiFlags[UiMapMenu], -1);
}

TEST_F(ControllerTest, ConfirmingTheOwnCellOpensTheCommandMenuAndCancelPutsItBack) {
  Unit(1, 5, 5);
  Stay(1);
  EXPECT_EQ(UiFlags[UiCommandMenu], -1);
  EXPECT_EQ(PathX[PathStep], 5);
  EXPECT_EQ(MapLayers[5][5][1], 0);  // out of the layer while its menu is open
  Press(kCancel);
  EXPECT_EQ(UiFlags[UiCommandMenu], 0);
  EXPECT_EQ(MapLayers[5][5][1], 1);
  EXPECT_EQ(UnitTable[1].Acted, 0);
  CursorTo(5, 5);
  Confirm();
  EXPECT_EQ(ShowRange, -1);  // selectable again
}

TEST_F(ControllerTest, AWalkThenCancelUndoesTheWalk) {
  Unit(1, 5, 5);
  WalkTo(1, 7, 6);
  ASSERT_EQ(UiFlags[UiCommandMenu], -1);
  EXPECT_EQ(UnitTable[1].X, 5);
  Press(kCancel);
  EXPECT_EQ(MapLayers[5][5][1], 1);
  EXPECT_EQ(MapLayers[6][7][1], 0);
  EXPECT_FALSE(AnyUiFlag());
}

TEST_F(ControllerTest, WaitEndsTheActionOnTheNewCell) {
  Unit(1, 5, 5);
  WalkTo(1, 7, 6);
  Choose("待機");
  EXPECT_EQ(UnitTable[1].X, 7);
  EXPECT_EQ(UnitTable[1].Y, 6);
  EXPECT_EQ(MapLayers[6][7][1], 1);
  EXPECT_EQ(MapLayers[5][5][1], 0);
  EXPECT_EQ(UnitTable[1].Acted, 1);
  EXPECT_FALSE(AnyUiFlag());
  EXPECT_EQ(MenuCursor, 0);
}

TEST_F(ControllerTest, ConfirmOnACellTheUnitCannotTakeSaysSoUntilTheNextPress) {
  struct Case { int x, y; const char* what; };
  for (Case c : {Case{9, 5, "three steps beyond the range"}, Case{6, 5, "another unit's cell"}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    OptSound = 1;
    Unit(1, 5, 5, 1, 1, 2);
    Unit(2, 6, 5);
    CursorTo(5, 5);
    Confirm();
    CursorTo(c.x, c.y);
    headless::ClearLogs();
    Confirm();
    EXPECT_EQ(UiFlags[UiCommandMenu], 0);
    EXPECT_EQ(ShowRange, -1);
    EXPECT_EQ(MapLayers[5][5][1], 1);
    EXPECT_EQ(headless::Effects(), std::vector<std::string>{"wav/キャンセル.wav"});
    const headless::TextEntry* e = FindText("そこへは移動できません。");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->surf, platform::Surf::Picture5);
    // The next press clears the message window; the unit is still selected.
    platform::SetPixel(platform::Surf::Picture5, 100, 100, 0x123456);
    Press(kLeft);
    EXPECT_NE(platform::GetPixel(platform::Surf::Picture5, 100, 100), 0x123456u);
    EXPECT_EQ(ShowRange, -1);
  }
}

TEST_F(ControllerTest, RangeStickRefusesFourPressesAndLetsTheFifthThrough) {
  Unit(1, 5, 5, 1, 1, 1);
  CursorTo(5, 5);
  Confirm();
  Press(kRight);  // into the range
  EXPECT_EQ(CursorX(), 6);
  for (int i = 0; i < 4; ++i) {
    Press(kRight);
    EXPECT_EQ(CursorX(), 6) << i;
  }
  Press(kRight);
  EXPECT_EQ(CursorX(), 7);
  Press(kRight);
  EXPECT_EQ(CursorX(), 8);  // outside it moves freely
  Press(kCancel);
  Press(kRight);
  EXPECT_EQ(CursorX(), 9);  // no stick without a range
}

TEST_F(ControllerTest, RangeStickRestoresTheScroll) {
  Unit(1, 14, 5, 1, 1, 1);
  CursorTo(14, 5);  // view column 14: the next step right scrolls the map
  Confirm();
  Press(kRight);
  EXPECT_EQ(ScrollPx, 32);
  EXPECT_EQ(CursorX(), 15);
  Press(kRight);
  EXPECT_EQ(ScrollPx, 32);
  EXPECT_EQ(CursorX(), 15);
}

TEST_F(ControllerTest, CursorKeepsItsMarginWhileTheMapCanScroll) {
  struct Case { int16_t cx, cy, sx, sy; Button b; int16_t ecx, ecy, esx, esy; };
  const Case cases[] = {
      {128, 0, 64, 0, kLeft, 96, 0, 64, 0},     // moves to column 3
      {96, 0, 64, 0, kLeft, 96, 0, 32, 0},      // then the map scrolls
      {96, 0, 0, 0, kLeft, 64, 0, 0, 0},        // at the map's edge the cursor goes on
      {0, 0, 0, 0, kLeft, 0, 0, 0, 0},          // nothing at the view edge
      {448, 0, 0, 0, kRight, 448, 0, 32, 0},    // column 14 going right scrolls
      {448, 0, 960, 0, kRight, 480, 0, 960, 0},
      {544, 0, 960, 0, kRight, 544, 0, 960, 0},
      {0, 384, 0, 0, kDown, 0, 384, 0, 32},     // row 12 going down scrolls
      {0, 352, 0, 0, kDown, 0, 384, 0, 0},
      {0, 480, 0, 1024, kDown, 0, 480, 0, 1024},
      {0, 96, 0, 32, kUp, 0, 96, 0, 0},
      {0, 416, 0, 0, kLeft, 0, 416, 0, 0},
  };
  for (const Case& c : cases) {
    CursorPx = c.cx; CursorPy = c.cy; ScrollPx = c.sx; ScrollPy = c.sy;
    Press(c.b);
    EXPECT_EQ(CursorPx, c.ecx) << c.cx << "," << c.cy << " b" << c.b;
    EXPECT_EQ(CursorPy, c.ecy) << c.cx << "," << c.cy << " b" << c.b;
    EXPECT_EQ(ScrollPx, c.esx) << c.cx << "," << c.cy << " b" << c.b;
    EXPECT_EQ(ScrollPy, c.esy) << c.cx << "," << c.cy << " b" << c.b;
  }
}

TEST_F(ControllerTest, AccelerateWhileHeldInTheMapState) {
  Press(kAccel);
  EXPECT_EQ(FramePeriod, 25);
  Picture1_KeyUp(KeyBindings[kAccel]);
  EXPECT_EQ(FramePeriod, 100);
  CursorTo(3, 3);
  Confirm();
  Press(kAccel);
  EXPECT_EQ(FramePeriod, 100);  // no effect in a menu
}

TEST_F(ControllerTest, NextUnitVisitsReadyUnitsAndThenOffersTheTurnEnd) {
  Unit(3, 5, 5);
  Unit(7, 9, 9);
  Unit(8, 12, 12).Acted = 1;
  Unit(40, 6, 6, 2, 100);
  Press(kNext);
  EXPECT_EQ(CursorX(), 5);
  EXPECT_EQ(NextUnitStart, 4);
  Press(kNext);
  EXPECT_EQ(CursorX(), 9);
  Press(kNext);
  EXPECT_EQ(CursorX(), 5);  // round again
  UnitTable[3].Acted = 1;
  UnitTable[7].Acted = 1;
  Press(kNext);
  EXPECT_EQ(UiFlags[UiMapMenu], -1);
  EXPECT_EQ(MenuCursor, 5);
  EXPECT_EQ(Menu()[MenuCursor], "ターン終了");
  Press(kUp);
  EXPECT_EQ(Menu()[MenuCursor], "ヘルプ");
}

TEST_F(ControllerTest, NextUnitSearchStaysInsideTheTable) {
  Unit(101, 5, 5);
  NextUnitStart = 101;
  Press(kNext);
  EXPECT_EQ(NextUnitStart, 102);
  UnitTable[101].Acted = 1;
  Press(kNext);  // starts past the last unit: searches 1..101 only
  EXPECT_EQ(UiFlags[UiMapMenu], -1);
}

TEST_F(ControllerTest, MouseClicksAreFreshConfirmsAndRightClickCancelsOrJumps) {
  OptMouse = 1;
  Unit(1, 5, 5);
  Unit(2, 9, 9);
  MouseRefX = MouseRefY = 4 * 32;  // the pointer comes from the neighbouring cell: no press
  Picture1_MouseMove(0, 5 * 32 + 3, 5 * 32 + 3);
  EXPECT_EQ(CursorX(), 5);
  Picture1_MouseDown(1, 5 * 32 + 3, 5 * 32 + 3);
  EXPECT_EQ(ShowRange, -1);
  EXPECT_EQ(ConfirmLatch, 0);
  Picture1_MouseDown(1, 5 * 32 + 3, 5 * 32 + 3);  // the own cell
  EXPECT_EQ(UiFlags[UiCommandMenu], -1);
  Picture1_MouseDown(2, 0, 0);
  EXPECT_EQ(UiFlags[UiCommandMenu], 0);  // cancelled, the walk undone
  EXPECT_EQ(MapLayers[5][5][1], 1);
  NextUnitStart = 2;
  Picture1_MouseDown(2, 0, 0);
  EXPECT_EQ(CursorX(), 9);
  EXPECT_EQ(UiFlags[UiCommandMenu], 0);
  int left = 0, top = 0, px = 0, py = 0;
  platform::WindowPosition(left, top);
  headless::PointerPosition(px, py);
  EXPECT_EQ(px, left + CursorPx + 20);  // the pointer follows onto the unit
  EXPECT_EQ(py, top + CursorPy + 55);
}

TEST_F(ControllerTest, MouseIsIgnoredWithoutTheOption) {
  Unit(1, 5, 5);
  CursorTo(1, 1);
  Picture1_MouseMove(0, 5 * 32, 5 * 32);
  Picture1_MouseDown(1, 5 * 32, 5 * 32);
  EXPECT_EQ(CursorX(), 1);
  EXPECT_EQ(ShowRange, 0);
}

TEST_F(ControllerTest, MouseMovesFarEnoughPressADirection) {
  OptMouse = 1;
  Picture1_MouseMove(0, 10, 10);
  EXPECT_EQ(MouseRefX, 0);
  Picture1_MouseMove(0, 100, 20);  // three cells right: a right press
  EXPECT_EQ(CursorPx, 128);       // the cell under the pointer, then one step right
  EXPECT_EQ(MouseRefX, 128);
  Picture1_MouseMove(0, 140, 20);  // the neighbouring cell: no press
  EXPECT_EQ(CursorPx, 128);
}

TEST_F(ControllerTest, InputDuringTheEnemyPhaseIsDropped) {
  OptMouse = 1;
  Unit(1, 5, 5);
  EnemyPhase = -1;
  CursorTo(5, 5);
  Press(kConfirm);
  Picture1_MouseDown(1, 5 * 32, 5 * 32);
  EXPECT_EQ(ShowRange, 0);
  EXPECT_FALSE(AnyUiFlag());
}

TEST_F(ControllerTest, APressBringsTheMapControlsBackFromTheWholeMap) {
  platform::ShowControl(platform::Ctl::VScroll1, false);
  platform::ShowControl(platform::Ctl::Shape1, false);
  CursorTo(3, 3);
  Press(kLeft);
  EXPECT_TRUE(platform::IsControlVisible(platform::Ctl::VScroll1));
  EXPECT_TRUE(platform::IsControlVisible(platform::Ctl::Shape1));
  EXPECT_EQ(CursorX(), 2);
}

TEST_F(ControllerTest, UnboundKeysChangeNothingButClearTheWindow) {
  Unit(1, 5, 5);
  CursorTo(5, 5);
  platform::BoxFill(platform::Surf::Picture5, 0, 0, 20, 20, 0x123456);
  PanelDrawn = 1;
  ProcessButton(200);
  EXPECT_EQ(PanelDrawn, 0);
  EXPECT_NE(platform::GetPixel(platform::Surf::Picture5, 5, 5), 0x123456u);
  EXPECT_EQ(ShowRange, 0);
  EXPECT_EQ(CursorX(), 5);
}


TEST_F(ControllerTest, TheMouseDoesNotMoveTheCursorInATargetChoice) {
  OptMouse = 1;
  Unit(1, 5, 5);
  Unit(2, 7, 5);
  WalkTo(1, 6, 5);
  Choose("物交換");
  ASSERT_EQ(UiFlags[UiTradePartner], -1);
  MouseRefX = 7 * 32;
  MouseRefY = 5 * 32;
  Picture1_MouseMove(0, 7 * 32 + 5, 6 * 32 + 5);
  EXPECT_EQ(CursorX(), 7);
  EXPECT_EQ(CursorY(), 5);
}


TEST_F(ControllerTest, ButtonsAfterTheLeadersDefeatChangeNothing) {
  Unit(2, 5, 5);
  GameOver = 1;
  platform::ShowControl(platform::Ctl::VScroll1, false);  // the game-over screen hid the map controls
  CursorTo(5, 5);
  Press(kConfirm);
  Press(kRight);
  EXPECT_FALSE(platform::IsControlVisible(platform::Ctl::VScroll1));
  EXPECT_EQ(ShowRange, 0);
  EXPECT_EQ(CursorX(), 5);
}

}  // namespace
}  // namespace player_test
