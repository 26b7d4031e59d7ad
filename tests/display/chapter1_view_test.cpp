// Chapter 1's map view drawn with the game's own artwork and content: every unit on screen
// changes its cell, every other cell is the terrain image; the whole-map view shows a square
// per unit. The pictures are also written beside the build for a human look.
#include <string>

#include "display/artwork.h"
#include "display/camera.h"
#include "display/layout.h"
#include "display/renderer.h"
#include "display/wholemap.h"
#include "support/game_fixture.h"

using platform::GetPixel;
using platform::Surf;

namespace {

class Chapter1ViewTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LayoutMainWindow();
    LoadArtwork();
    ASSERT_TRUE(LoadChapterContent(1));
    BuildMapImage();
    MosaicTransition(0);
    CentreOnUnit(1);
    RedrawMap();
  }
  static bool CellIsTerrain(int col, int row) {
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (GetPixel(Surf::Picture1, 32 * col + x, 32 * row + y) !=
            GetPixel(Surf::PictureS, ScrollPx + 32 * col + x, ScrollPy + 32 * row + y))
          return false;
    return true;
  }
};

TEST_F(Chapter1ViewTest, UnitsChangeTheirCellsAndNothingElseDoes) {
  ASSERT_TRUE(UnitOnMap(1));
  int drawn = 0;
  for (int row = 0; row < 16; ++row)
    for (int col = 0; col < 18; ++col) {
      int u = UnitAt(ScrollPx / 32 + col, ScrollPy / 32 + row);
      bool unit = u != 0 && (UnitTable[u].Side == 1 || UnitTable[u].Side == 2);
      EXPECT_EQ(CellIsTerrain(col, row), !unit) << "cell " << col << "," << row << " unit " << u;
      drawn += unit;
    }
  EXPECT_GT(drawn, 0);
  EXPECT_FALSE(CellIsTerrain(CursorPx / 32, CursorPy / 32));  // the leader under the cursor
  headless::SavePng(Surf::Picture1, std::string(TARVANE_OUT_DIR "/chapter1_view.png"));
}

TEST_F(Chapter1ViewTest, WholeMapShowsEveryPlacedUnit) {
  Mzen_Click();
  const uint32_t blue = GetPixel(Surf::Picture4, 96, 0), red = GetPixel(Surf::Picture4, 96, 16);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      int u = UnitAt(x, y);
      if (u == 0) continue;
      EXPECT_EQ(GetPixel(Surf::Picture1, 10 * x + 53, 10 * y + 21), UnitTable[u].Side == 1 ? blue : red)
          << "unit " << u;
    }
  headless::SavePng(Surf::Picture1, std::string(TARVANE_OUT_DIR "/chapter1_wholemap.png"));
}

}  // namespace
