// The camera, the scroll bars and the whole-map view.
#include <algorithm>
#include <string>
#include <vector>

#include "display/camera.h"
#include "display/layout.h"
#include "display/pictures.h"
#include "display/renderer.h"
#include "display/wholemap.h"
#include "enemy/gameover.h"
#include "enemy/turnflow.h"
#include "game/events.h"
#include "player/buttons.h"
#include "player/controller.h"
#include "player/menus.h"
#include "support/game_fixture.h"

using platform::Ctl;
using platform::GetPixel;
using platform::Menu;
using platform::Surf;
using testpics::TerrainColor;

namespace {

// Tests the camera, the scroll bars and the whole-map view by setting global game state, calling
// the handler under test, and reading back globals and drawn pixels. The numbers rest on a map of
// 48 by 48 cells of 32 pixels (1536 a side) seen through a view of 18 by 16 cells (576 by 512), so
// scrolling ends at 960 across and 1024 down. Expected terrain pixels are computed from their map
// position, which shows what part of the map landed where. The camera tests call ResetAll
// themselves; the others start from GameTest's SetUp and then paint their test pictures.
TEST(CameraTest, CentreOnUnitPutsTheUnitUnderTheCursor) {
  struct Case {
    int x, y;
    // Pixels, not cells. The unit is wanted 9 columns and 7 rows into the view, with the scroll
    // held to the map: x = 20 gives (20 - 9) * 32 = 352 and the cursor at 288, while x = 40 would
    // need column 31, is held at 30 (960), and the cursor takes up the rest at (40 - 30) * 32 =
    // 320.
    int16_t scrollX, scrollY, cursorX, cursorY;
  } cases[] = {
      {5, 3, 0, 0, 160, 96},         {20, 30, 352, 736, 288, 224}, {47, 47, 960, 1024, 544, 480},
      {9, 7, 0, 0, 288, 224},        {10, 8, 32, 32, 288, 224},    {39, 39, 960, 1024, 288, 224},
      {40, 40, 960, 1024, 320, 256}, {0, 47, 0, 1024, 0, 480},
  };
  for (const Case& c : cases) {
    // A fresh state for each case, so that a camera left by the previous one cannot make this one
    // pass.
    ResetAll(false);
    UnitTable[7].X = uint8_t(c.x);
    UnitTable[7].Y = uint8_t(c.y);
    CentreOnUnit(7);
    EXPECT_EQ(ScrollPx, c.scrollX) << c.x << "," << c.y;
    EXPECT_EQ(ScrollPy, c.scrollY) << c.x << "," << c.y;
    EXPECT_EQ(CursorPx, c.cursorX) << c.x << "," << c.y;
    EXPECT_EQ(CursorPy, c.cursorY) << c.x << "," << c.y;
    // The cell under the cursor is the unit's.
    EXPECT_EQ((ScrollPx + CursorPx) / 32, c.x);
    EXPECT_EQ((ScrollPy + CursorPy) / 32, c.y);
  }
}

// Covers both coordinates at 255, Y alone at 255, and the unit numbers 0 and 200. The four
// starting values are all non-zero, so a camera sent to the map's corner would show. The checks
// come after the last call, so a failure does not tell which call moved the camera.
TEST(CameraTest, CentreOnAUnitOffTheMapLeavesTheCameraAlone) {
  ResetAll(false);
  ScrollPx = 64;
  CursorPx = 96;
  ScrollPy = 32;
  CursorPy = 128;
  UnitTable[3].X = 255;
  UnitTable[3].Y = 255;
  CentreOnUnit(3);
  UnitTable[4].X = 4;
  UnitTable[4].Y = 255;
  CentreOnUnit(4);
  CentreOnUnit(0);
  CentreOnUnit(200);
  EXPECT_EQ(ScrollPx, 64);
  EXPECT_EQ(CursorPx, 96);
  EXPECT_EQ(ScrollPy, 32);
  EXPECT_EQ(CursorPy, 128);
}

class ScrollBarTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    testpics::PatternTerrain();
    testpics::MakeUnitSheet();
  }
};

