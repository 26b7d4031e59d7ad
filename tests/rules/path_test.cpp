// Following a flood's steps back, where an enemy's walk stops, and the end of an action.
#include "rules/action.h"
#include "rules/path.h"
#include "rules_fixture.h"

namespace {

using PathTest = RulesTest;

TEST_F(PathTest, FollowsTheStepsBackToTheStart) {
  PlaceUnit(1, 10, 10);
  Flood(10, 10, 5, 1);
  PathCells px, py;
  ASSERT_EQ(FollowPathBack(MapGrid, 12, 11, 10, 10, px, py), 3);
  // (12, 11) comes from above (the last of left, up, right, down), and so on to the start.
  const int wantX[] = {12, 12, 11, 10}, wantY[] = {11, 10, 10, 10};
  for (int j = 0; j <= 3; ++j) {
    EXPECT_EQ(px[j], wantX[j]) << j;
    EXPECT_EQ(py[j], wantY[j]) << j;
  }
  EXPECT_EQ(FollowPathBack(MapGrid, 10, 10, 10, 10, px, py), 0);
  EXPECT_EQ(px[0], 10);
}

TEST_F(PathTest, AnUnreachedCellOrAnotherStartHasNoPath) {
  PlaceUnit(1, 10, 10);
  Flood(10, 10, 2, 1);
  PathCells px, py;
  EXPECT_EQ(FollowPathBack(MapGrid, 20, 20, 10, 10, px, py), -1);   // not reached
  EXPECT_EQ(FollowPathBack(MapGrid, 11, 10, 30, 30, px, py), -1);   // flooded from elsewhere
  EXPECT_EQ(FollowPathBack(MapGrid, -1, 10, 10, 10, px, py), -1);   // off the map
}

TEST_F(PathTest, APathLongerThanTheTableIsRefused) {
  // Steps that snake back to (0, 0): row 0 leads left, row 1 right and then up at its end,
  // row 2 left and then up at its start. From (x, 2) that is x + 1 + 47 + 1 + 47 steps.
  for (int x = 0; x < kMapSize; ++x)
    for (int y = 0; y < 3; ++y) {
      MapCell& c = MapGrid[x][y];
      c.StepDx = c.StepDy = 0;
      if (y == 0 && x > 0) c.StepDx = -1;
      if (y == 1) {
        if (x < kMapSize - 1) c.StepDx = 1;
        else c.StepDy = -1;
      }
      if (y == 2) {
        if (x > 0) c.StepDx = -1;
        else c.StepDy = -1;
      }
    }
  PathCells px, py;
  EXPECT_EQ(FollowPathBack(MapGrid, 4, 2, 0, 0, px, py), 100);  // the table's last cell
  EXPECT_EQ(px[100], 0);
  EXPECT_EQ(FollowPathBack(MapGrid, 5, 2, 0, 0, px, py), -1);   // one step too many
}

// An enemy's path along row 10 from (10, 10) to (16, 10), flooded with radius 50.
class EnemyWalkEndTest : public RulesTest {
 protected:
  int End(uint8_t move) {
    ComputeMoveRange(MapGrid, {10, 10, 50, 100, move});
    n_ = FollowPathBack(MapGrid, 16, 10, 10, 10, px_, py_);
    return EnemyWalkEnd(MapGrid, px_, py_, n_, 50, move);
  }
  int XAt(int j) const { return px_[j]; }
  PathCells px_, py_;
  int n_ = 0;
};

TEST_F(EnemyWalkEndTest, StopsOnTheLastCellWithinItsMove) {
  PlaceUnit(40, 10, 10, 2, 100, 3);
  EXPECT_EQ(XAt(End(3)), 13);
  EXPECT_EQ(End(6), 0);  // the goal is exactly within its Move
  EXPECT_EQ(XAt(End(5)), 15);
}

TEST_F(EnemyWalkEndTest, PassesAnOccupiedCellOnlyWhenAFreeOneWithinItsMoveFollows) {
  PlaceUnit(40, 10, 10, 2, 100, 3);
  PlaceUnit(41, 12, 10, 2, 100);
  EXPECT_EQ(XAt(End(3)), 13);  // through 12 to the free 13
  PlaceUnit(42, 13, 10, 2, 100);
  EXPECT_EQ(XAt(End(3)), 11);  // 12 and 13 taken, 14 beyond its Move: stops before them
  EXPECT_EQ(XAt(End(4)), 14);  // with one more point 14 is free and within reach
}

TEST_F(EnemyWalkEndTest, AnOccupiedGoalStopsOneShort) {
  PlaceUnit(40, 10, 10, 2, 100, 6);
  PlaceUnit(41, 16, 10, 2, 100);
  EXPECT_EQ(End(6), 1);
  EXPECT_EQ(XAt(1), 15);
}

TEST_F(PathTest, EndingAnActionPutsTheUnitWhereItsWalkEnded) {
  UnitRecord& u = PlaceUnit(2, 10, 10);
  MapLayers[10][10][1] = 0;  // off the unit layer during its walk
  PathX[0] = 12;
  PathY[0] = 11;
  PathStep = 0;
  MenuCursor = 3;
  SettleAction(2);
  EXPECT_EQ(u.X, 12);
  EXPECT_EQ(u.Y, 11);
  EXPECT_EQ(MapLayers[11][12][1], 2);
  EXPECT_EQ(u.Acted, 1);
  EXPECT_EQ(MenuCursor, 0);

  MenuCursor = 2;
  SettleAction(0);  // no unit: only the menu cursor goes back
  EXPECT_EQ(MenuCursor, 0);
}

}  // namespace
