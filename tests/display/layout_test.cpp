// Window services: colour schemes, the map controls as a group, the number printer, the
// statistics caption, the cursor-frame colour and the mosaic transition.
#include <cmath>
#include <string>
#include <vector>

#include "display/layout.h"
#include "display/pictures.h"
#include "display/renderer.h"
#include "support/game_fixture.h"

using platform::Ctl;
using platform::GetPixel;
using platform::Menu;
using platform::Rgb;
using platform::Surf;

namespace {

// Lays out the main window after the base set-up, so each test, here and in the two derived
// fixtures, starts with its controls in place.
class LayoutTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LayoutMainWindow();
  }
};

// Checks the stored background and a painted pixel, so a scheme that records its colour without
// repainting fails.
TEST_F(LayoutTest, EachSchemeSetsBothBackgroundsAndTheFrameColour) {
  struct Case {
    uint32_t back, fill;
  } cases[] = {
      {Rgb(255, 255, 128), Rgb(255, 0, 0)}, {Rgb(106, 237, 240), Rgb(0, 0, 255)},
      {Rgb(128, 255, 128), Rgb(0, 128, 0)}, {Rgb(254, 196, 255), Rgb(152, 39, 143)},
      {Rgb(209, 209, 209), Rgb(0, 0, 0)},
  };
  for (uint8_t k = 0; k < 5; ++k) {
    ColorScheme = k;
    ApplyColorScheme();
    EXPECT_EQ(platform::GetSurface(Surf::Picture5).back, cases[k].back) << int(k);
    EXPECT_EQ(platform::GetSurface(Surf::Picture6).back, cases[k].back) << int(k);
    EXPECT_EQ(GetPixel(Surf::Picture5, 100, 100), cases[k].back) << int(k);
    EXPECT_EQ(GetPixel(Surf::Picture6, 100, 100), cases[k].back) << int(k);
    EXPECT_EQ(Picture5FillColor, cases[k].fill) << int(k);
  }
}

TEST_F(LayoutTest, AnUnknownSchemeChangesNothing) {
  ColorScheme = 2;
  ApplyColorScheme();
  ColorScheme = 9;
  ApplyColorScheme();
  EXPECT_EQ(platform::GetSurface(Surf::Picture5).back, Rgb(128, 255, 128));
  EXPECT_EQ(Picture5FillColor, Rgb(0, 128, 0));
}

// With five schemes the fifth click lands on the start again, tried from the first, a middle and
// the last one.
TEST_F(LayoutTest, FiveClicksOnLabel11ComeBackToTheStartingScheme) {
  for (uint8_t start : {0, 3, 4}) {
    ColorScheme = start;
    ApplyColorScheme();
    const uint32_t back = platform::GetSurface(Surf::Picture5).back;
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
      Label11_Click();
      seen.push_back(ColorScheme);
    }
    EXPECT_EQ(ColorScheme, start);
    EXPECT_EQ(platform::GetSurface(Surf::Picture5).back, back);
    // From 4 the first click wraps to 0; from 0 and 3 it gives 1 and 4.
    EXPECT_EQ(seen[0], start == 4 ? 0 : start + 1);
  }
  ColorScheme = 7;  // from a save file
  Label11_Click();
  EXPECT_EQ(ColorScheme, 0);
}

TEST_F(LayoutTest, TextEndsAtX) {
  TextDC = Surf::Picture5;
  headless::ClearLogs();
  Text(100, 20, 7);
  ASSERT_EQ(headless::Texts().size(), 1u);
  const headless::TextEntry& t = headless::Texts()[0];
  EXPECT_EQ(t.text, "7");
  EXPECT_EQ(t.surf, Surf::Picture5);
  EXPECT_EQ(t.y, 20);
  // Right alignment: the logged left edge plus the measured width of the same text must give the x
  // passed in.
  EXPECT_EQ(t.x + platform::TextWidth(t.text, t.face, t.points, t.bold, t.italic), 100);
  EXPECT_EQ(TextRect[0], 0);
  EXPECT_EQ(TextRect[1], 20);
  EXPECT_EQ(TextRect[2], 100);
}