TEST_F(ScrollBarTest, HorizontalBarAtThirtyShowsColumnsThirtyToFortySeven) {
  // Layer 1 of the map holds unit numbers and is indexed row first, then column; the record below
  // repeats the same place as X and Y.
  MapLayers[2][47][1] = 9;
  UnitTable[9] = UnitRecord{};
  UnitTable[9].X = 47;
  UnitTable[9].Y = 2;
  UnitTable[9].Side = 2;
  UnitTable[9].ClassId = 100;
  CursorPx = 64;
  HScroll1_Change(30);
  EXPECT_EQ(ScrollPx, 960);
  EXPECT_EQ(CursorPx, 64);  // the cursor keeps its place in the view
  EXPECT_EQ(GetPixel(Surf::Picture1, 0, 0), TerrainColor(960, 0));
  EXPECT_EQ(GetPixel(Surf::Picture1, 575, 511), TerrainColor(1535, 511));
  // Map column 47 is view column 47 - 30 = 17, so the cell starts at 17 * 32 = 544; adding 16
  // samples its middle.
  EXPECT_EQ(GetPixel(Surf::Picture1, 544 + 16, 64 + 16), testpics::SpriteColor(3, 0));
  EXPECT_EQ(DrawnScrollPx, 960);
}

TEST_F(ScrollBarTest, VerticalBarMovesTheCameraDown) {
  VScroll1_Change(32);
  EXPECT_EQ(ScrollPy, 1024);
  EXPECT_EQ(GetPixel(Surf::Picture1, 0, 0), TerrainColor(0, 1024));
  EXPECT_EQ(GetPixel(Surf::Picture1, 575, 511), TerrainColor(575, 1535));
  // Going back up shows that the value is an absolute row, not a step: 3 * 32 = 96.
  VScroll1_Change(3);
  EXPECT_EQ(ScrollPy, 96);
  EXPECT_EQ(GetPixel(Surf::Picture1, 0, 0), TerrainColor(0, 96));
}

TEST_F(ScrollBarTest, ValuesBeyondTheBarsStayOnTheMap) {
  // 40 is held at 30, the last column that still fills the view, and -2 at 0.
  HScroll1_Change(40);
  VScroll1_Change(-2);
  EXPECT_EQ(ScrollPx, 960);
  EXPECT_EQ(ScrollPy, 0);
}

TEST_F(ScrollBarTest, AnOpenMenuIsRedrawnByALeftAndARightPress) {
  UseNewGameKeys();
  OpenMapMenu();
  ASSERT_EQ(UiFlags[UiMapMenu], -1);
  // Counts redraws by one menu entry's text, which works as long as a draw writes that entry to
  // Picture5 once.
  auto menuDraws = [] {
    int n = 0;
    for (const std::string& t : headless::TextsOn(Surf::Picture5)) n += t == "ターン終了";
    return n;
  };
  // Forgets the texts logged while the menu opened, so that the count covers the scroll alone.
  headless::ClearLogs();
  HScroll1_Change(2);
  EXPECT_EQ(menuDraws(), 2);
  EXPECT_EQ(UiFlags[UiMapMenu], -1);  // the menu stays open
  EXPECT_EQ(ScrollPx, 64);
  UiFlags[UiMapMenu] = 0;
  headless::ClearLogs();
  VScroll1_Change(2);
  EXPECT_EQ(menuDraws(), 0);
}

// The whole-map view.
class WholeMapTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LayoutMainWindow();
    testpics::PatternTerrain();
    testpics::MakeUnitSheet();
  }
  // Writes the unit into the map layer and its record together, so both agree unless a test
  // changes one afterwards. Other fields of the record are left as they were.
  static void Put(int u, int x, int y, int side) {
    MapLayers[y][x][1] = uint8_t(u);
    UnitTable[u].X = uint8_t(x);
    UnitTable[u].Y = uint8_t(y);
    UnitTable[u].Side = uint8_t(side);
    UnitTable[u].ClassId = side == 2 ? 100 : 1;
  }
  // Samples the middle of a cell's square: cells are 10 pixels wide from (48, 16), so cell (20,
  // 10) is read at (253, 121).
  static uint32_t Square(int x, int y) { return GetPixel(Surf::Picture1, 10 * x + 48 + 5, 10 * y + 16 + 5); }
  // Returns a copy of the pixels, which later drawing cannot change.
  static std::vector<uint32_t> View() {
    const platform::Surface& f = platform::GetSurface(Surf::Picture1);
    return f.px;
  }
};

