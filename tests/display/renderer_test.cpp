// The map renderer: terrain image, unit sprites, the ghost of the moved unit, smooth
// scrolling and the range marks, checked on exact pixels of the map view.
#include <vector>

#include "core/terrain.h"
#include "display/pictures.h"
#include "display/renderer.h"
#include "support/game_fixture.h"

using platform::GetPixel;
using platform::Surf;
using testpics::SpriteColor;
using testpics::TerrainColor;

namespace {

class RendererTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    testpics::PatternTerrain();
    testpics::MakeUnitSheet();
  }

  // Puts unit u on cell (x, y) of the unit layer and its record.
  static void Place(int u, int x, int y, int side, int classId, int acted = 0) {
    MapLayers[y][x][1] = uint8_t(u);
    UnitTable[u].X = uint8_t(x);
    UnitTable[u].Y = uint8_t(y);
    UnitTable[u].Side = uint8_t(side);
    UnitTable[u].ClassId = uint8_t(classId);
    UnitTable[u].Acted = uint8_t(acted);
  }

  // The colour seen at the centre of the sprite square drawn with top-left (dx, dy).
  static uint32_t SpriteAt(int dx, int dy) { return GetPixel(Surf::Picture1, dx + 16, dy + 16); }
  // True when the 32 x 32 cell at (dx, dy) of the map view shows nothing but terrain.
  static bool PlainTerrain(int dx, int dy) {
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (GetPixel(Surf::Picture1, dx + x, dy + y) != TerrainColor(ScrollPx + dx + x, ScrollPy + dy + y))
          return false;
    return true;
  }
};

TEST_F(RendererTest, UnitOnBottomRightCellOfViewIsDrawnThere) {
  Place(3, 17, 15, 1, 1);
  RedrawMap();
  // Silhouette takes the sprite, the rest of the cell keeps the terrain under it.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      uint32_t want = testpics::InSilhouette(x, y) ? SpriteColor(0, 0) : TerrainColor(544 + x, 480 + y);
      ASSERT_EQ(GetPixel(Surf::Picture1, 544 + x, 480 + y), want) << x << "," << y;
    }
}

TEST_F(RendererTest, OnlyTheCellsOfTheViewAreScanned) {
  // Column 18 is just right of the view; its unit is not drawn even when its record (which
  // gives the drawing position) disagrees with the layer and points inside the view.
  Place(4, 18, 0, 1, 1);
  UnitTable[4].X = 2;
  RedrawMap();
  for (int y = 0; y < 512; y += 32)
    for (int x = 0; x < 576; x += 32) ASSERT_TRUE(PlainTerrain(x, y)) << x << "," << y;
}

TEST_F(RendererTest, UnitIsDrawnWhereItsRecordSays) {
  Place(4, 5, 5, 1, 1);
  UnitTable[4].X = 7;
  RedrawMap();
  EXPECT_TRUE(PlainTerrain(160, 160));
  EXPECT_EQ(SpriteAt(224, 160), SpriteColor(0, 0));
}

TEST_F(RendererTest, SpriteColumnsBySideAndActed) {
  struct Case {
    int side, classId, acted, column, row;
  } cases[] = {
      {1, 1, 0, 0, 0}, {1, 3, 1, 1, 2}, {2, 100, 0, 3, 0}, {2, 108, 1, 4, 8}, {1, 9, 0, 0, 8},
  };
  for (const Case& c : cases) {
    ResetAll();
    testpics::PatternTerrain();
    testpics::MakeUnitSheet();
    Place(7, 4, 6, c.side, c.classId, c.acted);
    RedrawMap();
    EXPECT_EQ(SpriteAt(128, 192), SpriteColor(c.column, c.row))
        << "side " << c.side << " class " << c.classId << " acted " << c.acted;
  }
}

TEST_F(RendererTest, NothingIsDrawnForSideZeroOrAClassWithoutASpriteRow) {
  struct Case {
    int side, classId;
  } cases[] = {{0, 1}, {3, 1}, {1, 0}, {1, 10}, {2, 99}, {2, 109}, {2, 250}};
  for (const Case& c : cases) {
    ResetAll();
    testpics::PatternTerrain();
    testpics::MakeUnitSheet();
    Place(7, 4, 6, c.side, c.classId);
    RedrawMap();
    EXPECT_TRUE(PlainTerrain(128, 192)) << "side " << c.side << " class " << c.classId;
  }
}

TEST_F(RendererTest, BadUnitBytesAndPositionsDrawNothing) {
  MapLayers[2][2][1] = 150;  // names no unit
  Place(9, 3, 3, 1, 1);
  UnitTable[9].X = 255;      // record says off the map
  RedrawMap();
  EXPECT_TRUE(PlainTerrain(64, 64));
  EXPECT_TRUE(PlainTerrain(96, 96));
}

