// The movement flood and the walk.
#include <cstdlib>

#include "display/walk.h"
#include "player/menus.h"
#include "player/movement.h"
#include "rules/flood.h"
#include "player_fixture.h"

namespace player_test {
namespace {

using MovementTest = PlayerTest;

// The flood of MapGrid a walk follows, by a mover with a player unit's cap.
void Flood(uint8_t x, uint8_t y, uint8_t allowance, uint8_t classId) {
  ComputeMoveRange(MapGrid, {x, y, allowance, classId, 100});
}

TEST_F(MovementTest, PlayerWalkOpensTheCommandMenuWithoutCommittingTheCell) {
  Unit(1, 10, 10);
  Flood(10, 10, 5, 1);
  ShowRange = -1;
  SelectedUnit = 1;
  WalkPath(12, 11, 1);
  EXPECT_EQ(PathX[0], 12);
  EXPECT_EQ(PathY[0], 11);
  EXPECT_EQ(PathStep, 0);
  EXPECT_EQ(PathX[3], 10);
  EXPECT_EQ(PathY[3], 10);
  EXPECT_EQ(ShowRange, 0);
  EXPECT_EQ(MapLayers[10][10][1], 0);  // in neither cell of the unit layer
  EXPECT_EQ(MapLayers[11][12][1], 0);
  EXPECT_EQ(UnitTable[1].X, 10);
  EXPECT_EQ(UiFlags[UiCommandMenu], -1);
  EXPECT_FALSE(WalkInProgress);
}

TEST_F(MovementTest, UnreachedDestinationChangesNothing) {
  Unit(1, 10, 10);
  Flood(10, 10, 2, 1);
  PathX[0] = 7;
  WalkPath(20, 20, 1);
  EXPECT_EQ(PathX[0], 7);
  EXPECT_EQ(MapLayers[10][10][1], 1);
  EXPECT_EQ(UiFlags[UiCommandMenu], 0);
}

TEST_F(MovementTest, StayingShowsOneFrameOnTheStartCell) {
  Unit(1, 10, 10);
  Flood(10, 10, 5, 1);
  StayFlag = -1;
  WalkPath(10, 10, 1);
  EXPECT_EQ(StayFlag, 0);
  EXPECT_EQ(PathX[1], 10);
  EXPECT_EQ(PathY[1], 10);
  EXPECT_EQ(PathStep, 0);
  EXPECT_EQ(UiFlags[UiCommandMenu], -1);
}

TEST_F(MovementTest, StepsWaitTheirTimeUnlessQuick) {
  Unit(1, 10, 10);
  Flood(10, 10, 5, 1);
  int32_t t0 = headless::Now();
  WalkPath(14, 10, 1);
  // Four frames; the wait follows every frame but the last.
  EXPECT_GE(headless::Now() - t0, 3 * 30);
  SetUp();
  Unit(1, 10, 10);
  OptQuickEnemy = 1;
  Flood(10, 10, 5, 1);
  t0 = headless::Now();
  WalkPath(14, 10, 1);
  EXPECT_EQ(headless::Now(), t0);
}

TEST_F(MovementTest, ButtonsDuringAWalkAreDropped) {
  Unit(1, 10, 10);
  Flood(10, 10, 5, 1);
  SelectedUnit = 1;
  CursorTo(14, 10);
  bool sawWalk = false;
  headless::CallAt(headless::Now() + 1, [&] {
    sawWalk = WalkInProgress;
    Press(kCancel);
    Press(kLeft);
    Press(kConfirm);
  });
  WalkPath(14, 10, 1);
  EXPECT_TRUE(sawWalk);
  EXPECT_EQ(CursorX(), 14);          // the cursor did not move
  EXPECT_EQ(UiFlags[UiCommandMenu], -1);         // and the walk still ended in the command menu
  EXPECT_EQ(UiFlags[UiMapMenu], 0);
}

// An enemy walk along row 10 from (10, 10) to (16, 10) on plain ground, searched with radius 50.
class EnemyWalkTest : public PlayerTest {
 protected:
  void Plan(uint8_t move) {
    Unit(40, 10, 10, 2, 100, move);
    EnemyPhase = -1;
    SearchRadius = 50;
    ComputeMoveRange(MapGrid, MoverOf(UnitTable[40], 50));
  }
};

TEST_F(EnemyWalkTest, StopsOnTheLastCellWithinItsMove) {
  Plan(3);
  WalkPath(16, 10, 40);
  EXPECT_EQ(PathX[PathStep], 13);
  EXPECT_EQ(PathY[PathStep], 10);
  EXPECT_EQ(UiFlags[UiCommandMenu], 0);  // no command menu for an enemy
}

TEST_F(EnemyWalkTest, WalksThroughAnOccupiedCellOnlyWhenAFreeOneFollows) {
  Plan(3);
  Unit(41, 12, 10, 2, 100);
  WalkPath(16, 10, 40);
  EXPECT_EQ(PathX[PathStep], 13);  // through the ally at 12 to the free 13

  SetUp();
  Plan(3);
  Unit(41, 12, 10, 2, 100);
  Unit(42, 13, 10, 2, 100);
  WalkPath(16, 10, 40);
  EXPECT_EQ(PathX[PathStep], 11);  // 12 and 13 taken, 14 is beyond its Move: stops before
}

TEST_F(EnemyWalkTest, AnOccupiedDestinationStopsOneShort) {
  Plan(5);
  Unit(41, 12, 10, 2, 100);
  WalkPath(12, 10, 40);
  EXPECT_EQ(PathStep, 1);
  EXPECT_EQ(PathX[PathStep], 11);
}

TEST_F(MovementTest, APathLongerThanTheTableIsRefused) {
  // A serpentine corridor: rows 1, 3, 5, ... open, joined at alternating ends; walls between.
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x) MapLayers[y][x][0] = 34;
  for (int y = 1; y < 9; y += 2) {
    for (int x = 1; x < 47; ++x) MapLayers[y][x][0] = 20;
    if (y + 2 < 9) MapLayers[y + 1][(y / 2) % 2 == 0 ? 46 : 1][0] = 20;
  }
  BuildMapGrid();
  Unit(1, 1, 1, 1, 1, 200);
  Flood(1, 1, 200, 1);
  ASSERT_TRUE(Reached(46, 5));  // 45 + 2 + 45 + 2 + 45 steps away
  EXPECT_GT(MapGrid[1][1].MoveLeft - MapGrid[46][5].MoveLeft, 100);
  int16_t before = PathX[100];
  WalkPath(46, 5, 1);
  EXPECT_EQ(PathX[100], before);
  EXPECT_EQ(MapLayers[1][1][1], 1);
  EXPECT_EQ(UiFlags[UiCommandMenu], 0);
}


// A recognisable sprite on the doubled sheet: the mask is black in the left half of the cell,
// the picture paints that half in a colour.
void PaintSheetCell(int maskX, int pictureX, int row, uint32_t colour) {
  using platform::Surf;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      platform::SetPixel(Surf::Form, maskX + x, row * 32 + y, x < 16 ? 0 : 0xFFFFFF);
      platform::SetPixel(Surf::Form, pictureX + x, row * 32 + y, x < 16 ? colour : 0);
    }
}