TEST_F(LayoutTest, TextUsesTheFontAndColourOfTheStoredSurface) {
  // Text draws to the surface in TextDC with that surface's font and colour, in both the number
  // and the string form.
  TextDC = Surf::Picture6;
  platform::SetTextColor(Surf::Picture6, Rgb(1, 2, 3));
  TextRect[3] = 600;
  headless::ClearLogs();
  Text(170, 35, -12);
  Text(170, 50, std::string("--"));
  ASSERT_EQ(headless::Texts().size(), 2u);
  const headless::TextEntry& n = headless::Texts()[0];
  EXPECT_EQ(n.text, "-12");
  EXPECT_EQ(n.surf, Surf::Picture6);
  EXPECT_EQ(n.face, platform::Face::Mincho);
  EXPECT_EQ(n.points, 12.0f);
  EXPECT_EQ(n.rgb, Rgb(1, 2, 3));
  EXPECT_EQ(n.x + platform::TextWidth("-12", platform::Face::Mincho, 12, false, false), 170);
  EXPECT_EQ(headless::Texts()[1].text, "--");
  EXPECT_EQ(TextRect[3], 600);  // the bottom stays
}

// The second number is Turn + PastTurns, 5 + 30 = 35 and 12 + 40 = 52; the last two are the
// penalty counts unchanged.
TEST_F(LayoutTest, StatisticsCaption) {
  struct Case {
    int16_t turn, past;
    uint8_t p1, p2;
    std::string caption;
  } cases[] = {
      {5, 30, 0, 0, "0 35 0 0 左から減点数、総ターン数、？、？"},
      {12, 40, 2, 9, "16 52 2 9 左から減点数、総ターン数、？、？"},
  };
  for (const Case& c : cases) {
    Turn = c.turn;
    PastTurns = c.past;
    PenaltyCount1 = c.p1;
    PenaltyCount2 = c.p2;
    const int32_t before = headless::Now();
    Label6_Click();
    EXPECT_EQ(platform::WindowCaption(), c.caption);
    EXPECT_EQ(headless::Now() - before, 1000);
  }
}

TEST_F(LayoutTest, StatisticsDoNotProcessEventsWhileTheyWait) {
  bool ran = false;
  // Due at 500, halfway through the click's wait of 1000, so it would have run by the end if the
  // wait processed events.
  headless::CallAt(500, [&] { ran = true; });
  Label6_Click();
  EXPECT_FALSE(ran);
}

TEST_F(LayoutTest, Label3TogglesTheCursorFrameColour) {
  const uint32_t window = platform::WindowBackgroundColor();
  // If the window colour were red too, the toggle could not be seen, so that is ruled out first.
  ASSERT_NE(window, testpics::kRed);
  EXPECT_EQ(headless::ShapeColor(), testpics::kRed);
  std::vector<uint32_t> seen;
  for (int i = 0; i < 3; ++i) {
    Label3_Click();
    seen.push_back(headless::ShapeColor());
  }
  EXPECT_EQ(seen, (std::vector<uint32_t>{window, testpics::kRed, window}));
}

TEST_F(LayoutTest, CaptionsAndFonts) {
  EXPECT_EQ(platform::Caption(Ctl::Label2), "必要移動力");
  EXPECT_EQ(platform::Caption(Ctl::Label3), "座標 横 -");
  EXPECT_EQ(platform::Caption(Ctl::Label4), "縦 -");
  EXPECT_EQ(platform::Caption(Ctl::Label8), "地形効果");
  EXPECT_EQ(platform::Caption(Ctl::Label9), "%");
  EXPECT_EQ(platform::Caption(Ctl::Label11), "情　報");
  EXPECT_EQ(platform::Caption(Ctl::Frame1), "地形情報");
  const platform::Surface& p1 = platform::GetSurface(Surf::Picture1);
  EXPECT_EQ(p1.face, platform::Face::Mincho);
  EXPECT_EQ(p1.points, 36.0f);
  EXPECT_TRUE(p1.bold);
  EXPECT_EQ(p1.textColor, 0xFFFFFFu);
  EXPECT_EQ(platform::GetSurface(Surf::Picture5).face, platform::Face::Gothic);
  EXPECT_EQ(platform::GetSurface(Surf::Picture5).points, 9.0f);
  EXPECT_EQ(platform::GetSurface(Surf::Picture6).face, platform::Face::Mincho);
  EXPECT_EQ(platform::GetSurface(Surf::Picture6).points, 12.0f);
  EXPECT_EQ(platform::GetSurface(Surf::Form).points, 12.0f);
  EXPECT_EQ(platform::GetSurface(Surf::Picture5).w, 179);
  EXPECT_EQ(platform::GetSurface(Surf::Picture5).h, 189);
}

