// The menu bar's own handlers, reached as the platform delivers them: menu commands.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/state.h"
#include "data/gamedata.h"
#include "data/saves.h"
#include "display/artwork.h"
#include "display/layout.h"
#include "display/renderer.h"
#include "enemy/turnflow.h"
#include "game/events.h"
#include "support/game_fixture.h"
#include "ui/ui.h"

namespace {

using platform::Menu;

// Goes through DispatchEvent rather than calling a handler, so the tests cover the routing too.
// The handler has finished when this returns, and an exception such as ProgramEnded passes through
// to the caller.
void Command(Menu m) {
  platform::Event e{platform::EventKind::MenuCommand};
  e.menu = m;
  DispatchEvent(e);
}

class MenuBarTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test works on a chapter
    // without its item table.
    ASSERT_TRUE(OpenChapterWindow(1));
    SaveSlot = 2;
  }
};

TEST_F(MenuBarTest, QuitEndsAtOnceEvenDuringTheEnemyPhase) {
  EnemyPhase = -1;
  // The headless platform reports the end of the program as an exception, which lets the test go
  // on and look at what was written.
  EXPECT_THROW(Command(Menu::Mquit), headless::ProgramEnded);
  EXPECT_TRUE(headless::FilesWritten().empty()) << "nothing is saved";
}

TEST_F(MenuBarTest, HelpShowsTheDocumentInTheHelpWindowAndTheGameGoesOn) {
  Command(Menu::Mhelp);
  ASSERT_EQ(headless::DocumentsOpened(), std::vector<std::string>{"Help.html"});
  EXPECT_TRUE(headless::MessageBoxes().empty());
  // A missing document says so, and shows no window.
  headless::RemoveFile("Help.html");
  Command(Menu::Mhelp);
  EXPECT_EQ(headless::MessageBoxes(), std::vector<std::string>{"ヘルプの文書 Help.html が見つかりません。"});
  // The log still holds the first opening, so a size of 1 means that the second command added
  // none.
  EXPECT_EQ(headless::DocumentsOpened().size(), 1u);
}

TEST_F(MenuBarTest, VersionDialogStandsBesideTheMainWindowAndClosesWithItsButton) {
  bool wasOpen = false;
  // The callback has to be registered before the command, because the dialog is played and closed
  // inside that call. What it sees while the dialog is open is carried out in wasOpen.
  headless::OnNextDialog([&] {
    wasOpen = headless::DialogOpen();
    const platform::DialogForm& d = headless::LastDialog();
    for (int i = 0; i < d.count; ++i)
      if (d.items[i].kind == platform::DialogItemKind::Button) headless::ClickDialogItem(i);
  });
  Command(Menu::Mver);
  EXPECT_TRUE(wasOpen);
  EXPECT_FALSE(headless::DialogOpen());
  const platform::DialogForm& d = headless::LastDialog();
  EXPECT_EQ(d.caption, "バージョン情報");
  EXPECT_EQ(d.width, 265);
  EXPECT_EQ(d.height, 109);
  int left, top;
  // The expected place is worked out from the window's actual position, 30 to the right and 50
  // down, so the test does not depend on where the window stands.
  platform::WindowPosition(left, top);
  ASSERT_TRUE(d.placed);
  EXPECT_EQ(d.left, left + 30);
  EXPECT_EQ(d.top, top + 50);
  std::string texts;
  int buttons = 0, icons = 0;
  for (int i = 0; i < d.count; ++i) {
    // The bar after each caption lets the searches below pin the end of a text: "Tarvane|" is not
    // found in a caption that goes on after the name.
    texts += d.items[i].caption + "|";
    if (d.items[i].kind == platform::DialogItemKind::Button) {
      ++buttons;
      EXPECT_EQ(d.items[i].caption, "O K");
      EXPECT_TRUE(d.items[i].isDefault);
      EXPECT_TRUE(d.items[i].isCancel);
      EXPECT_EQ(d.items[i].x, 64);
      EXPECT_EQ(d.items[i].y, 80);
    }
    if (d.items[i].kind == platform::DialogItemKind::Icon) {
      ++icons;
      EXPECT_EQ(d.items[i].x, 16);
      EXPECT_EQ(d.items[i].y, 24);
    }
  }
  EXPECT_EQ(buttons, 1);
  EXPECT_EQ(icons, 1);
  EXPECT_NE(texts.find("Tarvane|"), std::string::npos);
  EXPECT_NE(texts.find("Version 1.32 (2000/6/08)|"), std::string::npos);
  // A second opening creates it afresh.
  Command(Menu::Mver);
  EXPECT_EQ(headless::DialogsShown(), 2);
}