TEST_F(MovementTest, TheWalkerIsDrawnThroughItsMaskFromTheDoubledSheet) {
  using platform::Surf;
  PaintSheetCell(64, 0, 2, 0xFF0000);  // player class 3
  Unit(1, 5, 5, 1, 3);
  Flood(5, 5, 5, 3);
  WalkPath(7, 5, 1);
  uint32_t ground = platform::GetPixel(Surf::Picture1, 7 * 32 + 20, 5 * 32 + 5);
  EXPECT_EQ(platform::GetPixel(Surf::Picture1, 7 * 32 + 3, 5 * 32 + 5), 0xFF0000u);
  EXPECT_NE(ground, 0xFF0000u);
  EXPECT_EQ(platform::GetPixel(Surf::Picture1, 7 * 32 + 20, 5 * 32 + 5), ground);

  SetUp();
  PaintSheetCell(160, 96, 1, 0x0000FF);  // enemy class 101
  ScrollPx = 32;  // drawn where the camera puts the cell
  Unit(40, 5, 5, 2, 101);
  SearchRadius = 5;
  EnemyPhase = -1;
  ComputeMoveRange(MapGrid, MoverOf(UnitTable[40], 5));
  WalkPath(7, 5, 40);
  EXPECT_EQ(platform::GetPixel(Surf::Picture1, 7 * 32 - 32 + 3, 5 * 32 + 5), 0x0000FFu);
}

TEST_F(MovementTest, WalksAndSelectionPlayTheirSounds) {
  OptSound = 1;
  Unit(1, 5, 5);
  Unit(2, 9, 9, 1, 5);  // a flier
  CursorTo(5, 5);
  Confirm();
  ASSERT_FALSE(headless::Effects().empty());
  EXPECT_EQ(headless::Effects().back(), "wav/選択.wav");
  CursorTo(6, 5);
  Confirm();
  ASSERT_GE(headless::Effects().size(), 3u);
  EXPECT_EQ(headless::Effects()[1], "wav/決定.wav");
  EXPECT_EQ(headless::Effects()[2], "wav/移動.wav");
  Choose("待機");
  headless::ClearLogs();
  WalkTo(2, 9, 10);
  EXPECT_EQ(headless::Effects().back(), "wav/移動2.wav");
}

TEST_F(MovementTest, SelectionDrawsTheRangeMarksTheFloodItselfNone) {
  using platform::Surf;
  auto viewImage = [] { return platform::GetSurface(Surf::Picture1).px; };
  Unit(1, 5, 5);
  Unit(40, 10, 5, 2, 100);
  RedrawMap();
  auto before = viewImage();
  ShowMoveRange(UnitTable[1]);
  EXPECT_NE(viewImage(), before);
  RedrawMap();
  before = viewImage();
  EnemyPhase = -1;
  ComputeMoveRange(MapGrid, MoverOf(UnitTable[40], 3));
  EXPECT_EQ(viewImage(), before);
}

}  // namespace
}  // namespace player_test