TEST_F(LayoutTest, ControlsSitAtTheirPlaces) {
  // Controls inside the frame are placed in its own coordinates: Label3 at 16 is 16 from Frame1's
  // left edge, not the window's.
  struct Want {
    Ctl ctl;
    int left, top, width, height;
  } want[] = {
      {Ctl::Picture1, 0, 0, 576, 512},  {Ctl::HScroll1, 0, 512, 577, 16},
      {Ctl::VScroll1, 576, 0, 16, 513}, {Ctl::Frame1, 600, 0, 177, 121},
      {Ctl::Label11, 672, 128, 37, 14}, {Ctl::Picture5, 600, 144, 179, 189},
      {Ctl::Picture6, 600, 336, 179, 184},
      // inside the terrain frame
      {Ctl::Label3, 16, 16, 53, 14},    {Ctl::Label5, 64, 16, 17, 14},
      {Ctl::Label4, 88, 16, 27, 14},    {Ctl::Label6, 112, 16, 19, 14},
      {Ctl::Label1, 16, 32, 49, 14},    {Ctl::Label2, 88, 40, 62, 14},
      {Ctl::Picture3, 8, 48, 68, 68},   {Ctl::Label7, 80, 56, 83, 14},
      {Ctl::Label8, 96, 80, 54, 14},    {Ctl::Label10, 104, 96, 22, 14},
      {Ctl::Label9, 128, 96, 14, 14},   {Ctl::Shape1, 0, 0, 32, 32},
  };
  for (const Want& w : want) {
    // No wanted value is -1, so a rectangle that ControlRect leaves unfilled fails every
    // comparison.
    int l = -1, t = -1, wd = -1, h = -1;
    headless::ControlRect(w.ctl, l, t, wd, h);
    EXPECT_EQ(l, w.left) << int(w.ctl);
    EXPECT_EQ(t, w.top) << int(w.ctl);
    EXPECT_EQ(wd, w.width) << int(w.ctl);
    EXPECT_EQ(h, w.height) << int(w.ctl);
  }
}

// The map controls as a group.
class MapControlsTest : public LayoutTest {
 protected:
  // Makes every state variable nonzero, so that a reset can be told from leaving them alone. The
  // painted patch reaches past the legend strip on the left and below, and Picture6 is shown so
  // that hiding it can be noticed.
  void SetUp() override {
    LayoutTest::SetUp();
    for (int16_t& f : UiFlags) f = -1;
    MenuCursor = 3;
    StayFlag = EnemyPhase = CombatOver = ShowRange = -1;
    platform::BoxFill(Surf::Form, 570, 10, 790, 130, Rgb(1, 2, 3));
    platform::ShowControl(Ctl::Picture6, true);
  }
  // True while every variable still holds the value SetUp gave it; the two must be changed
  // together.
  static bool StateKept() {
    for (int16_t f : UiFlags)
      if (f != -1) return false;
    return MenuCursor == 3 && StayFlag == -1 && EnemyPhase == -1 && CombatOver == -1 && ShowRange == -1;
  }
  // Not the opposite of StateKept: after a partial reset both are false.
  static bool StateReset() {
    for (int16_t f : UiFlags)
      if (f != 0) return false;
    return MenuCursor == 0 && StayFlag == 0 && EnemyPhase == 0 && CombatOver == 0 && ShowRange == 0;
  }
  // With sidesToo false, Label11 and Picture5 go unchecked, because mode 1 leaves them as they
  // were.
  static void ExpectShown(bool on, bool sidesToo) {
    for (Menu m : {Menu::Msave, Menu::Mreturn, Menu::Mload, Menu::Mzen, Menu::Mthreat})
      EXPECT_EQ(platform::IsMenuEnabled(m), on) << int(m);
    for (Ctl c : {Ctl::Shape1, Ctl::Frame1, Ctl::HScroll1, Ctl::VScroll1})
      EXPECT_EQ(platform::IsControlVisible(c), on) << int(c);
    if (sidesToo) {
      EXPECT_EQ(platform::IsControlVisible(Ctl::Label11), on);
      EXPECT_EQ(platform::IsControlVisible(Ctl::Picture5), on);
    }
  }
};