// The moved unit, out of the unit layer while its command menu is open.
class GhostTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    UnitTable[5].Side = 1;
    UnitTable[5].ClassId = 2;
    UnitTable[5].Acted = 1;  // the ghost shows the ready picture all the same
    UnitTable[5].X = 1;
    UnitTable[5].Y = 1;
    SelectedUnit = 5;
    PathX[0] = 6;
    PathY[0] = 4;
    PathX[1] = 5;
    PathY[1] = 4;
    PathStep = 0;
  }
};

TEST_F(GhostTest, DrawnFromTheReadyColumnOnItsPathCellWhileAWindowIsOpen) {
  Place(8, 10, 10, 1, 1);  // another player unit in view
  for (int flag = 1; flag <= 9; ++flag) {
    for (int16_t& f : UiFlags) f = 0;
    UiFlags[flag] = -1;
    testpics::PatternTerrain();
    RedrawMap();
    EXPECT_EQ(SpriteAt(192, 128), SpriteColor(0, 1)) << "UiFlags " << flag;
  }
}

TEST_F(GhostTest, DrawnWhenItIsTheOnlyPlayerUnitInView) {
  Place(30, 2, 2, 2, 100);  // an enemy does not count
  UiFlags[UiCommandMenu] = -1;
  RedrawMap();
  EXPECT_EQ(SpriteAt(192, 128), SpriteColor(0, 1));
}

TEST_F(GhostTest, NotDrawnWithNoWindowOrOnlyTheMapMenuOpen) {
  Place(8, 10, 10, 1, 1);
  RedrawMap();
  EXPECT_TRUE(PlainTerrain(192, 128));
  UiFlags[UiMapMenu] = -1;
  RedrawMap();
  EXPECT_TRUE(PlainTerrain(192, 128));
}

TEST_F(GhostTest, NotDrawnTwiceWhenTheScanHasJustDrawnTheSelectedUnit) {
  Place(8, 1, 0, 1, 1);      // another player unit, scanned first
  Place(5, 3, 3, 1, 2, 0);   // the selected unit itself, still in the layer, scanned last
  UiFlags[UiCommandMenu] = -1;
  RedrawMap();
  EXPECT_EQ(SpriteAt(96, 96), SpriteColor(0, 1));
  EXPECT_TRUE(PlainTerrain(192, 128));
}

TEST_F(GhostTest, FollowsTheCellWhereTheUnitStandsOnItsPath) {
  UiFlags[UiWeaponList] = -1;
  PathStep = 1;
  RedrawMap();
  EXPECT_EQ(SpriteAt(160, 128), SpriteColor(0, 1));
  EXPECT_TRUE(PlainTerrain(192, 128));
  PathStep = 101;  // no such path cell
  testpics::PatternTerrain();
  RedrawMap();
  EXPECT_TRUE(PlainTerrain(160, 128));
}

// Origins of the frames: pixel (0, 0) of the map view tells which map pixel it shows.
class SmoothTest : public RendererTest {
 protected:
  std::vector<std::pair<int, int>> origins;
  void SetUp() override {
    RendererTest::SetUp();
    OptSmoothMap = 1;
    headless::OnRefresh([this](Surf s) {
      if (s != Surf::Picture1) return;
      uint32_t c = GetPixel(Surf::Picture1, 0, 0);
      origins.push_back({testpics::TerrainX(c), testpics::TerrainY(c)});
    });
  }
  void TearDown() override { headless::OnRefresh(nullptr); }
};

TEST_F(SmoothTest, OneCellShowsThreeInBetweenOrigins) {
  ScrollPx = 32;
  RedrawMap();
  std::vector<std::pair<int, int>> want{{8, 0}, {16, 0}, {24, 0}, {32, 0}};
  EXPECT_EQ(origins, want);
  EXPECT_EQ(DrawnScrollPx, 32);
  EXPECT_EQ(DrawnScrollPy, 0);
}

TEST_F(SmoothTest, CameraJumpShowsQuarterSteps) {
  ScrollPx = 960;
  ScrollPy = 1024;
  RedrawMap();
  std::vector<std::pair<int, int>> want{{240, 256}, {480, 512}, {720, 768}, {960, 1024}};
  EXPECT_EQ(origins, want);
}

TEST_F(SmoothTest, ScrollingBackRunsTheOtherWay) {
  DrawnScrollPx = ScrollPx = 64;
  DrawnScrollPy = 32;
  ScrollPy = 0;
  RedrawMap();
  std::vector<std::pair<int, int>> want{{64, 24}, {64, 16}, {64, 8}, {64, 0}};
  EXPECT_EQ(origins, want);
}

