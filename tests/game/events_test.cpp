/*
 * Hands hand-built events to DispatchEvent and checks what they leave behind in the game's
 * globals, the menu check marks and the headless platform's logs. That state is shared by the
 * whole program, so the fixture resets it before each test. One test goes through the platform's
 * event queue instead, to show that a queued event waits for ProcessEvents.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "game/events.h"
#include "support/game_fixture.h"

namespace {

using platform::Event;
using platform::EventKind;
using platform::Menu;

Event MenuEvent(Menu m) {
  Event e{EventKind::MenuCommand};
  e.menu = m;
  return e;
}

class EventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAll(false);
    Chapter = 1;
  }
};

TEST_F(EventsTest, SaveNumberEntriesChooseTheirSlot) {
  const Menu entries[4] = {Menu::Msb1, Menu::Msb2, Menu::Msb3, Menu::Msb4};
  for (int n = 1; n <= 4; ++n) {
    DispatchEvent(MenuEvent(entries[n - 1]));
    EXPECT_EQ(SaveSlot, n);
    // Exactly one entry may be checked after each choice, so the mark of the slot chosen before
    // must have gone.
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(platform::IsMenuChecked(entries[k - 1]), k == n) << n << k;
  }
}

TEST_F(EventsTest, GameMenuCommandsRunTheirHandlers) {
  // A game as it stands at the start of chapter 1, which the save command can write.
  ResetAll(true);
  LoadChapterContent(1);
  Chapter = 1;
  Turn = 1;
  UseNewGameKeys();
  SaveSlot = 2;
  DispatchEvent(MenuEvent(Menu::Msave));
  EXPECT_EQ(headless::FilesWritten(), (std::vector<std::string>{"data/save2.sav"}));
  // Spoils the chapter in memory after the save, so that only a real read of slot 2 can bring back
  // 1.
  Chapter = 5;
  DispatchEvent(MenuEvent(Menu::Mload));
  EXPECT_EQ(Chapter, 1) << "the load command read the slot back";
  headless::RemoveFile("data/save2.sav");
  // Empties the logs so that the message found below can only come from the Mreturn command.
  headless::ClearLogs();
  DispatchEvent(MenuEvent(Menu::Mreturn));
  EXPECT_TRUE(headless::Printed("セーブファイルがありません")) << "no quick-save yet";
}

TEST_F(EventsTest, TopLevelItemsDoNothingOnTheirOwn) {
  SaveSlot = 1;
  for (Menu m : {Menu::Mgame, Menu::Msaveb, Menu::Mh, Menu::Md, Menu::Mview, Menu::Count}) DispatchEvent(MenuEvent(m));
  EXPECT_TRUE(headless::FilesWritten().empty());
  EXPECT_TRUE(headless::Texts().empty());
}

TEST_F(EventsTest, ClosingTheWindowEndsTheProgram) {
  EXPECT_THROW(DispatchEvent(Event{EventKind::Close}), headless::ProgramEnded);
}

TEST_F(EventsTest, EventsArriveOnlyWhileEventsAreProcessed) {
  headless::EventAt(0, MenuEvent(Menu::Msb3));
  EXPECT_EQ(SaveSlot, 0);
  platform::ProcessEvents();
  EXPECT_EQ(SaveSlot, 3);
}

TEST_F(EventsTest, KeyReleasesGoToTheMapView) {
  KeyBindings[6] = 65;
  // Stands for the state while the key is held; the release on the main window must raise it to
  // 100.
  FramePeriod = 25;
  Event up{EventKind::KeyUp};
  up.key = 65;  // Accelerate released
  up.ctl = platform::Ctl::TitleWindow;
  DispatchEvent(up);
  EXPECT_EQ(FramePeriod, 25) << "a release on the title window is not the map view's";
  up.ctl = platform::Ctl::MainWindow;
  DispatchEvent(up);
  EXPECT_EQ(FramePeriod, 100);
}

TEST_F(EventsTest, ScrollBarsMoveTheCamera) {
  Event e{EventKind::ScrollChange};
  e.ctl = platform::Ctl::HScroll1;
  e.value = 5;
  DispatchEvent(e);
  // One step of a bar is 32 pixels: 5 * 32 = 160 across, and 7 * 32 = 224 down.
  EXPECT_EQ(ScrollPx, 160);
  e.ctl = platform::Ctl::VScroll1;
  e.value = 7;
  DispatchEvent(e);
  EXPECT_EQ(ScrollPy, 224);
  EXPECT_EQ(ScrollPx, 160);
}

TEST_F(EventsTest, ClosingTheTitleWindowEndsTheProgramToo) {
  Event e{EventKind::Close};
  e.ctl = platform::Ctl::TitleWindow;
  EXPECT_THROW(DispatchEvent(e), headless::ProgramEnded);
}

}  // namespace