TEST_F(MapControlsTest, LegendStripIsClearedToTheWindowColour) {
  SetMapControls(2, -1);
  const uint32_t bg = platform::WindowBackgroundColor();
  // From the view's edge to the window's, above the "情　報" label: the legend's captions
  // start at y = 18, above their swatches.
  EXPECT_EQ(GetPixel(Surf::Form, 580, 0), bg);
  EXPECT_EQ(GetPixel(Surf::Form, 600, 18), bg);
  EXPECT_EQ(GetPixel(Surf::Form, 790, 127), bg);
  // One column left of the strip and one row below it, both inside the painted patch: surviving
  // paint fixes the edges at x = 580 and y = 127.
  EXPECT_EQ(GetPixel(Surf::Form, 579, 20), Rgb(1, 2, 3));
  EXPECT_EQ(GetPixel(Surf::Form, 600, 128), Rgb(1, 2, 3));
}

TEST_F(MapControlsTest, ModeZeroSwitchesEverythingAndResetsThePlayerPhase) {
  bool eventsRan = false;
  // Due at once, so it runs only if SetMapControls lets events through.
  headless::CallAt(0, [&] { eventsRan = true; });
  SetMapControls(0, 0);
  ExpectShown(false, true);
  EXPECT_FALSE(platform::IsControlVisible(Ctl::Picture6));
  EXPECT_TRUE(StateReset());
  EXPECT_TRUE(eventsRan);
  SetMapControls(0, -1);
  ExpectShown(true, true);
  EXPECT_FALSE(platform::IsControlVisible(Ctl::Picture6));
}

TEST_F(MapControlsTest, ModeOneLeavesTheMessageWindowAndColourLabel) {
  platform::ShowControl(Ctl::Label11, true);
  SetMapControls(1, 0);
  ExpectShown(false, false);
  EXPECT_TRUE(platform::IsControlVisible(Ctl::Label11));
  EXPECT_TRUE(platform::IsControlVisible(Ctl::Picture5));
  EXPECT_TRUE(platform::IsControlVisible(Ctl::Picture6));
  EXPECT_TRUE(StateReset());
}

TEST_F(MapControlsTest, ModeTwoKeepsThePlayerPhaseState) {
  bool eventsRan = false;
  headless::CallAt(0, [&] { eventsRan = true; });
  SetMapControls(2, 0);
  ExpectShown(false, true);
  EXPECT_FALSE(platform::IsControlVisible(Ctl::Picture6));
  EXPECT_TRUE(StateKept());
  // Unlike in mode 0, the callback that is already due has not run.
  EXPECT_FALSE(eventsRan);
  SetMapControls(2, 5);  // any nonzero value shows
  ExpectShown(true, true);
  EXPECT_TRUE(StateKept());
}

// The mosaic: each refresh of the map view is one frame; the number of distinct runs along
// row 0 of a patterned terrain is the shrunk width w, along column 0 the height h.
class MosaicTest : public LayoutTest {
 protected:
  // What one refresh of Picture1 showed. The hook in SetUp fills the fields by position, so a
  // change of their order must be made there too.
  struct Frame {
    int w, h;
    uint32_t corner, centre, probe;
    int32_t at;
  };
  std::vector<Frame> frames;

  // Frame by frame, whether the pixel the field names was black.
  std::vector<bool> Dark(uint32_t Frame::*pixel) const {
    std::vector<bool> dark;
    // TerrainColor never gives 0, so a black pixel here comes from the iris and not from the map.
    for (const Frame& f : frames) dark.push_back(f.*pixel == 0);
    return dark;
  }

