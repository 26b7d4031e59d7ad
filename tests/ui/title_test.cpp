// The title window driven by scripted clicks and keys: new games on both difficulties, the slot
// list with its summaries and "消す", continuing, help and quit, and the hand-over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "chapter/saving.h"
#include "core/state.h"
#include "data/gamedata.h"
#include "display/artwork.h"
#include "display/layout.h"
#include "display/renderer.h"
#include "game/title.h"
#include "support/game_fixture.h"
#include "ui/ui.h"

namespace {

using platform::Ctl;
using platform::Event;
using platform::EventKind;
using platform::Surf;

// A test first queues its script, then calls TitleForm_Load(), which plays it on the virtual clock
// and leaves by throwing headless::ProgramEnded. Queued checks therefore run in the middle of that
// call, while the expectations after it read the game's globals and the headless logs as the end
// left them.
class TitleTest : public GameTest {
 public:
  // Public because Press(), a free function further down, has to shift its times by the same base.
  static int32_t Base() { return base_; }

 protected:
  // base_ is static and outlives the fixture object, so it is set back to 0 here; otherwise a test
  // without slots would queue its script relative to the start time of an earlier test.
  void SetUp() override {
    GameTest::SetUp();
    LoadArtwork();
    LayoutMainWindow();
    base_ = 0;
  }

  // Script times count from here (writing the slots of a test takes virtual time).
  static inline int32_t base_ = 0;
  // Call it after the last WriteSlot and before the first queued event, because each helper adds
  // base_ at the moment it queues. An event queued earlier would keep the old base.
  static void StartScriptNow() { base_ = headless::Now(); }

  // A label is a control of its own, so the click names the control and needs no coordinates. The
  // slot rows are drawn on the window itself and go through ClickWindow.
  static void ClickLabel(int32_t at, Ctl c) {
    Event e{EventKind::Click};
    e.ctl = c;
    headless::EventAt(base_ + at, e);
  }
  // The slot rows are 50 pixels apart: y 75 falls in row 1, 125 in row 2 and 175 in row 3. At x
  // 200 the row is chosen, at x 370 its "消す" is hit.
  static void ClickWindow(int32_t at, int x, int y) {
    Event e{EventKind::MouseDown};
    e.ctl = Ctl::TitleWindow;
    e.button = 1;
    e.x = x;
    e.y = y;
    headless::EventAt(base_ + at, e);
  }
  // vk is a virtual-key code: 112, 113 and 114 are F1, F2 and F3, which stand for slots 1, 2 and
  // 3.
  static void KeyOnTitle(int32_t at, int vk) {
    Event e{EventKind::KeyDown};
    e.ctl = Ctl::TitleWindow;
    e.key = vk;
    headless::EventAt(base_ + at, e);
  }
  // The function runs later, inside TitleForm_Load(). It may hold references to locals of the test
  // body, which is still on the stack then, but a failing ASSERT in it leaves just the function
  // and not the test.
  static void Check(int32_t at, std::function<void()> fn) { headless::CallAt(base_ + at, std::move(fn)); }
  // The main window is closed a while later: the game then ends, as it does on screen.
  static void CloseLater(int32_t at) { headless::EventAt(base_ + at, Event{EventKind::Close}); }

  // A save file of chapter `chapter`, turn `turn`, written by the game itself.
  static void WriteSlot(int slot, uint8_t chapter, int16_t turn, uint8_t easy) {
    // SaveGame() takes its target from the global SaveSlot, so that is borrowed and put back. A
    // test can then tell the slot chosen on the title from the slots it prepared.
    const uint8_t keepSlot = SaveSlot;
    // As the chapter starts: everybody off the map until the map places them.
    ASSERT_TRUE(LoadItemTable());
    // The difficulty reaches the save through this call alone; nothing else in the helper uses
    // easy.
    LoadRoster(easy);
    // Units are numbered from 1, hence the loop from 1 up to and including kUnitCount.
    for (int u = 1; u <= kUnitCount; ++u) UnitTable[u].X = UnitTable[u].Y = kOffMap;
    LoadMap(chapter);
    BuildMapGrid();
    Chapter = chapter;
    Turn = turn;
    // One turn for each chapter already passed: a save of chapter 3 gets 2, one of chapter 1 gets
    // 0.
    PastTurns = int16_t(chapter - 1);
    // The key bindings go into the file, and a slot whose bindings are all 0 is listed as
    // unreadable, so usable ones must be set before saving.
    UseNewGameKeys();
    SaveSlot = uint8_t(slot);
    OptMusic = 1;
    SaveGame();
    SaveSlot = keepSlot;
    PastTurns = 0;  // the title is shown only at the program's start, before any chapter was cleared
    // Without this the write of the slot itself would stand in FilesWritten(), and tests that
    // expect a slot not to be written again would fail.
    headless::ClearLogs();
  }