// The nine turns played move into PastTurns, and Turn starts again at 1 for chapter 2.
TEST_F(MenuBarTest, ClearThisChapterLeadsIntoTheNextOne) {
  Turn = 9;
  Command(Menu::Mseiatu);
  EXPECT_EQ(Chapter, 2);
  EXPECT_EQ(Turn, 1);
  EXPECT_EQ(PastTurns, 9);
  EXPECT_TRUE(headless::Printed("1章　クリア"));
  EXPECT_TRUE(headless::Printed("２ 章 ラスター山脈"));
}

TEST_F(MenuBarTest, SaveForTestingWritesTheSlotWhileSavingIsDisabled) {
  // Only the ordinary save command is switched off; the testing command must write slot 2, chosen
  // in SetUp, all the same.
  platform::EnableMenu(Menu::Msave, false);
  Turn = 4;
  Command(Menu::Msave2);
  ASSERT_TRUE(headless::HasFile("data/save2.sav"));
  const std::vector<uint8_t> file = headless::GetFile("data/save2.sav");
  ASSERT_EQ(file.size(), 10555u);
  // The turn sits at this fixed offset, so a change in the layout of the fields before it shows up
  // here even if the file size stays equal.
  EXPECT_EQ(file[10469], 4);
}

TEST_F(MenuBarTest, EveryUnitMayActAgainAndTheTurnCountsOne) {
  for (int u = 1; u <= kUnitCount; ++u) UnitTable[u].Acted = 1;
  Turn = 6;
  // Disabled beforehand, so that finding it enabled afterwards proves the command did it.
  platform::EnableMenu(Menu::Msave, false);
  // The count keeps growing from the setup on, so only a comparison with its value before the
  // command shows a redraw.
  const int refreshes = headless::RefreshCount(platform::Surf::Picture1);
  Command(Menu::Mretry);
  for (int u = 1; u <= kUnitCount; ++u) EXPECT_EQ(UnitTable[u].Acted, 0) << "unit " << u;
  EXPECT_EQ(Turn, 7);
  EXPECT_TRUE(platform::IsMenuEnabled(Menu::Msave));
  EXPECT_GT(headless::RefreshCount(platform::Surf::Picture1), refreshes) << "the map is redrawn";
  EXPECT_FALSE(headless::Printed("ENEMY PHASE"));
}

// Past turn 100 the turn goes on counting, and a save of it loads; at its largest it stays.
TEST_F(MenuBarTest, ActingAgainPastTheLimitKeepsAGameThatSaves) {
  // 100 becomes 101 and 32766 becomes 32767, but 32767 stays, since one more would not fit in an
  // int16_t.
  for (int16_t turn : {int16_t(100), int16_t(INT16_MAX - 1), int16_t(INT16_MAX)}) {
    SCOPED_TRACE(turn);
    Turn = turn;
    Command(Menu::Mretry);
    EXPECT_EQ(Turn, turn == INT16_MAX ? INT16_MAX : turn + 1);
    // Clearing the log in each round makes sure the message found below comes from this save and
    // not from the previous turn value.
    headless::ClearLogs();
    Command(Menu::Msave2);
    EXPECT_TRUE(headless::Printed("SAVEしました。"));
    ASSERT_TRUE(ReadSaveFile());
    EXPECT_EQ(Turn, turn == INT16_MAX ? INT16_MAX : turn + 1);
  }
}

// Acting again takes turn 3 to 4, and ending the player's turn takes it to 5, the number the new
// phase announces.
TEST_F(MenuBarTest, AfterActingAgainTheNextPlayerPhaseIsTwoTurnsOn) {
  Turn = 3;
  OptQuickEnemy = 1;
  Command(Menu::Mretry);
  EndPlayerTurn();
  EXPECT_EQ(Turn, 5);
  EXPECT_TRUE(headless::Printed("ターン数　5"));
}

TEST_F(MenuBarTest, GameOverShowsTheScreenUntilF4) {
  // The key (115 is F4) is held down before the command, because the screen waits for it inside
  // the handler and nothing could press it later.
  headless::SetKeyDown(115, true);
  Command(Menu::Mgameo);
  EXPECT_TRUE(headless::Printed("F4=セーブから"));
  EXPECT_EQ(headless::MusicCommands().front(), "close");
}

// The total shown is 10 past turns plus the 7 of this chapter, 17. The clear message names chapter
// 5 although chapter 2 is in play, so it does not follow Chapter.
TEST_F(MenuBarTest, GameClearInChapterTwoEndsWithTheTurnsOfBothChapters) {
  Chapter = 2;
  PastTurns = 10;
  Turn = 7;
  EXPECT_THROW(Command(Menu::Mgamec), headless::ProgramEnded);
  EXPECT_TRUE(headless::Printed("5章　クリア"));
  EXPECT_FALSE(headless::Printed("2章　クリア"));
  EXPECT_TRUE(headless::Printed(" 17"));
  EXPECT_TRUE(headless::Printed("THE END"));
}

}  // namespace