  // Neighbouring pixels of the pattern differ, so each shrunk pixel, blown up again, forms one run
  // and the count is the shrunk size.
  static int Runs(bool alongRow, int line) {
    int runs = 0;
    // No 0x00RRGGBB pixel has this value, so the first pixel starts a run.
    uint32_t last = 0xFFFFFFFF;
    for (int i = 0; i < (alongRow ? 576 : 512); ++i) {
      uint32_t c = alongRow ? GetPixel(Surf::Picture1, i, line) : GetPixel(Surf::Picture1, line, i);
      if (c != last) ++runs;
      last = c;
    }
    return runs;
  }

  void SetUp() override {
    LayoutTest::SetUp();
    testpics::PatternTerrain();
    testpics::MakeUnitSheet();
    // Shows later whether the unit sheet was drawn over it. The terrain copied to Picture1 next is
    // needed by the closing modes, which return at once over a black view.
    platform::BoxFill(Surf::Form, 0, 0, 300, 300, Rgb(9, 9, 9));  // scratch left by someone
    platform::Blit(Surf::Picture1, 0, 0, 576, 512, Surf::PictureS, 0, 0);  // a map on show
    OptMosaic = 1;
    headless::OnRefresh([this](Surf s) {
      if (s != Surf::Picture1) return;
      frames.push_back({Runs(true, 0), Runs(false, 0), GetPixel(Surf::Picture1, 0, 0),
                        GetPixel(Surf::Picture1, 288, 256), GetPixel(Surf::Picture1, 100, 256),
                        headless::Now()});
    });
  }
  // The hook holds a pointer to this fixture, so it must be gone before the fixture is.
  void TearDown() override { headless::OnRefresh(nullptr); }

  std::vector<int> Widths() const {
    std::vector<int> v;
    for (const Frame& f : frames) v.push_back(f.w);
    return v;
  }
  std::vector<int> Heights() const {
    std::vector<int> v;
    for (const Frame& f : frames) v.push_back(f.h);
    return v;
  }
  // Samples the doubled sheet, 224 x 288 from 112 x 144. The steps 7 and 5 are odd, so both pixels
  // of a doubled pair get visited.
  static void ExpectUnitSheetRebuilt() {
    for (int y = 0; y < 288; y += 7)
      for (int x = 0; x < 224; x += 5)
        ASSERT_EQ(GetPixel(Surf::Form, x, y), GetPixel(Surf::Picture4, x / 2, y / 2)) << x << "," << y;
  }
  // Shrunk sizes for the block sizes s: s / 100 * 576 and * 512, halves to even.
  static std::vector<int> Sizes(const std::vector<int>& s, int full) {
    std::vector<int> v;
    // At 7 percent a width of 576 gives 40.32, so 40, and a height of 512 gives 35.84, so 36.
    for (int k : s) v.push_back(int(std::nearbyint(k / 100.0 * full)));
    return v;
  }
};

TEST_F(MosaicTest, OpeningBlockSizes) {
  ScrollPx = 320;
  ScrollPy = 64;
  MosaicTransition(0);
  const std::vector<int> s{2, 2, 5, 7, 12, 29, 100};
  EXPECT_EQ(Widths(), Sizes(s, 576));
  EXPECT_EQ(Heights(), Sizes(s, 512));
  // The same widths as plain numbers, independent of Sizes: 2 percent is 11.52, so 12, and 29
  // percent is 167.04, so 167.
  EXPECT_EQ(Widths(), (std::vector<int>{12, 12, 29, 40, 69, 167, 576}));
  // The last frame is the terrain at the camera, unshrunk; no units.
  for (int y = 0; y < 512; y += 11)
    for (int x = 0; x < 576; x += 13)
      ASSERT_EQ(GetPixel(Surf::Picture1, x, y), testpics::TerrainColor(320 + x, 64 + y));
  ExpectUnitSheetRebuilt();
  // The drawn origin has caught up with the camera, so the next redraw has no movement to scroll
  // through.
  EXPECT_EQ(DrawnScrollPx, 320);
  EXPECT_EQ(DrawnScrollPy, 64);
}