  // This is a log of what was drawn since the last ClearLogs(), not what is visible now. Texts
  // painted over or on a window hidden since are still in it.
  static std::vector<std::string> TitleTexts() { return headless::TextsOn(Surf::Title); }
  static bool OnTitle(const std::string& text) {
    for (const std::string& t : TitleTexts())
      if (t == text) return true;
    return false;
  }
  // Gives the last matching entry, so after a redraw the newest position counts, or nullptr if the
  // text was not drawn. The pointer leads into the log, so use it before more is drawn or the log
  // is cleared.
  static const headless::TextEntry* TitleText(const std::string& text) {
    const headless::TextEntry* found = nullptr;
    for (const headless::TextEntry& t : headless::Texts())
      if (t.surf == Surf::Title && t.text == text) found = &t;
    return found;
  }
};

// Three steps lead to a new game: the menu entry, a free slot, then the difficulty. SaveSlot is
// set by the second step, before the difficulty labels appear.
TEST_F(TitleTest, NewNormalGameReadsTheNormalRosterAndStartsChapterOne) {
  ClickLabel(100, Ctl::TitleLabel2_0);
  ClickWindow(200, 200, 75);  // slot 1 is free
  Check(250, [] {
    EXPECT_EQ(SaveSlot, 1);
    EXPECT_TRUE(platform::IsControlVisible(Ctl::TitleLabel3_0));
    EXPECT_TRUE(platform::IsControlVisible(Ctl::TitleLabel3_1));
  });
  ClickLabel(300, Ctl::TitleLabel3_1);
  CloseLater(5000);
  EXPECT_THROW(TitleForm_Load(), headless::ProgramEnded);
  EXPECT_EQ(EasyMode, 0);
  EXPECT_EQ(Chapter, 1);
  // The expected value comes from the roster file and not from a constant. Unit 1 is the first
  // record, so its byte 6 is byte 6 of the file.
  std::vector<uint8_t> roster = headless::GetFile("data/unit.uni");
  EXPECT_EQ(UnitTable[1].MaxHp, roster[6]) << "the NORMAL roster";
  EXPECT_TRUE(headless::HasFile("data/save1.sav")) << "the main window saved the new game";
  EXPECT_TRUE(headless::HasFile("data/save0.sav"));
  EXPECT_FALSE(platform::IsControlVisible(Ctl::TitleWindow));
  EXPECT_TRUE(headless::Printed("１ 章 ラルタ島の反乱軍"));
  EXPECT_TRUE(OnTitle("NOW LOADING"));
  EXPECT_TRUE(OnTitle("記録がありません"));
}

TEST_F(TitleTest, NewEasyGameReadsTheEasyRoster) {
  ClickLabel(100, Ctl::TitleLabel2_0);
  ClickWindow(200, 200, 175);  // slot 3
  ClickLabel(300, Ctl::TitleLabel3_0);
  CloseLater(5000);
  EXPECT_THROW(TitleForm_Load(), headless::ProgramEnded);
  EXPECT_EQ(EasyMode, 1);
  EXPECT_EQ(SaveSlot, 3);
  std::vector<uint8_t> easy = headless::GetFile("data/unit2.uni");
  // Unit 2 starts at byte 58, so a record takes 58 bytes and the file holds 5858 / 58 = 101 of
  // them. The size is asserted first because the memcmp below reads bytes 58 to 79.
  ASSERT_EQ(easy.size(), 5858u);
  // The stats of unit 2 (the bytes before its items) as the EASY roster has them.
  EXPECT_EQ(0, std::memcmp(&UnitTable[2], easy.data() + 58, 22));
  ASSERT_TRUE(headless::HasFile("data/save3.sav"));
  EXPECT_EQ(headless::GetFile("data/save3.sav")[10488], 1) << "EASY is saved";
}

TEST_F(TitleTest, ContinueListsOnlyExistingSlotsWithTheirSummaries) {
  WriteSlot(2, 3, 12, 1);
  WriteSlot(4, 1, 7, 0);
  StartScriptNow();
  ClickLabel(100, Ctl::TitleLabel2_1);
  ClickWindow(200, 200, 75);  // slot 1 has no file: nothing happens
  Check(300, [] {
    EXPECT_TRUE(platform::IsControlVisible(Ctl::TitleWindow));
    // "戻  る" is the last text the slot list draws. Had the click on the empty slot led to another
    // screen or a loading text, something else would be last.
    EXPECT_EQ(headless::TextsOn(Surf::Title).back(), "戻  る") << "still the slot list";
  });
  ClickWindow(400, 200, 125);  // slot 2
  CloseLater(5000);
  EXPECT_THROW(TitleForm_Load(), headless::ProgramEnded);

  // Positions follow the row: the name of row 2 is at y 115 and its summary 8 pixels higher at
  // 107. Row 4 lies two rows further down, so its difficulty letter is at 107 + 2 * 50 = 207.
  const headless::TextEntry* d2 = TitleText("データ２");
  ASSERT_NE(d2, nullptr);
  EXPECT_EQ(d2->x, 70);
  EXPECT_EQ(d2->y, 115);
  const headless::TextEntry* s2 = TitleText("3章　12ターン目");
  ASSERT_NE(s2, nullptr);
  EXPECT_EQ(s2->x, 170);
  EXPECT_EQ(s2->y, 107);
  EXPECT_EQ(s2->points, 12.0f);
  EXPECT_NE(TitleText("1章　7ターン目"), nullptr);
  EXPECT_EQ(TitleText("E")->y, 107);
  EXPECT_EQ(TitleText("N")->y, 207);
  EXPECT_NE(TitleText(platform::FileModifiedText("data/save2.sav")), nullptr);
  EXPECT_EQ(TitleText("データ１"), nullptr);
  EXPECT_EQ(TitleText("データ３"), nullptr);
  EXPECT_EQ(TitleText("消す"), nullptr) << "only a new game offers to overwrite";
  EXPECT_NE(TitleText("マウスで選んでクリックしてください。"), nullptr);
  // The game of slot 2 was read and goes on: chapter 3, turn 12, EASY, no new save.
  EXPECT_EQ(SaveSlot, 2);
  EXPECT_EQ(Chapter, 3);
  EXPECT_EQ(Turn, 12);
  EXPECT_EQ(EasyMode, 1);
  // Continuing must read the slot and leave it alone. The write made by WriteSlot does not count
  // here, as it cleared the logs afterwards.
  for (const std::string& f : headless::FilesWritten()) EXPECT_NE(f, "data/save2.sav");
  const auto& music = headless::MusicCommands();
  EXPECT_NE(std::find(music.begin(), music.end(), "open BGM3.mid"), music.end());
}

TEST_F(TitleTest, WithEverySlotUsedANewGameMarksOneWithErase) {
  // Slot n gets chapter n and turn n + 10, so the four files differ and slot 2 can be told from a
  // new game by its chapter.
  for (int n = 1; n <= 4; ++n) WriteSlot(n, uint8_t(n), int16_t(n + 10), 0);
  StartScriptNow();
  const std::vector<uint8_t> old2 = headless::GetFile("data/save2.sav");
  ClickLabel(100, Ctl::TitleLabel2_0);
  ClickWindow(200, 200, 75);  // slot 1 is used: nothing happens
  Check(250, [] {
    EXPECT_FALSE(platform::IsControlVisible(Ctl::TitleLabel3_0));
    int erase = 0;
    // The comparison adds 1 for a match and 0 otherwise, which counts the "消す" texts, one for each
    // used row.
    for (const std::string& t : headless::TextsOn(Surf::Title)) erase += t == "消す";
    EXPECT_EQ(erase, 4);
    // Each inside its box (356..385 by y0..y0 + 20).
    for (const headless::TextEntry& e : headless::Texts()) {
      if (e.text != "消す") continue;
      const int width = platform::TextWidth(e.text, e.face, e.points, e.bold, e.italic);
      const int h = platform::LineHeight(e.points);
      EXPECT_GE(e.x, 356);
      EXPECT_LE(e.x + width, 386);
      // The box of row n starts at y0 = 15 + 50 * n, so (y - 15) % 50 is the distance of the text
      // from the top of its box. At y 118 in row 2 that is 103 % 50 = 3, which leaves room for a
      // line height of 18 within the 21 pixels.
      EXPECT_GE((e.y - 15) % 50, 0);
      EXPECT_LE((e.y - 15) % 50 + h, 21) << "at " << e.y;
    }
    // Empties the log so that the counts at 350 see just the list drawn again after "消す", and not
    // the first drawing with its four names.
    headless::ClearLogs();
  });
  ClickWindow(300, 370, 120);  // "消す" of row 2 (y0 = 115)
  // "消す" changes the list and not the disk: row 2 reads free while its file stays byte for byte
  // the same. The file is replaced later, when the new game is saved.
  Check(350, [&] {
    EXPECT_TRUE(headless::HasFile("data/save2.sav")) << "the file is not deleted";
    EXPECT_EQ(headless::GetFile("data/save2.sav"), old2);
    std::vector<std::string> t = headless::TextsOn(Surf::Title);
    EXPECT_EQ(std::count(t.begin(), t.end(), "記録がありません"), 1);
    EXPECT_EQ(std::count(t.begin(), t.end(), "データ２"), 0);
    EXPECT_EQ(std::count(t.begin(), t.end(), "データ１"), 1);
    EXPECT_EQ(std::count(t.begin(), t.end(), "データ３"), 1);
    EXPECT_EQ(std::count(t.begin(), t.end(), "データ４"), 1);
    EXPECT_EQ(std::count(t.begin(), t.end(), "消す"), 3);
  });
  ClickWindow(400, 200, 125);  // row 2 now reads free
  ClickLabel(500, Ctl::TitleLabel3_1);
  CloseLater(5000);
  EXPECT_THROW(TitleForm_Load(), headless::ProgramEnded);
  EXPECT_EQ(SaveSlot, 2);
  EXPECT_EQ(Chapter, 1) << "a new game starts on chapter 1 whatever the summaries read";
  EXPECT_EQ(Turn, 1);
  // Byte 10468 of a save holds the chapter. Slot 2 was prepared with chapter 2, so a 1 here can
  // come only from the new game.
  EXPECT_EQ(headless::GetFile("data/save2.sav")[10468], 1) << "overwritten by the new game";
}

TEST_F(TitleTest, FunctionKeysContinueAtOnceUntilASlotWasMarked) {
  WriteSlot(3, 4, 20, 0);
  StartScriptNow();
  // The key for the missing slot comes first to show that it is ignored and leaves the title able
  // to take the next one.
  KeyOnTitle(100, 113);  // F2: slot 2 has no file
  KeyOnTitle(150, 114);  // F3: slot 3
  // The release is scripted as well, since a key down by itself would leave F3 held while the main
  // loop polls it.
  Event up{EventKind::KeyUp};
  up.ctl = Ctl::TitleWindow;
  up.key = 114;
  headless::EventAt(base_ + 300, up);
  Check(1000, [] { EXPECT_FALSE(platform::IsControlVisible(Ctl::TitleWindow)) << "the main window took over"; });
  CloseLater(5000);
  EXPECT_THROW(TitleForm_Load(), headless::ProgramEnded);
  EXPECT_EQ(SaveSlot, 3);
  EXPECT_EQ(Chapter, 4);
  EXPECT_EQ(Turn, 20);
}

TEST_F(TitleTest, AfterEraseAndBackTheFunctionKeysNoLongerContinue) {
  // With a file in each of the four slots, F1 would normally continue slot 1. The refusal below
  // can thus come only from the row marked by "消す", not from a missing file.
  for (int n = 1; n <= 4; ++n) WriteSlot(n, 2, 5, 0);
  StartScriptNow();
  ClickLabel(100, Ctl::TitleLabel2_0);
  ClickWindow(200, 370, 70);   // "消す" of row 1
  ClickWindow(300, 190, 270);  // "戻  る": the window loads again
  Check(400, [] {
    EXPECT_TRUE(platform::IsControlVisible(Ctl::TitleLabel2_0)) << "the title menu is back";
    EXPECT_EQ(NewGameMode, 0);
  });
  KeyOnTitle(500, 112);  // F1: refused
  Check(600, [] { EXPECT_TRUE(platform::IsControlVisible(Ctl::TitleLabel2_0)); });
  ClickLabel(700, Ctl::TitleLabel2_3);  // "終了"
  EXPECT_THROW(TitleForm_Load(), headless::ProgramEnded);
  EXPECT_FALSE(platform::IsControlVisible(Ctl::MainWindow) && headless::Printed("NOW LOADING"));
  // The main window writes data/save0.sav when a game starts, so its absence shows that F1 did not
  // start one.
  EXPECT_EQ(std::count(headless::FilesWritten().begin(), headless::FilesWritten().end(), "data/save0.sav"), 0);
}

TEST_F(TitleTest, HelpOpensTheDocumentAndQuitEnds) {
  ClickLabel(100, Ctl::TitleLabel2_2);
  Check(200, [] {
    // ASSERT and not EXPECT, because the next line reads element 0 and must not run on an empty
    // list.
    ASSERT_EQ(headless::DocumentsOpened().size(), 1u);
    EXPECT_EQ(headless::DocumentsOpened()[0], "Help.html");
    EXPECT_TRUE(platform::IsControlVisible(Ctl::TitleWindow)) << "the title stays";
  });
  ClickLabel(300, Ctl::TitleLabel2_3);
  EXPECT_THROW(TitleForm_Load(), headless::ProgramEnded);
  // Quit was the last event queued, so an empty script shows that the title stayed open through
  // both clicks and was ended by the second one.
  EXPECT_EQ(headless::PendingScript(), 0u);
  EXPECT_TRUE(headless::FilesWritten().empty());
}

// No event is queued: the missing file has to end the program by itself, after the message that
// names it.
TEST_F(TitleTest, MissingItemDataShowsTheMessageAndEnds) {
  headless::RemoveFile("data/item.ite");
  EXPECT_THROW(TitleForm_Load(), headless::ProgramEnded);
  EXPECT_EQ(headless::MessageBoxes(), (std::vector<std::string>{"データファイルがありません\ndata/item.ite"}));
}

TEST_F(TitleTest, HoverLiftsAndGreysALabelAndTheWindowPutsItBack) {
  Event over{EventKind::MouseMove};
  over.ctl = Ctl::TitleLabel2_3;
  headless::EventAt(100, over);
  Check(150, [] {
    int l, t, w, h;
    headless::ControlRect(Ctl::TitleLabel2_3, l, t, w, h);
    // The label rests at 264 and is lifted by 3 pixels while the pointer is on it.
    EXPECT_EQ(t, 261);
    EXPECT_EQ(headless::LabelColor(Ctl::TitleLabel2_3), platform::Rgb(128, 128, 128));
  });
  // A move reported by the window itself means that the pointer has left the labels. That is what
  // puts the label back to its place and to black.
  Event away{EventKind::MouseMove};
  away.ctl = Ctl::TitleWindow;
  away.x = 10;
  away.y = 10;
  headless::EventAt(200, away);
  Check(250, [] {
    int l, t, w, h;
    headless::ControlRect(Ctl::TitleLabel2_3, l, t, w, h);
    EXPECT_EQ(t, 264);
    EXPECT_EQ(headless::LabelColor(Ctl::TitleLabel2_3), 0u);
  });
  ClickLabel(300, Ctl::TitleLabel2_3);
  EXPECT_THROW(TitleForm_Load(), headless::ProgramEnded);
}

TEST_F(TitleTest, FadeInGoesThroughTheFiveMasksToTheTitlePicture) {
  ClickLabel(100, Ctl::TitleLabel2_3);
  std::vector<uint32_t> corner;
  // Samples one pixel at each refresh of the title surface, so the vector records how that spot
  // changes during the fade.
  headless::OnRefresh([&](Surf s) {
    if (s == Surf::Title) corner.push_back(platform::GetPixel(Surf::Title, 100, 100));
  });
  EXPECT_THROW(TitleForm_Load(), headless::ProgramEnded);
  // The hook refers to the local vector, so it is taken out before the test returns and the vector
  // is gone.
  headless::OnRefresh({});
  ASSERT_GE(corner.size(), 10u);
  EXPECT_EQ(corner[0], 0u) << "black at first, masked";
  // The finished picture: the yellow box behind the title label, inside the borders.
  EXPECT_EQ(platform::GetPixel(Surf::Title, 100, 100), platform::Rgb(255, 255, 50));
  EXPECT_EQ(platform::GetPixel(Surf::Title, 1, 150), platform::Rgb(150, 70, 10));
  EXPECT_EQ(platform::GetPixel(Surf::Title, 200, 20), platform::Rgb(255, 240, 14)) << "band i = 2";
}

// A damaged slot is listed as unreadable; choosing it, by a click or its function key, says
// why and starts nothing.
TEST_F(TitleTest, AnUnreadableSlotIsListedAsSuchAndChoosingItSaysWhy) {
  // This file fails on its size, the one made from slot 2 below has the right size and fails on
  // its contents, so both kinds of damage are covered.
  headless::PutFile("data/save1.sav", std::vector<uint8_t>(100, 0));  // cut off
  WriteSlot(2, 2, 5, 0);
  std::vector<uint8_t> dead = headless::GetFile("data/save2.sav");
  // Bytes 10471 to 10478 hold the eight key bindings. The rest is a good save of chapter 2, which
  // leaves the bindings as the sole reason to refuse it.
  for (int i = 0; i < 8; ++i) dead[10471 + i] = 0;  // every key binding 0: a dead keyboard
  headless::PutFile("data/save3.sav", dead);
  StartScriptNow();
  KeyOnTitle(50, 114);  // F3: slot 3
  Check(80, [] {
    EXPECT_TRUE(platform::IsControlVisible(Ctl::TitleLabel2_0)) << "still at the title menu";
    EXPECT_FALSE(headless::Printed("NOW LOADING"));
  });
  ClickLabel(100, Ctl::TitleLabel2_1);
  ClickWindow(200, 200, 75);  // slot 1
  Check(1000, [] {
    EXPECT_EQ(headless::TextsOn(Surf::Title).back(), "戻  る") << "still the slot list";
    EXPECT_FALSE(headless::Printed("NOW LOADING"));
  });
  ClickWindow(1100, 200, 125);  // slot 2 is whole and loads
  CloseLater(5000);
  EXPECT_THROW(TitleForm_Load(), headless::ProgramEnded);
  // The order is that of the script: F3 at 50 reports slot 3 before the click at 200 reports slot
  // 1. Comparing the whole list also shows that slot 2 loaded without a message.
  EXPECT_EQ(headless::MessageBoxes(),
            (std::vector<std::string>{"データ３は読めません。\nキー設定が正しくありません (使えないキーか、同じキー)",
                                      "データ１は読めません。\n大きさが100バイトで、10555バイトではありません"}));
  int unreadable = 0;
  for (const std::string& t : TitleTexts()) unreadable += t == "読めない記録です";
  EXPECT_EQ(unreadable, 2);
  EXPECT_TRUE(OnTitle("2章　5ターン目"));
  // The cut-off file consists of zeros. A summary made from it anyway would read as chapter 0.
  for (const std::string& t : TitleTexts()) EXPECT_EQ(t.find("0章"), std::string::npos) << t;
  EXPECT_EQ(SaveSlot, 2);
  EXPECT_EQ(Chapter, 2);
  EXPECT_EQ(Turn, 5);
}

}  // namespace

