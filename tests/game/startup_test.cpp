// The start of a new game and the first passes of the main loop with the real content and
// the real controller behind the loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/state.h"
#include "data/gamedata.h"
#include "display/artwork.h"
#include "display/layout.h"
#include "display/renderer.h"
#include "game/mainloop.h"
#include "support/game_fixture.h"

namespace {

using headless::Now;

class NewGameTest : public GameTest {
 protected:
  // What the title screen does for "最初から", NORMAL, save slot `slot`.
  static void PrepareNewGame(uint8_t slot) {
    ASSERT_TRUE(LoadItemTable());
    LoadRoster(0);
    OptAutoCursor = 1;
    Turn = 1;
    Chapter = 1;
    LoadMap(1);
    SaveSlot = slot;
    NewGameMode = 1;
  }
  static bool MusicSent(const std::string& command) {
    const auto& m = headless::MusicCommands();
    return std::find(m.begin(), m.end(), command) != m.end();
  }
};

TEST_F(NewGameTest, StartsOnChapterOneWithBothSavesWritten) {
  PrepareNewGame(1);
  headless::EventAt(3000, platform::Event{platform::EventKind::Close});
  EXPECT_THROW(Form_Load(), headless::ProgramEnded);
  ASSERT_TRUE(headless::HasFile("data/save1.sav"));
  EXPECT_EQ(headless::GetFile("data/save1.sav").size(), 10555u);
  EXPECT_EQ(headless::GetFile("data/save1.sav"), headless::GetFile("data/save0.sav"));
  EXPECT_TRUE(headless::Printed("１ 章 ラルタ島の反乱軍"));
  // Every unit the map names stands where the map says.
  int onMap = 0;
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x)
      if (int u = UnitAt(x, y)) {
        ++onMap;
        EXPECT_EQ(UnitTable[u].X, x) << "unit " << u;
        EXPECT_EQ(UnitTable[u].Y, y) << "unit " << u;
      }
  EXPECT_GT(onMap, 0);
  EXPECT_TRUE(UnitOnMap(1)) << "the leader is on the first map";
  // The chapter's music was opened, started by the loop and closed when the window closed.
  EXPECT_TRUE(MusicSent("open BGM1.mid"));
  EXPECT_TRUE(MusicSent("play"));
  EXPECT_EQ(headless::MusicCommands().back(), "close");
}

// Every frame the opening of a new game puts on the screen (the first one, the mosaic, the map
// with the chapter's title) shows a unit only by its picture: a unit drawn before the unit
// sheet is built on the Form would stand as a white square (its mask and picture both the
// window's background).
TEST_F(NewGameTest, NoFrameOfTheOpeningShowsAWhiteSquareWhereAUnitStands) {
  LoadArtwork();
  LayoutMainWindow();
  PrepareNewGame(1);
  std::vector<std::vector<uint32_t>> frames;
  headless::OnRefresh([&](platform::Surf s) {
    if (s == platform::Surf::Picture1 && platform::IsControlVisible(platform::Ctl::MainWindow))
      frames.push_back(platform::GetSurface(platform::Surf::Picture1).px);
  });
  headless::EventAt(2500, platform::Event{platform::EventKind::Close});
  EXPECT_THROW(Form_Load(), headless::ProgramEnded);
  headless::OnRefresh({});
  ASSERT_GE(frames.size(), 5u) << "the mosaic and the map";
  auto bright = [](uint32_t c) { return (c >> 16 & 255) >= 0xE0 && (c >> 8 & 255) >= 0xE0 && (c & 255) >= 0xE0; };
  int unitsInView = 0;
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x) {
      const int dx = 32 * x - ScrollPx, dy = 32 * y - ScrollPy;
      if (UnitAt(x, y) == 0 || dx < 0 || dy < 0 || dx > 576 - 32 || dy > 512 - 32) continue;
      ++unitsInView;
      for (size_t f = 0; f < frames.size(); ++f) {
        int n = 0;
        for (int j = 0; j < 32; ++j)
          for (int i = 0; i < 32; ++i) n += bright(frames[f][size_t(dy + j) * 576 + size_t(dx + i)]);
        EXPECT_LT(n, 512) << "frame " << f << ": a white square on unit " << UnitAt(x, y) << "'s cell";
      }
    }
  EXPECT_GE(unitsInView, 4) << "the leader's group is in view";
}

// What the map view and its cursor frame look like at a moment of the opening.
struct OpeningFrame {
  std::vector<uint32_t> px;  // the map view
  bool dark;  // every pixel of the map view black
  bool frameShown;
  int frameLeft, frameTop, cursorX, cursorY;
};

OpeningFrame LookAtTheMapView() {
  OpeningFrame f;
  f.px = platform::GetSurface(platform::Surf::Picture1).px;
  f.dark = std::all_of(f.px.begin(), f.px.end(), [](uint32_t c) { return (c & 0xFFFFFF) == 0; });
  f.frameShown = platform::IsControlVisible(platform::Ctl::Shape1);
  int w = 0, h = 0;
  headless::ControlRect(platform::Ctl::Shape1, f.frameLeft, f.frameTop, w, h);
  f.cursorX = CursorPx;
  f.cursorY = CursorPy;
  return f;
}