TEST_F(WholeMapTest, ShowsTheShrunkMapWithASquarePerUnit) {
  Put(1, 0, 0, 1);
  Put(40, 47, 47, 2);
  Put(12, 20, 10, 0);  // side 0: red like the enemies
  Mzen_Click();
  // Around the shrunk map the view is cleared to black.
  EXPECT_EQ(GetPixel(Surf::Picture1, 47, 100), 0u);
  // The shrunk map covers x 48 to 527 and y 16 to 495, so these probes sit on the first pixel
  // outside each edge.
  EXPECT_EQ(GetPixel(Surf::Picture1, 528, 100), 0u);
  EXPECT_EQ(GetPixel(Surf::Picture1, 100, 15), 0u);
  EXPECT_EQ(GetPixel(Surf::Picture1, 100, 496), 0u);
  // Ten view pixels a cell: pixel (48 + i, 16 + j) shows map pixel (3.2 i, 3.2 j).
  for (int j = 0; j < 480; j += 7)
    for (int i = 0; i < 480; i += 7) {
      // The step of 7 shares no factor with the cell width of 10, so the samples reach every
      // offset within a cell. The three cells with units are skipped because squares cover their
      // terrain.
      int x = i / 10, y = j / 10;
      if ((x == 0 && y == 0) || (x == 47 && y == 47) || (x == 20 && y == 10)) continue;
      ASSERT_EQ(GetPixel(Surf::Picture1, 48 + i, 16 + j), TerrainColor(i * 1536 / 480, j * 1536 / 480));
    }
  EXPECT_EQ(Square(0, 0), testpics::kBlue);
  EXPECT_EQ(GetPixel(Surf::Picture1, 48, 16), testpics::kBlue);
  EXPECT_EQ(GetPixel(Surf::Picture1, 57, 25), testpics::kBlue);
  // First pixel of cell (1, 1), just past the square's corner at (57, 25): offset 10 shows map
  // pixel 10 * 3.2 = 32.
  EXPECT_EQ(GetPixel(Surf::Picture1, 58, 26), TerrainColor(32, 32));
  EXPECT_EQ(Square(47, 47), testpics::kRed);
  EXPECT_EQ(Square(20, 10), testpics::kRed);
}

TEST_F(WholeMapTest, SquaresGoWhereTheRecordsSay) {
  Put(5, 3, 3, 1);
  // The layer still names unit 5 at (3, 3) while its record now says (30, 40); the square must
  // follow the record.
  UnitTable[5].X = 30;
  UnitTable[5].Y = 40;
  Put(6, 8, 8, 2);
  UnitTable[6].X = 255;  // off the map by its record: no square
  MapLayers[9][9][1] = 150;  // names no unit
  Mzen_Click();
  EXPECT_EQ(Square(30, 40), testpics::kBlue);
  EXPECT_EQ(Square(3, 3), TerrainColor(3 * 32 + 16, 3 * 32 + 16));
  EXPECT_EQ(Square(8, 8), TerrainColor(8 * 32 + 16, 8 * 32 + 16));
  EXPECT_EQ(Square(9, 9), TerrainColor(9 * 32 + 16, 9 * 32 + 16));
}

TEST_F(WholeMapTest, HidesTheMapControlsAndKeepsThePlayerPhase) {
  // Non-zero values, so that a reset on opening the view would be noticed.
  UiFlags[UiMapMenu] = -1;
  MenuCursor = 2;
  ShowRange = -1;
  Mzen_Click();
  for (Menu m : {Menu::Msave, Menu::Mreturn, Menu::Mload, Menu::Mzen}) EXPECT_FALSE(platform::IsMenuEnabled(m));
  for (Ctl c : {Ctl::Shape1, Ctl::Frame1, Ctl::HScroll1, Ctl::VScroll1, Ctl::Label11, Ctl::Picture5,
                Ctl::Picture6})
    EXPECT_FALSE(platform::IsControlVisible(c)) << int(c);
  EXPECT_EQ(UiFlags[UiMapMenu], -1);
  EXPECT_EQ(MenuCursor, 2);
  EXPECT_EQ(ShowRange, -1);
}

TEST_F(WholeMapTest, LegendBesideTheView) {
  headless::ClearLogs();
  Mzen_Click();
  EXPECT_EQ(GetPixel(Surf::Form, 580, 20), testpics::kBlue);
  EXPECT_EQ(GetPixel(Surf::Form, 590, 30), testpics::kBlue);
  // The swatch includes both ends, x 580 to 590, so 591 is the first column outside it.
  EXPECT_NE(GetPixel(Surf::Form, 591, 30), testpics::kBlue);
  EXPECT_EQ(GetPixel(Surf::Form, 580, 50), testpics::kRed);
  EXPECT_EQ(GetPixel(Surf::Form, 590, 60), testpics::kRed);
  struct Want {
    int x, y;
    std::string text;
  } want[] = {{600, 18, "味方ユニット"}, {600, 48, "敵ユニット"}, {600, 80, "何か押すと戻ります"}};
  std::vector<headless::TextEntry> texts;
  for (const headless::TextEntry& t : headless::Texts())
    if (t.surf == Surf::Form) texts.push_back(t);
  ASSERT_EQ(texts.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(texts[i].text, want[i].text);
    EXPECT_EQ(texts[i].x, want[i].x);
    EXPECT_EQ(texts[i].y, want[i].y);
    EXPECT_EQ(texts[i].face, platform::Face::Gothic);
    EXPECT_EQ(texts[i].points, 12.0f);
  }
  // Showing the controls again erases the legend.
  SetMapControls(2, -1);
  EXPECT_EQ(GetPixel(Surf::Form, 580, 20), platform::WindowBackgroundColor());
  EXPECT_EQ(GetPixel(Surf::Form, 590, 60), platform::WindowBackgroundColor());
}