TEST_F(MosaicTest, ClosingBlockSizes) {
  MosaicTransition(3);
  // Closing shrinks down to 1 percent, where the whole view is only 6 x 5 pixels.
  const std::vector<int> s{17, 9, 6, 5, 4, 3, 2, 1};
  EXPECT_EQ(Widths(), Sizes(s, 576));
  EXPECT_EQ(Heights(), Sizes(s, 512));
  ExpectUnitSheetRebuilt();
}

TEST_F(MosaicTest, FramesAreFiftyMillisecondsApart) {
  MosaicTransition(0);
  ASSERT_EQ(frames.size(), 7u);
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_GE(frames[i].at - frames[i - 1].at, 50) << i;
}

TEST_F(MosaicTest, ClosingIrisClosesInFromTheEdges) {
  // The ring is 300 pixels wide around the rectangle (144 - u, 128 - u)-(432 + u, 384 + u),
  // u from 280 down by 35: its left side covers x up to 293 - u, so pixel (100, 256) goes
  // dark from the fourth frame on; the centre stays open.
  MosaicTransition(4);
  ASSERT_EQ(frames.size(), 8u);
  // In the third frame u = 210 and the ring reaches only x = 83; in the fourth u = 175 takes it to
  // 118, past 100.
  EXPECT_EQ(Dark(&Frame::probe),
            (std::vector<bool>{false, false, false, true, true, true, true, true}));
  // Even the last u, 35, brings the left side only to x = 258, short of 288.
  EXPECT_EQ(Dark(&Frame::centre), std::vector<bool>(8, false));
  // The ring's wide pen must not stay on the surface, or later outlines would be drawn with it.
  EXPECT_EQ(platform::GetSurface(Surf::Picture1).penWidth, 1);
}

TEST_F(MosaicTest, OpeningIrisOpensOutward) {
  // u from 0 up by 50: the first frame is all dark, then the hole grows past (100, 256) at
  // the fifth frame, and the last frame is clear.
  MosaicTransition(2);
  ASSERT_EQ(frames.size(), 7u);
  // At u = 150 the left side still reaches x = 143; at u = 200, the fifth frame, it ends at 93.
  EXPECT_EQ(Dark(&Frame::probe), (std::vector<bool>{true, true, true, true, false, false, false}));
  // Only u = 0 covers x = 288, reaching 293; u = 50 already stops at 243.
  EXPECT_EQ(Dark(&Frame::centre),
            (std::vector<bool>{true, false, false, false, false, false, false}));
  EXPECT_EQ(frames.back().corner, testpics::TerrainColor(0, 0));
}

TEST_F(MosaicTest, ClosingOverABlackViewReturnsAtOnce) {
  platform::BoxFill(Surf::Picture1, 0, 0, 575, 511, 0);
  // Camera and drawn origin differ, so an update of DrawnScrollPx would show.
  ScrollPx = 64;
  DrawnScrollPx = 0;
  MosaicTransition(4);
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(GetPixel(Surf::Form, 0, 0), Rgb(9, 9, 9));  // unit sheet not rebuilt
  EXPECT_EQ(DrawnScrollPx, 0);
  EXPECT_EQ(headless::Now(), 0);
}

TEST_F(MosaicTest, OnlyOneOfTheTwoProbePixelsBlackStillCloses) {
  platform::BoxFill(Surf::Picture1, 0, 0, 575, 511, 0);
  // Only exact 0 counts as black: this one pixel, a single step of blue away, is enough for all
  // eight frames.
  platform::SetPixel(Surf::Picture1, 50, 50, Rgb(0, 0, 1));
  MosaicTransition(3);
  EXPECT_EQ(frames.size(), 8u);
}

TEST_F(MosaicTest, WithMosaicOffOnlyTheStartPreparesTheUnitSheet) {
  OptMosaic = 0;
  ScrollPx = 96;
  // The closing and iris calls come first, because mode 0 draws the unit sheet over the scratch
  // patch that shows they left Form alone.
  MosaicTransition(4);
  MosaicTransition(2);
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(GetPixel(Surf::Form, 0, 0), Rgb(9, 9, 9));
  MosaicTransition(0);
  EXPECT_TRUE(frames.empty());
  ExpectUnitSheetRebuilt();
  EXPECT_EQ(DrawnScrollPx, 96);
}

}  // namespace