// The main window as the title window leaves it for a new game: hidden, laid out, the unit
// sheet drawn; texts leave their boxes on the surface so that a frame shows where they stand.
class OpeningTest : public NewGameTest {
 protected:
  void SetUp() override {
    NewGameTest::SetUp();
    LoadArtwork();
    LayoutMainWindow();
    platform::ShowControl(platform::Ctl::MainWindow, false);
    headless::InkTexts(true);
    PrepareNewGame(1);
    // The first look at the events comes with the window shown, before the mosaic's first
    // frame: what the window shows as it opens.
    headless::CallAt(0, [this] {
      EXPECT_TRUE(platform::IsControlVisible(platform::Ctl::MainWindow));
      first = LookAtTheMapView();
    });
    headless::OnRefresh([this](platform::Surf s) {
      if (s == platform::Surf::Picture1) frames.push_back(LookAtTheMapView());
    });
    headless::EventAt(2500, platform::Event{platform::EventKind::Close});
  }
  void TearDown() override { headless::OnRefresh({}); }
  OpeningFrame first{};
  std::vector<OpeningFrame> frames;
};

// The new game is saved before its window is shown: the answer has nothing to stand on, and
// the window opens on a dark map view, not on "SAVEしました。" over black.
TEST_F(OpeningTest, TheWindowOpensOnADarkMapViewWithoutTheSaveMessage) {
  EXPECT_THROW(Form_Load(), headless::ProgramEnded);
  ASSERT_TRUE(headless::HasFile("data/save1.sav"));
  EXPECT_TRUE(first.dark);
  EXPECT_EQ(CountPrinted("SAVEしました。"), 0);
}

// A first save that fails is said on the map once it is shown: it stands under the chapter's
// title while that is read.
TEST_F(OpeningTest, AFirstSaveThatFailsIsSaidOnTheMapOnceItIsShown) {
  headless::FailWrites(true);
  EXPECT_THROW(Form_Load(), headless::ProgramEnded);
  EXPECT_TRUE(first.dark);
  EXPECT_EQ(CountPrinted("セーブできませんでした。"), 1);
  auto inked = [](const OpeningFrame& f, int x, int y) { return (f.px[size_t(y) * 576 + size_t(x)] & 0xFFFFFF) == 0xFFFFFF; };
  const auto title = std::find_if(frames.begin(), frames.end(), [&](const OpeningFrame& f) { return inked(f, 20, 160); });
  ASSERT_NE(title, frames.end()) << "no frame shows the chapter's title";
  EXPECT_TRUE(inked(*title, 288, 440)) << "the message is not on the map under the title";
}

// The cursor frame waits for the map: hidden while the window opens and through the mosaic,
// then shown where the cursor is.
TEST_F(OpeningTest, TheCursorFrameWaitsForTheMap) {
  EXPECT_THROW(Form_Load(), headless::ProgramEnded);
  EXPECT_FALSE(first.frameShown);
  ASSERT_GE(frames.size(), 5u) << "the mosaic and the map";
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    const OpeningFrame& f = frames[i];
    if (!f.frameShown) continue;
    EXPECT_EQ(f.frameLeft, f.cursorX);
    EXPECT_EQ(f.frameTop, f.cursorY);
  }
  EXPECT_TRUE(frames.back().frameShown) << "the chapter's title over the map";
  EXPECT_NE(frames.back().cursorX + frames.back().cursorY, 0) << "the cursor is on the leader, not at the corner";
}

TEST_F(NewGameTest, LoadedMapPutsTheUnitOfByte971OnCell5_10) {
  std::vector<uint8_t> map(4608, 0);
  map[971] = 7;
  headless::PutFile("data/map1.map", map);
  UnitTable[7].X = UnitTable[7].Y = kOffMap;
  LoadMap(1);
  BuildMapGrid();
  EXPECT_EQ(UnitTable[7].X, 5);
  EXPECT_EQ(UnitTable[7].Y, 10);
}

class LoopWithControllerTest : public NewGameTest {
 protected:
  void SetUp() override {
    NewGameTest::SetUp();
    PrepareNewGame(1);
    NewGameMode = 0;
    UseNewGameKeys();
    BuildMapGrid();
  }
};

TEST_F(LoopWithControllerTest, LeftThenRightInEveryPass) {
  // At the left edge the order shows: Left first does nothing, then Right steps one cell.
  // Right first would step out and Left back again, leaving the cursor at 0.
  ScrollPx = 0;
  CursorPx = 0;
  headless::SetKeyDown(37, true);
  headless::SetKeyDown(39, true);
  MainLoopPass();
  EXPECT_EQ(CursorPx, 32);
  MainLoopPass();
  EXPECT_EQ(CursorPx, 32) << "Left back to the edge, then Right again";
}

TEST_F(LoopWithControllerTest, HoldingAccelerateMakesFortyPassesASecond) {
  headless::SetKeyDown(65, true);
  MainLoopPass();  // the controller switches to 25 ms on the first press
  EXPECT_EQ(FramePeriod, 25);
  const int32_t start = Now();
  int passes = 0;
  while (Now() < start + 1000) {
    MainLoopPass();
    ++passes;
  }
  EXPECT_EQ(passes, 40);
}

}  // namespace
