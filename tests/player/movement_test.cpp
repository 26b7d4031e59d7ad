// The movement flood and the walk.
#include <cstdlib>

#include "player/menus.h"
#include "player/movement.h"
#include "player_fixture.h"

namespace player_test {
namespace {

using MovementTest = PlayerTest;

TEST_F(MovementTest, AllowanceZeroReachesNothing) {
  Unit(1, 10, 10);
  ComputeMoveRange(10, 10, 0, 1);
  for (int x = 0; x < kMapSize; ++x)
    for (int y = 0; y < kMapSize; ++y) {
      EXPECT_FALSE(Reached(x, y)) << x << "," << y;
      EXPECT_EQ(MapGrid[x][y].MoveLeft, 0);
    }
}

TEST_F(MovementTest, PlainGroundReachesTheDiamondAndForestLeavesThree) {
  Unit(1, 10, 10);
  ComputeMoveRange(10, 10, 5, 1);
  for (int x = 0; x < kMapSize; ++x)
    for (int y = 0; y < kMapSize; ++y) {
      int d = std::abs(x - 10) + std::abs(y - 10);
      EXPECT_EQ(Reached(x, y), d >= 1 && d <= 5) << x << "," << y;
      if (d <= 5) {
        EXPECT_EQ(MapGrid[x][y].MoveLeft, 5 - d);
      }
    }
  Terrain(11, 10, 6);  // forest beside the unit
  ComputeMoveRange(10, 10, 5, 1);
  EXPECT_EQ(MapGrid[10][10].MoveLeft, 5);
  EXPECT_EQ(MapGrid[11][10].MoveLeft, 3);
  EXPECT_FALSE(Reached(15, 10));  // six points through the forest, seven around it
  EXPECT_TRUE(Reached(14, 10));
}

TEST_F(MovementTest, HeavyTerrainIsNeverEnteredOnFoot) {
  struct Case { uint8_t tile; uint8_t move; };
  const Case cases[] = {{2, 5}, {13, 5}, {1, 5}, {0, 20}, {8, 20}, {18, 20}, {34, 20}, {47, 20}};
  for (const Case& c : cases) {
    SetUp();
    Unit(1, 10, 10, 1, 1, c.move);
    Terrain(11, 10, c.tile);
    ComputeMoveRange(10, 10, c.move, 1);
    EXPECT_FALSE(Reached(11, 10)) << int(c.tile);
    EXPECT_TRUE(Reached(12, 10)) << int(c.tile);  // around it
  }
}

TEST_F(MovementTest, FliersPayOneButNeverEnterWallsAndCostsComeBack) {
  for (uint8_t flier : {uint8_t(5), uint8_t(104)}) {
    SetUp();
    Unit(1, 10, 10, flier >= 100 ? 2 : 1, flier, 3);
    Terrain(11, 10, 0);   // sea
    Terrain(12, 10, 8);   // castle
    Terrain(13, 10, 2);   // mountain
    Terrain(10, 11, 34);  // wall
    Terrain(9, 10, 47);   // closed door
    ComputeMoveRange(10, 10, 3, flier);
    EXPECT_EQ(MapGrid[11][10].MoveLeft, 2);
    EXPECT_EQ(MapGrid[12][10].MoveLeft, 1);
    EXPECT_EQ(MapGrid[13][10].MoveLeft, 0);
    EXPECT_TRUE(Reached(13, 10));
    EXPECT_FALSE(Reached(10, 11));
    EXPECT_FALSE(Reached(9, 10));
    EXPECT_EQ(MapGrid[11][10].MoveCost, 200);
    EXPECT_EQ(MapGrid[12][10].MoveCost, 200);
    EXPECT_EQ(MapGrid[13][10].MoveCost, 6);
    EXPECT_EQ(MapGrid[10][11].MoveCost, 255);
  }
}

TEST_F(MovementTest, EqualWaysInPointToTheLastOfLeftUpRightDown) {
  Unit(1, 10, 10);
  ComputeMoveRange(10, 10, 5, 1);
  // (11, 11) is as cheap from its left neighbour (10, 11) as from its upper one (11, 10).
  EXPECT_EQ(MapGrid[11][11].StepDx, 0);
  EXPECT_EQ(MapGrid[11][11].StepDy, -1);
  // (9, 9) from its right neighbour (10, 9) or its lower one (9, 10): down comes last.
  EXPECT_EQ(MapGrid[9][9].StepDx, 0);
  EXPECT_EQ(MapGrid[9][9].StepDy, 1);
}

// A corridor along row 10 between walls; another unit stands in it at (12, 10).
class CorridorTest : public PlayerTest {
 protected:
  void Corridor() {
    for (int x = 5; x <= 20; ++x) {
      MapLayers[9][x][0] = 34;
      MapLayers[11][x][0] = 34;
    }
    BuildMapGrid();
  }
};

TEST_F(CorridorTest, AlliesArePassedEnemiesBlock) {
  struct Case { uint8_t moverClass; uint8_t otherSide; bool passes; };
  const Case cases[] = {{1, 1, true}, {1, 2, false}, {100, 2, true}, {100, 1, false}};
  for (const Case& c : cases) {
    SetUp();
    Corridor();
    Unit(1, 10, 10, c.moverClass >= 100 ? 2 : 1, c.moverClass, 5);
    Unit(2, 12, 10, c.otherSide, c.otherSide == 2 ? 100 : 1);
    TargetUnit = 0;
    ComputeMoveRange(10, 10, 5, c.moverClass);
    EXPECT_EQ(Reached(12, 10), c.passes) << int(c.moverClass) << " " << int(c.otherSide);
    EXPECT_EQ(Reached(13, 10), c.passes);
    EXPECT_TRUE(Reached(11, 10));
  }
}

TEST_F(MovementTest, EnemyCostCapComesFromTheActingEnemy) {
  Unit(40, 10, 10, 2, 100, 5);
  Terrain(11, 10, 2);  // mountain, cost 6
  TargetUnit = 40;
  EnemyPhase = -1;
  ComputeMoveRange(10, 10, 50, 100);
  EXPECT_FALSE(Reached(11, 10));
  EXPECT_TRUE(Reached(12, 10));  // around the mountain
  UnitTable[40].Move = 6;
  ComputeMoveRange(10, 10, 50, 100);
  EXPECT_TRUE(Reached(11, 10));
}

TEST_F(MovementTest, PlayerWalkOpensTheCommandMenuWithoutCommittingTheCell) {
  Unit(1, 10, 10);
  ComputeMoveRange(10, 10, 5, 1);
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
  ComputeMoveRange(10, 10, 2, 1);
  PathX[0] = 7;
  WalkPath(20, 20, 1);
  EXPECT_EQ(PathX[0], 7);
  EXPECT_EQ(MapLayers[10][10][1], 1);
  EXPECT_EQ(UiFlags[UiCommandMenu], 0);
}

TEST_F(MovementTest, StayingShowsOneFrameOnTheStartCell) {
  Unit(1, 10, 10);
  ComputeMoveRange(10, 10, 5, 1);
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
  ComputeMoveRange(10, 10, 5, 1);
  int32_t t0 = headless::Now();
  WalkPath(14, 10, 1);
  // Four frames; the wait follows every frame but the last.
  EXPECT_GE(headless::Now() - t0, 3 * 30);
  SetUp();
  Unit(1, 10, 10);
  OptQuickEnemy = 1;
  ComputeMoveRange(10, 10, 5, 1);
  t0 = headless::Now();
  WalkPath(14, 10, 1);
  EXPECT_EQ(headless::Now(), t0);
}

TEST_F(MovementTest, ButtonsDuringAWalkAreDropped) {
  Unit(1, 10, 10);
  ComputeMoveRange(10, 10, 5, 1);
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
    TargetUnit = 40;
    EnemyPhase = -1;
    SearchRadius = 50;
    ComputeMoveRange(10, 10, 50, 100);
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
  ComputeMoveRange(1, 1, 200, 1);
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
  ComputeMoveRange(5, 5, 5, 3);
  WalkPath(7, 5, 1);
  uint32_t ground = platform::GetPixel(Surf::Picture1, 7 * 32 + 20, 5 * 32 + 5);
  EXPECT_EQ(platform::GetPixel(Surf::Picture1, 7 * 32 + 3, 5 * 32 + 5), 0xFF0000u);
  EXPECT_NE(ground, 0xFF0000u);
  EXPECT_EQ(platform::GetPixel(Surf::Picture1, 7 * 32 + 20, 5 * 32 + 5), ground);

  SetUp();
  PaintSheetCell(160, 96, 1, 0x0000FF);  // enemy class 101
  ScrollPx = 32;  // drawn where the camera puts the cell
  Unit(40, 5, 5, 2, 101);
  TargetUnit = 40;
  SearchRadius = 5;
  EnemyPhase = -1;
  ComputeMoveRange(5, 5, 5, 101);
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

TEST_F(MovementTest, RangeMarksAreDrawnExceptForAnEnemyInTheEnemyPhase) {
  using platform::Surf;
  auto viewImage = [] { return platform::GetSurface(Surf::Picture1).px; };
  Unit(1, 5, 5);
  Unit(40, 10, 5, 2, 100);
  RedrawMap();
  auto before = viewImage();
  ComputeMoveRange(5, 5, 3, 1);
  EXPECT_NE(viewImage(), before);
  RedrawMap();
  before = viewImage();
  TargetUnit = 40;
  EnemyPhase = -1;
  ComputeMoveRange(10, 5, 3, 100);
  EXPECT_EQ(viewImage(), before);
}

}  // namespace
}  // namespace player_test