TEST_F(WholeMapTest, OpeningTwiceDrawsTheSamePixels) {
  Put(1, 4, 5, 1);
  Put(50, 30, 20, 2);
  Mzen_Click();
  std::vector<uint32_t> first = View();
  Mzen_Click();
  EXPECT_TRUE(first == View());
}

TEST_F(WholeMapTest, ParksThePointerWithTheMouseOption) {
  OptMouse = 1;
  int left = 0, top = 0;
  platform::WindowPosition(left, top);
  bool ranDuringPause = false;
  // Booked before the click, because the pause is over by the time Mzen_Click returns.
  headless::CallAt(20, [&] { ranDuringPause = true; });
  Mzen_Click();
  int px = 0, py = 0;
  headless::PointerPosition(px, py);
  EXPECT_EQ(px, left + 610);
  EXPECT_EQ(py, top + 280);
  EXPECT_GE(headless::Now(), 50);
  EXPECT_TRUE(ranDuringPause);  // the pause processes events
}

TEST_F(WholeMapTest, WithoutTheMouseOptionThePointerStays) {
  Mzen_Click();
  // Starting at -1 proves that the zeros checked below were written by the call.
  int px = -1, py = -1;
  headless::PointerPosition(px, py);
  EXPECT_EQ(px, 0);
  EXPECT_EQ(py, 0);
  EXPECT_EQ(headless::Now(), 0);
}

// The strip right of the view where the legend stands, as the Form surface holds it.
std::vector<uint32_t> LegendStrip() {
  std::vector<uint32_t> px;
  for (int y = 0; y <= 127; ++y)
    for (int x = 576; x <= 790; ++x) px.push_back(GetPixel(Surf::Form, x, y));
  return px;
}

// The enemy phase and the game-over screen hide the terrain frame that covers most of the strip
// in the normal view: nothing of the legend may be left there. The texts are inked as boxes.
TEST_F(WholeMapTest, NoPixelOfTheLegendStaysForTheEnemyPhaseOrTheGameOver) {
  UseNewGameKeys();
  headless::InkTexts(true);
  platform::Clear(Surf::Form);  // the window's own background, as in the normal view
  // Taken before any legend is drawn; every later strip is compared with this one.
  const std::vector<uint32_t> normal = LegendStrip();
  struct Way {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*after)();
  };
  const Way ways[] = {
      {"the enemy phase", [] { EndPlayerTurn(); }},
      {"the game over", [] {
         // The key press has to be scheduled first, since ShowGameOver waits for it.
         headless::TapAt(headless::Now() + 3000, 114);  // F3 ends the game-over screen
         ShowGameOver();
       }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    Mzen_Click();
    // Without this check the comparisons below would also pass if no legend had ever been drawn.
    ASSERT_NE(LegendStrip(), normal) << "the legend is drawn";
    ProcessButton(KeyBindings[kConfirm]);  // any press leads back to the map
    ASSERT_TRUE(platform::IsControlVisible(Ctl::Frame1));
    EXPECT_EQ(LegendStrip(), normal) << "back on the map";
    std::vector<uint32_t> hidden;
    // Keeps the strip from the first Picture1 refresh at which the terrain frame is hidden; once
    // filled, it ignores later refreshes.
    headless::OnRefresh([&](Surf s) {
      if (s == Surf::Picture1 && hidden.empty() && !platform::IsControlVisible(Ctl::Frame1)) hidden = LegendStrip();
    });
    w.after();
    // The callback refers to this pass's local vector, so it must be removed before that vector
    // goes out of scope.
    headless::OnRefresh({});
    ASSERT_FALSE(hidden.empty()) << "the terrain frame was never hidden";
    EXPECT_EQ(hidden, normal);
    GameOver = 0;
  }
}

}  // namespace
