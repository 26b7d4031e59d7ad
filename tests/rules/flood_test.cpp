// The movement flood: what a mover reaches, with how many points left, and the step back.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "rules_fixture.h"

namespace {

using FloodTest = RulesTest;

TEST_F(FloodTest, AllowanceZeroReachesNothing) {
  PlaceUnit(1, 10, 10);
  Flood(10, 10, 0, 1);
  for (int x = 0; x < kMapSize; ++x)
    for (int y = 0; y < kMapSize; ++y) {
      EXPECT_FALSE(Reached(x, y)) << x << "," << y;
      EXPECT_EQ(MapGrid[x][y].MoveLeft, 0);
    }
}

TEST_F(FloodTest, PlainGroundReachesTheDiamondAndForestLeavesThree) {
  PlaceUnit(1, 10, 10);
  Flood(10, 10, 5, 1);
  for (int x = 0; x < kMapSize; ++x)
    for (int y = 0; y < kMapSize; ++y) {
      int d = std::abs(x - 10) + std::abs(y - 10);
      EXPECT_EQ(Reached(x, y), d >= 1 && d <= 5) << x << "," << y;
      if (d <= 5) {
        EXPECT_EQ(MapGrid[x][y].MoveLeft, 5 - d);
      }
    }
  SetTile(11, 10, 6);  // forest beside the unit
  Flood(10, 10, 5, 1);
  EXPECT_EQ(MapGrid[10][10].MoveLeft, 5);
  EXPECT_EQ(MapGrid[11][10].MoveLeft, 3);
  EXPECT_FALSE(Reached(15, 10));  // six points through the forest, seven around it
  EXPECT_TRUE(Reached(14, 10));
}

TEST_F(FloodTest, HeavyTerrainIsNeverEnteredOnFoot) {
  struct Case { uint8_t tile; uint8_t move; };
  const Case cases[] = {{2, 5}, {13, 5}, {1, 5}, {0, 20}, {8, 20}, {18, 20}, {34, 20}, {47, 20}};
  for (const Case& c : cases) {
    SetUp();
    PlaceUnit(1, 10, 10, 1, 1, c.move);
    SetTile(11, 10, c.tile);
    Flood(10, 10, c.move, 1);
    EXPECT_FALSE(Reached(11, 10)) << int(c.tile);
    EXPECT_TRUE(Reached(12, 10)) << int(c.tile);  // around it
  }
}

TEST_F(FloodTest, FliersPayOneButNeverEnterWallsAndCostsStayAsTheyWere) {
  for (uint8_t flier : {uint8_t(5), uint8_t(104)}) {
    SetUp();
    PlaceUnit(1, 10, 10, flier >= 100 ? 2 : 1, flier, 3);
    SetTile(11, 10, 0);   // sea
    SetTile(12, 10, 8);   // castle
    SetTile(13, 10, 2);   // mountain
    SetTile(10, 11, 34);  // wall
    SetTile(9, 10, 47);   // closed door
    Flood(10, 10, 3, flier);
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

TEST_F(FloodTest, EqualWaysInPointToTheLastOfLeftUpRightDown) {
  PlaceUnit(1, 10, 10);
  Flood(10, 10, 5, 1);
  // (11, 11) is as cheap from its left neighbour (10, 11) as from its upper one (11, 10).
  EXPECT_EQ(MapGrid[11][11].StepDx, 0);
  EXPECT_EQ(MapGrid[11][11].StepDy, -1);
  // (9, 9) from its right neighbour (10, 9) or its lower one (9, 10): down comes last.
  EXPECT_EQ(MapGrid[9][9].StepDx, 0);
  EXPECT_EQ(MapGrid[9][9].StepDy, 1);
}

// A corridor along row 10 between walls; another unit stands in it at (12, 10).
class CorridorTest : public RulesTest {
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
    PlaceUnit(1, 10, 10, c.moverClass >= 100 ? 2 : 1, c.moverClass, 5);
    PlaceUnit(2, 12, 10, c.otherSide, c.otherSide == 2 ? 100 : 1);
    Flood(10, 10, 5, c.moverClass);
    EXPECT_EQ(Reached(12, 10), c.passes) << int(c.moverClass) << " " << int(c.otherSide);
    EXPECT_EQ(Reached(13, 10), c.passes);
    EXPECT_TRUE(Reached(11, 10));
  }
}

TEST_F(FloodTest, AnEnemysCostCapIsItsOwnMove) {
  UnitRecord& e = PlaceUnit(40, 10, 10, 2, 100, 5);
  SetTile(11, 10, 2);  // mountain, cost 6
  ComputeMoveRange(MapGrid, MoverOf(e, 50));
  EXPECT_FALSE(Reached(11, 10));
  EXPECT_TRUE(Reached(12, 10));  // around the mountain
  e.Move = 6;
  ComputeMoveRange(MapGrid, MoverOf(e, 50));
  EXPECT_TRUE(Reached(11, 10));
}

TEST_F(FloodTest, APlayerUnitsCapIsAHundredWhateverItsMove) {
  // Sea (200) beside a player unit with Move 250: still never entered on foot; a cost-7 river
  // is entered with a Move of 7 by a player unit and refused to an enemy of Move 6.
  UnitRecord& p = PlaceUnit(1, 10, 10, 1, 1, 250);
  SetTile(11, 10, 0);
  SetTile(9, 10, 1);
  EXPECT_EQ(MoverOf(p, 7).cap, 100);
  ComputeMoveRange(MapGrid, MoverOf(p, 7));
  EXPECT_FALSE(Reached(11, 10));
  EXPECT_TRUE(Reached(9, 10));
  UnitRecord& e = PlaceUnit(40, 10, 20, 2, 100, 6);
  EXPECT_EQ(MoverOf(e, 7).cap, 6);
  EXPECT_EQ(MoverOf(e, 7).allowance, 7);
}

TEST_F(FloodTest, FillsTheGridItIsGivenAndDrawsNothing) {
  PlaceUnit(1, 10, 10);
  RedrawMap();
  const std::vector<uint32_t> view = platform::GetSurface(platform::Surf::Picture1).px;
  const int refreshes = headless::RefreshCount(platform::Surf::Picture1);
  static MoveGrid own;
  std::memcpy(own, MapGrid, sizeof own);
  ComputeMoveRange(own, {10, 10, 3, 1, 100});
  EXPECT_EQ(own[12][10].MoveLeft, 1);
  EXPECT_EQ(own[12][10].StepDx, -1);
  EXPECT_FALSE(Reached(12, 10));  // MapGrid is not touched
  EXPECT_EQ(MapGrid[10][10].MoveLeft, 0);
  EXPECT_EQ(platform::GetSurface(platform::Surf::Picture1).px, view);
  EXPECT_EQ(headless::RefreshCount(platform::Surf::Picture1), refreshes);
}

TEST_F(FloodTest, ModeTwoEnemiesSearchOneBeyondTheirMove) {
  struct Case { uint8_t mode, move, radius; };
  const Case cases[] = {{2, 5, 6}, {2, 9, 10}, {3, 5, 15}, {4, 5, 25}, {5, 5, 50},
                        {6, 5, 100}, {0, 5, 20}, {1, 5, 20}, {7, 5, 20}};
  for (const Case& c : cases) {
    UnitRecord e{};
    e.AiMode = c.mode;
    e.Move = c.move;
    EXPECT_EQ(SearchRadiusFor(e), c.radius) << "mode " << int(c.mode) << " move " << int(c.move);
  }
}

}  // namespace