namespace {

TEST_F(TitleTest, FromTheTitleIntoChapterTwoThroughTheMainLoop) {
  ClickLabel(100, Ctl::TitleLabel2_0);
  ClickWindow(200, 200, 75);
  ClickLabel(300, Ctl::TitleLabel3_1);
  // Queued for a time when the main window has taken over; by then the title has been left through
  // the three clicks above.
  Event clear{EventKind::MenuCommand};
  clear.menu = platform::Menu::Mseiatu;
  headless::EventAt(4000, clear);  // the debug command, as F6 gives it in the main loop
  CloseLater(30000);
  EXPECT_THROW(TitleForm_Load(), headless::ProgramEnded);
  EXPECT_EQ(Chapter, 2);
  EXPECT_EQ(Turn, 1);
  // After a chapter is cleared the two files differ: the quick-save has moved on to chapter 2,
  // while slot 1 keeps the state saved at the start of chapter 1.
  EXPECT_EQ(headless::GetFile("data/save0.sav")[10468], 2) << "the quick-save holds chapter 2";
  EXPECT_EQ(headless::GetFile("data/save1.sav")[10468], 1) << "the slot still holds the start";
  const auto& music = headless::MusicCommands();
  EXPECT_NE(std::find(music.begin(), music.end(), "open BGM2.mid"), music.end());
  EXPECT_EQ(std::count(music.begin(), music.end(), "play"), 2) << "the loop started both pieces";
}

}  // namespace