TEST_F(SmoothTest, UnitsDuringInBetweenFramesComeFromTheFinalView) {
  // Column 18 enters the view with the step. The in-between frames already scan the final
  // view, so its unit rides in with the terrain: drawn at 576 - origin, its silhouette covers
  // pixel x 562 from the third frame (origin 24) on.
  Place(6, 18, 3, 1, 1);
  std::vector<uint32_t> seen;
  headless::OnRefresh([&](Surf s) {
    if (s == Surf::Picture1) seen.push_back(GetPixel(Surf::Picture1, 562, 112));
  });
  ScrollPx = 32;
  RedrawMap();
  std::vector<uint32_t> want{TerrainColor(8 + 562, 112), TerrainColor(16 + 562, 112),
                             SpriteColor(0, 0), SpriteColor(0, 0)};
  EXPECT_EQ(seen, want);
}

TEST_F(SmoothTest, NoInBetweenFramesWhenOffAcceleratedOrWithRangeShown) {
  struct Case {
    uint8_t smooth, period;
    int16_t range;
  } cases[] = {{0, 100, 0}, {1, 25, 0}, {1, 100, -1}};
  for (const Case& c : cases) {
    origins.clear();
    OptSmoothMap = c.smooth;
    FramePeriod = c.period;
    ShowRange = c.range;
    DrawnScrollPx = 0;
    ScrollPx = 32;
    RedrawMap();
    std::vector<std::pair<int, int>> want{{32, 0}};
    EXPECT_EQ(origins, want) << int(c.smooth) << " " << int(c.period) << " " << c.range;
  }
}

TEST_F(SmoothTest, NoInBetweenFramesWhenTheCameraDidNotMove) {
  RedrawMap();
  EXPECT_EQ(origins.size(), 1u);
}

// Range marks: reached cells (a step back toward the start) get a mark, nothing else does.
class RangeMarkTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    ShowRange = -1;
    // Start cell (5, 5) has no step; (6, 5) and (5, 4) are reached; (7, 7) is not.
    MapGrid[5][5].MoveLeft = 3;
    MapGrid[6][5].StepDx = -1;
    MapGrid[5][4].StepDy = 1;
  }
};

TEST_F(RangeMarkTest, OutlineStylesMarkOnlyReachedCells) {
  const uint32_t colours[4] = {platform::Rgb(80, 120, 255), platform::Rgb(120, 120, 150),
                               platform::Rgb(200, 80, 200), platform::Rgb(255, 140, 100)};
  for (uint8_t style = 0; style < 4; ++style) {
    RangeMarkStyle = style;
    testpics::PatternTerrain();
    RedrawMap();
    for (auto [cx, cy] : {std::pair{6, 5}, std::pair{5, 4}}) {
      const int l = 32 * cx, t = 32 * cy;
      EXPECT_EQ(GetPixel(Surf::Picture1, l + 2, t + 2), colours[style]) << int(style);
      EXPECT_EQ(GetPixel(Surf::Picture1, l + 29, t + 29), colours[style]);
      EXPECT_EQ(GetPixel(Surf::Picture1, l + 15, t + 2), colours[style]);
      EXPECT_EQ(GetPixel(Surf::Picture1, l + 29, t + 15), colours[style]);
      EXPECT_EQ(GetPixel(Surf::Picture1, l + 15, t + 15), TerrainColor(l + 15, t + 15));
      EXPECT_EQ(GetPixel(Surf::Picture1, l + 31, t + 31), TerrainColor(l + 31, t + 31));
    }
    EXPECT_TRUE(PlainTerrain(160, 160)) << "start cell, style " << int(style);
    EXPECT_TRUE(PlainTerrain(224, 224)) << "unreached cell, style " << int(style);
  }
  EXPECT_EQ(platform::GetSurface(Surf::Picture1).penWidth, 1);
}

TEST_F(RangeMarkTest, StyleFourIsASmallRedSquare) {
  RangeMarkStyle = 4;
  RedrawMap();
  const int l = 192, t = 160;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      bool in = x >= 10 && x <= 20 && y >= 10 && y <= 20;
      ASSERT_EQ(GetPixel(Surf::Picture1, l + x, t + y), in ? testpics::kRed : TerrainColor(l + x, t + y))
          << x << "," << y;
    }
  EXPECT_TRUE(PlainTerrain(160, 160));
}

TEST_F(RangeMarkTest, MarksFollowTheViewOrigin) {
  ScrollPx = DrawnScrollPx = 128;
  RangeMarkStyle = 4;
  RedrawMap();
  EXPECT_EQ(GetPixel(Surf::Picture1, 192 - 128 + 15, 160 + 15), testpics::kRed);
}

TEST_F(RangeMarkTest, HiddenWhenRangeIsNotShown) {
  ShowRange = 0;
  RangeMarkStyle = 4;
  RedrawMap();
  EXPECT_TRUE(PlainTerrain(192, 160));
}

