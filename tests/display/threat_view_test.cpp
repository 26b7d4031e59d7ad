// The threat view on chapter 1's map view: a style of its own on exactly the marked cells,
// units drawn over it unchanged, nothing at all while the option is off. The pictures are
// written beside the build for a human look.
#include <string>
#include <vector>

#include "display/camera.h"
#include "display/artwork.h"
#include "display/layout.h"
#include "display/renderer.h"
#include "display/threat_marks.h"
#include "display/wholemap.h"
#include "enemy/threat.h"
#include "player/movement.h"
#include "support/game_fixture.h"

using platform::GetPixel;
using platform::Surf;

namespace {

class ThreatViewDrawing : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LayoutMainWindow();
    LoadArtwork();
    ASSERT_TRUE(LoadChapterContent(1));
    BuildMapImage();
    MosaicTransition(0);
    SetMapControls(0, -1);
    CentreOnUnit(1);
  }
  static void TurnOn(bool on) {
    platform::PlayerSettings s = platform::Settings();
    s.threatView = on;
    platform::SetSettings(s);
  }
  // The pixels of a cell of the map view.
  static std::vector<uint32_t> Cell(int col, int row) {
    std::vector<uint32_t> px;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) px.push_back(GetPixel(Surf::Picture1, 32 * col + x, 32 * row + y));
    return px;
  }
  static std::vector<std::vector<uint32_t>> View() {
    std::vector<std::vector<uint32_t>> v;
    for (int row = 0; row < 16; ++row)
      for (int col = 0; col < 18; ++col) v.push_back(Cell(col, row));
    return v;
  }
};

TEST_F(ThreatViewDrawing, MarksOnlyThreatenedCellsAndLeavesUnitsAsTheyAre) {
  // A player unit right of the axe fighter up left in the view, where it will be struck.
  const int ex = ScrollPx / 32 + 3, ey = ScrollPy / 32 + 1;
  ASSERT_EQ(UnitTable[UnitAt(ex, ey)].Side, 2);
  ASSERT_EQ(UnitAt(ex + 1, ey), 0);
  MapLayers[UnitTable[2].Y][UnitTable[2].X][1] = 0;
  MapLayers[ey][ex + 1][1] = 2;
  BuildMapGrid();
  RedrawMap();
  const auto off = View();
  TurnOn(true);
  UpdateThreatView();
  const auto on = View();
  int marked = 0, unitsMarked = 0;
  for (int row = 0; row < 16; ++row)
    for (int col = 0; col < 18; ++col) {
      const int x = ScrollPx / 32 + col, y = ScrollPy / 32 + row;
      const auto& a = off[size_t(row * 18 + col)];
      const auto& b = on[size_t(row * 18 + col)];
      if (!ThreatMarks[x][y]) {
        EXPECT_EQ(a, b) << "cell " << x << "," << y;
        continue;
      }
      ++marked;
      int changed = 0;
      for (size_t i = 0; i < a.size(); ++i) changed += a[i] != b[i];
      // The ground of the cell, less what a unit covers.
      EXPECT_GT(changed, UnitAt(x, y) == 0 ? 512 : 100) << "cell " << x << "," << y;
      // A unit on a threatened cell keeps every pixel of its own picture.
      // (Mask columns of the doubled unit sheet: 2 for player rows, 5 for enemy rows.)
      const int u = UnitAt(x, y);
      if (u == 0) continue;
      const bool enemy = UnitTable[u].Side == 2;
      const int maskX = 32 * (enemy ? 5 : 2), maskY = 32 * (UnitTable[u].ClassId - (enemy ? 100 : 1));
      int kept = 0;
      for (size_t i = 0; i < a.size(); ++i)
        if (GetPixel(Surf::Form, maskX + int(i % 32), maskY + int(i / 32)) == 0) {
          EXPECT_EQ(a[i], b[i]) << "unit " << u << " pixel " << i;
          ++kept;
        }
      EXPECT_GT(kept, 100) << "unit " << u;
      unitsMarked += UnitTable[u].Side == 1;
    }
  EXPECT_GT(marked, 10);
  EXPECT_GE(unitsMarked, 1);
  headless::SavePng(Surf::Picture1, std::string(TARVANE_OUT_DIR "/chapter1_threat_view.png"));

  TurnOn(false);
  RedrawMap();
  EXPECT_EQ(View(), off) << "off again: the map as it was";
}

TEST_F(ThreatViewDrawing, OneEnemysReachIsDrawnInTheSameMarkingOnItsCellsAlone) {
  const int ex = ScrollPx / 32 + 3, ey = ScrollPy / 32 + 1;
  const int u = UnitAt(ex, ey);
  ASSERT_EQ(UnitTable[u].Side, 2);
  RedrawMap();
  const auto off = View();
  TurnOn(true);
  UpdateThreatView();
  const auto all = View();
  ShowEnemyReach(u);
  ASSERT_TRUE(ThreatFocused());
  RedrawMap();
  const auto one = View();
  int reached = 0, others = 0;
  for (int row = 0; row < 16; ++row)
    for (int col = 0; col < 18; ++col) {
      const int x = ScrollPx / 32 + col, y = ScrollPy / 32 + row;
      const size_t i = size_t(row * 18 + col);
      EXPECT_TRUE(!ThreatFocus[x][y] || ThreatMarks[x][y]) << "within every enemy's marks: " << x << "," << y;
      EXPECT_EQ(one[i], ThreatFocus[x][y] ? all[i] : off[i]) << "cell " << x << "," << y;
      reached += ThreatFocus[x][y];
      others += ThreatMarks[x][y] && !ThreatFocus[x][y];
    }
  EXPECT_GT(reached, 5);
  EXPECT_GT(others, 5) << "other enemies' cells are left bare";
  ShowMoveRange(UnitTable[u]);  // as confirming on it draws its range over the reach
  headless::SavePng(Surf::Picture1, std::string(TARVANE_OUT_DIR "/chapter1_enemy_reach.png"));
  ClearThreatFocus();
  RedrawMap();
  EXPECT_EQ(View(), all) << "every enemy's marks again";
}

}  // namespace