namespace {

TEST_F(TitleTest, ContinuingWithF3DoesNotStepBackIntoTheQuickSave) {
  // Chapter 2, turn 9 differs from slot 3 in both values, so a step back into the quick-save would
  // show in Chapter and Turn below.
  WriteSlot(0, 2, 9, 0);   // the quick-save of some other game
  WriteSlot(3, 4, 20, 0);
  StartScriptNow();
  KeyOnTitle(100, 114);  // F3 continues slot 3; the main loop also polls F3 as "step back"
  Event up{EventKind::KeyUp};
  up.ctl = Ctl::TitleWindow;
  up.key = 114;
  // F3 stays down for 300 ms, from 100 to 400, to give the main loop the chance to find the key
  // still held from the title.
  headless::EventAt(base_ + 400, up);
  CloseLater(5000);
  EXPECT_THROW(TitleForm_Load(), headless::ProgramEnded);
  EXPECT_EQ(SaveSlot, 3);
  EXPECT_EQ(Chapter, 4);
  EXPECT_EQ(Turn, 20);
  // The title prints its own "NOW LOADING" on Surf::Title. One on Picture1 would mean a second
  // load, started from the main window.
  const std::vector<std::string> view = headless::TextsOn(Surf::Picture1);
  EXPECT_EQ(std::count(view.begin(), view.end(), "NOW LOADING"), 0) << "no load ran in the main window";
}

}  // namespace