TEST_F(RangeMarkTest, Label2CyclesTheFiveStyles) {
  std::vector<int> seen;
  for (int i = 0; i < 6; ++i) {
    Label2_Click();
    seen.push_back(RangeMarkStyle);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 0, 1}));
}

// The terrain image.
class MapImageTest : public GameTest {
 protected:
  // A terrain sheet in which every pixel is different.
  static uint32_t SheetColor(int x, int y) { return platform::Rgb(x + 1, y + 1, 99); }
  void SetUp() override {
    GameTest::SetUp();
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 160; ++x) platform::SetPixel(Surf::Picture2, x, y, SheetColor(x, y));
  }
  static uint32_t TilePixel(int tile, int x, int y) {
    return SheetColor(16 * (tile % 10) + x, 16 * (tile / 10) + y);
  }
};

TEST_F(MapImageTest, EveryCellShowsItsTileAtTwiceTheSize) {
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) MapLayers[y][x][0] = uint8_t((x * 7 + y * 13) % 60);
  BuildMapImage();
  for (int py = 0; py < 1536; ++py)
    for (int px = 0; px < 1536; ++px) {
      int tile = MapLayers[py / 32][px / 32][0];
      ASSERT_EQ(GetPixel(Surf::PictureS, px, py), TilePixel(tile, (px % 32) / 2, (py % 32) / 2))
          << px << "," << py;
    }
}

TEST_F(MapImageTest, ATileNumberWithoutAPictureIsBlack) {
  testpics::PatternTerrain();
  MapLayers[3][4][0] = 60;
  MapLayers[3][5][0] = 255;
  BuildMapImage();
  for (int cell = 4; cell <= 5; ++cell)
    for (int y = 96; y < 128; ++y)
      for (int x = 32 * cell; x < 32 * cell + 32; ++x) ASSERT_EQ(GetPixel(Surf::PictureS, x, y), 0u);
  EXPECT_EQ(GetPixel(Surf::PictureS, 200, 100), TilePixel(0, 4, 2));
}

TEST_F(MapImageTest, InPlaceDoublingEqualsScalingACopy) {
  testpics::PatternTerrain();
  std::vector<uint32_t> copy(768 * 768);
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 768; ++x) copy[y * 768 + x] = GetPixel(Surf::PictureS, x, y);
  platform::StretchBlit(Surf::PictureS, 0, 0, 1536, 1536, Surf::PictureS, 0, 0, 768, 768);
  for (int y = 0; y < 1536; ++y)
    for (int x = 0; x < 1536; ++x)
      ASSERT_EQ(GetPixel(Surf::PictureS, x, y), copy[(y / 2) * 768 + x / 2]) << x << "," << y;
}

TEST_F(MapImageTest, PatchMapTileRedrawsOneCell) {
  BuildMapImage();  // all tile 0
  PatchMapTile(47, 2, 37);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      ASSERT_EQ(GetPixel(Surf::PictureS, 1504 + x, 64 + y), TilePixel(37, x / 2, y / 2));
  EXPECT_EQ(GetPixel(Surf::PictureS, 1503, 64), TilePixel(0, 15, 0));
  EXPECT_EQ(GetPixel(Surf::PictureS, 1504, 96), TilePixel(0, 0, 0));
  PatchMapTile(48, 2, 37);  // off the map: nothing
  PatchMapTile(-1, 0, 37);
  EXPECT_EQ(GetPixel(Surf::PictureS, 0, 0), TilePixel(0, 0, 0));
}

TEST(MapGridTest, TerrainCostAndUnitPositionsComeFromTheLayers) {
  ResetAll(false);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) MapLayers[y][x][0] = uint8_t((x + 48 * y) % 61);
  MapLayers[7][9][1] = 12;
  MapLayers[0][47][1] = 101;
  MapLayers[5][5][1] = 150;  // names no unit: ignored
  UnitTable[13].X = 3;
  UnitTable[13].Y = 4;       // not in the layer: keeps its place
  MapGrid[2][2].StepDx = 1;
  MapGrid[2][2].MoveLeft = 4;
  BuildMapGrid();
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      ASSERT_EQ(MapGrid[x][y].Terrain, MapLayers[y][x][0]);
      ASSERT_EQ(MapGrid[x][y].MoveCost, TerrainMoveCost(MapLayers[y][x][0]));
    }
  EXPECT_EQ(UnitTable[12].X, 9);
  EXPECT_EQ(UnitTable[12].Y, 7);
  EXPECT_EQ(UnitTable[101].X, 47);
  EXPECT_EQ(UnitTable[101].Y, 0);
  EXPECT_EQ(UnitTable[13].X, 3);
  EXPECT_EQ(UnitTable[13].Y, 4);
  EXPECT_EQ(MapGrid[2][2].StepDx, 1);  // the flood's results stay
  EXPECT_EQ(MapGrid[2][2].MoveLeft, 4);
}

}  // namespace