// ---- The title chosen with the game's buttons (the keys of a new game; a pad presses them) --

namespace {

// Virtual-key codes: the arrows Left, Up and Down, then X to confirm and Z to cancel.
constexpr int kLeftKey = 37, kUpKey = 38, kDownKey = 40, kConfirmKey = 88, kCancelKey = 90;
constexpr uint32_t kMarkRed = platform::Rgb(210, 30, 30);

// A button pressed for 40 ms.
void Press(int32_t at, int vk) { headless::TapAt(TitleTest::Base() + at, vk, 40); }

int LabelTop(Ctl c) {
  int l, t, w, h;
  headless::ControlRect(c, l, t, w, h);
  return t;
}
// Position and colour must both match: an entry resting at 152 counts as lifted at 149 and in
// grey.
bool Lifted(Ctl c, int restingTop) {
  return LabelTop(c) == restingTop - 3 && headless::LabelColor(c) == platform::Rgb(128, 128, 128);
}
// Not the opposite of Lifted(): a label that was moved back but kept its grey is neither, so tests
// check the one they mean.
bool AtRest(Ctl c, int restingTop) { return LabelTop(c) == restingTop && headless::LabelColor(c) == 0u; }
// The slot list's red frame inside row 1..4, or around "戻  る" (row 5).
bool SlotMarked(int row) {
  // One pixel on the frame is enough to tell. For rows 1 to 4 it lies at y = 50 * row + 5, so 55
  // for row 1 and 205 for row 4; "戻  る" has a spot of its own.
  return row == 5 ? platform::GetPixel(Surf::Title, 195, 256) == kMarkRed
                  : platform::GetPixel(Surf::Title, 200, 50 * row + 5) == kMarkRed;
}
// Used next to SlotMarked() to show that the mark moved and did not leave a second frame behind.
int MarkedRows() {
  int n = 0;
  for (int row = 1; row <= 5; ++row) n += SlotMarked(row);
  return n;
}

TEST_F(TitleTest, ButtonsStartANewGameThroughTheSlotListAndTheDifficulty) {
  WriteSlot(1, 2, 5, 0);
  StartScriptNow();
  Check(50, [] {
    EXPECT_TRUE(AtRest(Ctl::TitleLabel2_0, 152)) << "nothing is marked before a button is used";
  });
  Press(100, kDownKey);  // the first press only marks the first entry
  Check(200, [] {
    EXPECT_TRUE(Lifted(Ctl::TitleLabel2_0, 152));
    EXPECT_TRUE(platform::IsControlVisible(Ctl::TitleLabel2_0)) << "nothing was taken";
  });
  Press(300, kConfirmKey);  // "最初から"
  Check(400, [] {
    EXPECT_EQ(NewGameMode, 1);
    EXPECT_TRUE(SlotMarked(1)) << "a screen reached by the buttons opens with its first row marked";
    EXPECT_EQ(MarkedRows(), 1);
  });
  Press(500, kDownKey);
  Check(600, [] {
    EXPECT_TRUE(SlotMarked(2));
    EXPECT_EQ(MarkedRows(), 1);
  });
  Press(700, kConfirmKey);  // slot 2 is free: the difficulty, EASY marked
  Check(800, [] {
    EXPECT_EQ(SaveSlot, 2);
    EXPECT_TRUE(platform::IsControlVisible(Ctl::TitleLabel3_0));
    // The difficulty labels rest at 104 and 152. EASY is lifted without a press of its own because
    // this screen was reached by the buttons.
    EXPECT_TRUE(Lifted(Ctl::TitleLabel3_0, 104));
    EXPECT_TRUE(AtRest(Ctl::TitleLabel3_1, 152));
  });
  Press(900, kDownKey);
  Check(1000, [] {
    EXPECT_TRUE(AtRest(Ctl::TitleLabel3_0, 104));
    EXPECT_TRUE(Lifted(Ctl::TitleLabel3_1, 152));
  });
  Press(1100, kConfirmKey);  // NORMAL
  CloseLater(5000);
  EXPECT_THROW(TitleForm_Load(), headless::ProgramEnded);
  EXPECT_EQ(SaveSlot, 2);
  EXPECT_EQ(EasyMode, 0);
  EXPECT_EQ(Chapter, 1);
  EXPECT_EQ(Turn, 1);
  EXPECT_TRUE(headless::Printed("１ 章 ラルタ島の反乱軍"));
  EXPECT_EQ(headless::GetFile("data/save2.sav")[10468], 1) << "the new game was saved in slot 2";
  // Slot 1 was prepared with chapter 2. A new game saved there by mistake would have put a 1 in
  // this byte.
  EXPECT_EQ(headless::GetFile("data/save1.sav")[10468], 2) << "slot 1 untouched";
}

TEST_F(TitleTest, ButtonsContinueASlotGoingOnlyThroughSlotsThatExist) {
  // With files in slots 2 and 4 the marks go 2, 4, "戻  る" and back to 2, skipping the rows that
  // cannot be continued.
  WriteSlot(2, 3, 12, 1);
  WriteSlot(4, 5, 7, 0);
  StartScriptNow();
  Press(100, kDownKey);  // marks "最初から"
  Press(200, kDownKey);  // "続きから"
  Check(300, [] {
    EXPECT_TRUE(AtRest(Ctl::TitleLabel2_0, 152));
    EXPECT_TRUE(Lifted(Ctl::TitleLabel2_1, 200));
  });
  Press(400, kConfirmKey);
  Check(500, [] {
    EXPECT_TRUE(SlotMarked(2)) << "slot 1 has no file and is passed over";
    EXPECT_EQ(MarkedRows(), 1);
  });
  Press(600, kDownKey);
  Check(700, [] { EXPECT_TRUE(SlotMarked(4)); });
  Press(800, kDownKey);
  Check(900, [] { EXPECT_TRUE(SlotMarked(5)) << "then 戻  る"; });
  Press(1000, kDownKey);
  Check(1100, [] { EXPECT_TRUE(SlotMarked(2)) << "and round again"; });
  Press(1200, kUpKey);
  Check(1300, [] { EXPECT_TRUE(SlotMarked(5)); });
  // Left steps backwards like Up: from "戻  る", row 5, to row 4, which the confirm then takes.
  Press(1400, kLeftKey);
  Press(1500, kConfirmKey);  // slot 4
  CloseLater(5000);
  EXPECT_THROW(TitleForm_Load(), headless::ProgramEnded);
  EXPECT_EQ(SaveSlot, 4);
  EXPECT_EQ(Chapter, 5);
  EXPECT_EQ(Turn, 7);
  EXPECT_EQ(EasyMode, 0);
  for (const std::string& f : headless::FilesWritten()) EXPECT_NE(f, "data/save4.sav");
}

TEST_F(TitleTest, CancelGoesBackToTheFourEntriesFromTheSlotListAndTheDifficulty) {
  StartScriptNow();
  Press(100, kCancelKey);  // on the four entries: nothing to go back from
  Check(200, [] {
    EXPECT_TRUE(platform::IsControlVisible(Ctl::TitleLabel2_0));
    EXPECT_TRUE(AtRest(Ctl::TitleLabel2_0, 152));
  });
  Press(300, kConfirmKey);  // marks "最初から"
  Press(400, kConfirmKey);  // takes it
  Press(500, kCancelKey);
  Check(600, [] {
    EXPECT_EQ(NewGameMode, 0);
    EXPECT_TRUE(platform::IsControlVisible(Ctl::TitleLabel2_0)) << "the four entries again";
    EXPECT_TRUE(AtRest(Ctl::TitleLabel2_0, 152)) << "unmarked, as the window opens";
  });
  // Cancelling has removed the mark, so this press again just marks the first entry. Two confirms
  // then lead through the menu and slot 1.
  Press(700, kDownKey);
  Press(800, kConfirmKey);
  Press(900, kConfirmKey);  // free slot 1: the difficulty
  Check(1000, [] { EXPECT_TRUE(Lifted(Ctl::TitleLabel3_0, 104)); });
  Press(1100, kCancelKey);
  Check(1200, [] {
    EXPECT_EQ(NewGameMode, 0);
    EXPECT_FALSE(platform::IsControlVisible(Ctl::TitleLabel3_0));
    EXPECT_TRUE(AtRest(Ctl::TitleLabel3_0, 104)) << "put back for the next time it is shown";
    EXPECT_TRUE(platform::IsControlVisible(Ctl::TitleLabel2_0));
  });
  // With nothing marked, Up marks the first entry as Down does, and does not go straight to the
  // last.
  Press(1300, kUpKey);  // marks the first entry
  Press(1400, kUpKey);  // and round to "終了"
  Check(1500, [] { EXPECT_TRUE(Lifted(Ctl::TitleLabel2_3, 264)); });
  Press(1600, kConfirmKey);
  CloseLater(5000);  // only if the buttons went wrong
  EXPECT_THROW(TitleForm_Load(), headless::ProgramEnded);
  // The fallback close at 5000 throws the same ProgramEnded, so the clock has to tell which of the
  // two ended the program.
  EXPECT_LT(headless::Now(), Base() + 5000) << "ended by 終了";
  EXPECT_FALSE(headless::Printed("NOW LOADING"));
  EXPECT_TRUE(headless::FilesWritten().empty());
}

TEST_F(TitleTest, ButtonsFreeAUsedSlotOfANewGameAndTakeItWithTheNextConfirm) {
  for (int n = 1; n <= 4; ++n) WriteSlot(n, uint8_t(n), int16_t(n + 10), 0);
  StartScriptNow();
  Press(100, kDownKey);
  Press(200, kConfirmKey);  // "最初から"
  Press(300, kDownKey);     // row 2
  // Clears the log before the confirm at 400, so that the counts at 500 cover just the list drawn
  // again.
  Check(350, [] { headless::ClearLogs(); });
  Press(400, kConfirmKey);  // freed, as by "消す"
  Check(500, [] {
    const std::vector<std::string> t = headless::TextsOn(Surf::Title);
    EXPECT_EQ(std::count(t.begin(), t.end(), "記録がありません"), 1);
    EXPECT_EQ(std::count(t.begin(), t.end(), "データ２"), 0);
    EXPECT_EQ(std::count(t.begin(), t.end(), "データ３"), 1);
    EXPECT_TRUE(SlotMarked(2)) << "still marked on the list drawn again";
    EXPECT_FALSE(platform::IsControlVisible(Ctl::TitleLabel3_0)) << "not taken yet";
    EXPECT_TRUE(headless::HasFile("data/save2.sav"));
  });
  // The same button on the same row now takes the slot, as the row reads free. The press after it
  // accepts EASY, which is marked when the difficulty opens.
  Press(600, kConfirmKey);
  Press(700, kConfirmKey);  // EASY
  CloseLater(5000);
  EXPECT_THROW(TitleForm_Load(), headless::ProgramEnded);
  EXPECT_EQ(SaveSlot, 2);
  EXPECT_EQ(EasyMode, 1);
  EXPECT_EQ(headless::GetFile("data/save2.sav")[10468], 1) << "overwritten by the new game";
}

TEST_F(TitleTest, TheButtonsMoveOnFromTheEntryThePointerLiftedAndAHeldOneDoesNotRepeat) {
  Event over{EventKind::MouseMove};
  over.ctl = Ctl::TitleLabel2_1;
  headless::EventAt(100, over);
  headless::KeyDownAt(200, kDownKey);
  headless::KeyUpAt(1500, kDownKey);  // held for more than a second
  // Looks every 50 ms, 28 times from 250 to 1600, and so also just after the release at 1500. A
  // repeat at any of these moments would have moved the mark on to the next entry. The time is
  // captured by value, since the loop is over when the checks run.
  for (int32_t at = 250; at <= 1600; at += 50)
    Check(at, [at] {
      EXPECT_TRUE(AtRest(Ctl::TitleLabel2_1, 200)) << at;
      EXPECT_TRUE(Lifted(Ctl::TitleLabel2_2, 248)) << "one step from the entry under the pointer, at " << at;
      EXPECT_TRUE(AtRest(Ctl::TitleLabel2_3, 264)) << at;
    });
  Event away{EventKind::MouseMove};
  away.ctl = Ctl::TitleWindow;
  headless::EventAt(1700, away);  // the pointer leaves the entries: nothing is marked
  Press(1800, kConfirmKey);       // so this only marks the first entry again
  Check(1900, [] {
    EXPECT_TRUE(Lifted(Ctl::TitleLabel2_0, 152));
    EXPECT_TRUE(AtRest(Ctl::TitleLabel2_2, 248));
    // Help was the entry marked last. Had its mark survived the pointer leaving, the confirm at
    // 1800 would have opened the document.
    EXPECT_TRUE(headless::DocumentsOpened().empty());
  });
  ClickLabel(2000, Ctl::TitleLabel2_3);
  CloseLater(5000);
  EXPECT_THROW(TitleForm_Load(), headless::ProgramEnded);
}

TEST_F(TitleTest, WithoutButtonsTheSlotListShowsNoMark) {
  WriteSlot(2, 3, 12, 1);
  StartScriptNow();
  ClickLabel(100, Ctl::TitleLabel2_1);
  // The counterpart of the button tests: entering the same list by a click leaves all five rows
  // without a frame, although slot 2 could be marked.
  Check(200, [] { EXPECT_EQ(MarkedRows(), 0); });
  ClickWindow(300, 200, 125);
  CloseLater(5000);
  EXPECT_THROW(TitleForm_Load(), headless::ProgramEnded);
  EXPECT_EQ(SaveSlot, 2);
}

}  // namespace
