#include <algorithm>
#include <gtest/gtest.h>

#include "enemy/enemy_ai.h"
#include "enemy_fixture.h"
#include "platform/headless/headless.h"

using EnemyAi = EnemyTest;

// The attack choice: the weakest player unit in reach, strict comparisons in offset order.
struct TargetCase {
  const char* name;
  uint8_t weapon;
  int hpLeft, hpUp;    // adjacent units left and above the enemy (0 = none)
  int hpFar;           // a unit two cells to the left (0 = none)
  int expected;        // unit that is attacked: 2 left, 3 up, 4 far, 0 nobody
};

TEST_F(EnemyAi, AttacksTheWeakestUnitInReach) {
  const TargetCase cases[] = {
      {"sword, equal HP: left comes first", kSword, 12, 12, 0, 2},
      {"sword, up weaker", kSword, 12, 9, 0, 3},
      {"bow ignores adjacent units", kBow, 5, 0, 20, 4},
      {"1-2 weapon: 6 + 15 is not below 20", kHandAxe, 6, 0, 20, 4},
      {"1-2 weapon: 4 + 15 is below 20", kHandAxe, 4, 0, 20, 2},
      {"1-2 weapon: only adjacent, left 10 then up 5", kHandAxe, 10, 5, 0, 2},
  };
  for (const TargetCase& c : cases) {
    SetUp();
    Place(40, 2, 10, 10, 20, c.weapon, 5, 1);  // a guard: it never moves
    if (c.hpLeft) Place(2, 1, 9, 10, c.hpLeft);
    if (c.hpUp) Place(3, 1, 10, 9, c.hpUp);
    if (c.hpFar) Place(4, 1, 8, 10, c.hpFar);
    SelectedUnit = 0;
    RunEnemyPhase();
    EXPECT_EQ(SelectedUnit, c.expected) << c.name;
    EXPECT_EQ(UnitTable[40].X, 10) << c.name;
    EXPECT_EQ(UnitTable[40].Acted, 1) << c.name;
  }
}

TEST_F(EnemyAi, GuardWithNobodyInReachNeverMovesAndStaysReady) {
  Place(40, 2, 10, 10, 20, kSword, 5, 1);
  Place(1, 1, 13, 10, 20);
  for (int turn = 0; turn < 3; ++turn) {
    RunEnemyPhase();
    EXPECT_EQ(UnitTable[40].X, 10);
    EXPECT_EQ(UnitTable[40].Y, 10);
    EXPECT_EQ(UnitTable[40].Acted, 0) << "visited again next turn";
  }
}

TEST_F(EnemyAi, ChargerWalksUpAndAttacks) {
  Place(40, 2, 10, 10, 20, kSword, 5, 2);
  Place(1, 1, 14, 10, 20);
  RunEnemyPhase();
  // The cheapest cell next to the leader is (13, 10), 3 steps away.
  EXPECT_EQ(UnitTable[40].X, 13);
  EXPECT_EQ(UnitTable[40].Y, 10);
  EXPECT_EQ(MapLayers[10][13][1], 40);
  EXPECT_EQ(MapLayers[10][10][1], 0);
  EXPECT_EQ(SelectedUnit, 1);
  EXPECT_EQ(UnitTable[40].Acted, 1);
}

TEST_F(EnemyAi, BowApproachesOnlyCellsTwoAway) {
  Place(60, 2, 10, 10, 20, kBow, 5, 2);
  Place(2, 1, 14, 10, 20);
  RunEnemyPhase();
  // (12, 10) is the nearest distance-2 cell of the target; (13, 10) would be adjacent.
  EXPECT_EQ(UnitTable[60].X, 12);
  EXPECT_EQ(UnitTable[60].Y, 10);
  EXPECT_EQ(SelectedUnit, 2);
}

TEST_F(EnemyAi, ChargerThatCannotReachThisTurnStaysAndIsDone) {
  // Move 5, behaviour 2 searches with radius 6: the nearest approach cell costs 6.
  Place(40, 2, 10, 10, 20, kSword, 5, 2);
  Place(2, 1, 17, 10, 20);
  RunEnemyPhase();
  EXPECT_EQ(UnitTable[40].X, 10);
  EXPECT_EQ(UnitTable[40].Y, 10);
  EXPECT_EQ(UnitTable[40].Acted, 1);
  EXPECT_EQ(MapLayers[10][10][1], 40);
}

TEST_F(EnemyAi, HunterWalksItsMoveTowardAFarTargetWithoutAttacking) {
  // Behaviour 3 (radius 15): the best cell (21, 10) costs 11; it walks 5 and stops.
  Place(40, 2, 10, 10, 20, kSword, 5, 3);
  Place(2, 1, 22, 10, 20);
  SelectedUnit = 0;
  RunEnemyPhase();
  EXPECT_EQ(UnitTable[40].X, 15);
  EXPECT_EQ(UnitTable[40].Y, 10);
  EXPECT_EQ(MapLayers[10][15][1], 40);
  EXPECT_EQ(UnitTable[40].Acted, 1);
  EXPECT_EQ(SelectedUnit, 0) << "no attack this turn";
}

TEST_F(EnemyAi, TwoEnemiesRacingForOneCellTakeDifferentCells) {
  // The player unit sits in a corridor end: only (11, 5) and (10, 6) are next to it.
  Place(2, 1, 10, 5, 20);
  for (int x = 0; x < kMapSize; ++x) SetTerrain(x, 4, 34, 255);
  SetTerrain(9, 5, 34, 255);
  Place(40, 2, 14, 5, 20, kSword, 5, 2);
  Place(41, 2, 14, 6, 20, kSword, 5, 2);
  RunEnemyPhase();
  EXPECT_EQ(UnitTable[40].X, 11);  // scanned first: takes the cheapest cell
  EXPECT_EQ(UnitTable[40].Y, 5);
  EXPECT_EQ(UnitTable[41].X, 10);  // finds it taken and takes the next one
  EXPECT_EQ(UnitTable[41].Y, 6);
  EXPECT_EQ(UnitTable[40].Acted, 1);
  EXPECT_EQ(UnitTable[41].Acted, 1);
}

TEST_F(EnemyAi, NoReachableApproachCellMeansActedInPlace) {
  // The target is walled in on every side.
  Place(2, 1, 20, 20, 20);
  for (int i = 0; i < 4; ++i) SetTerrain(20 + DirDx[i], 20 + DirDy[i], 34, 255);
  Place(40, 2, 10, 10, 20, kSword, 5, 6);
  RunEnemyPhase();
  EXPECT_EQ(UnitTable[40].X, 10);
  EXPECT_EQ(UnitTable[40].Acted, 1);
}

TEST_F(EnemyAi, EnemyWithoutAWeaponMovesButNeverAttacks) {
  Place(40, 2, 10, 10, 20, 0, 5, 2);
  Place(2, 1, 12, 10, 20);
  SelectedUnit = 0;
  RunEnemyPhase();
  EXPECT_EQ(UnitTable[40].X, 11);
  EXPECT_EQ(UnitTable[40].Acted, 1);
  EXPECT_EQ(SelectedUnit, 0);
}

TEST_F(EnemyAi, ThinkingMessageNamesTheEnemy) {
  Place(35, 2, 3, 3, 20, kSword, 5, 1);
  RunEnemyPhase();
  EXPECT_TRUE(headless::Printed("敵35思考中"));
}

TEST_F(EnemyAi, QuickDisplayFollowsOnlyAttackers) {
  OptQuickEnemy = 1;
  Place(40, 2, 40, 40, 20, kSword, 5, 1);  // thinks, attacks nobody
  ScrollPx = ScrollPy = 0;
  RunEnemyPhase();
  EXPECT_EQ(ScrollPx, 0);
  EXPECT_EQ(ScrollPy, 0);

  SetUp();
  OptQuickEnemy = 1;
  Place(40, 2, 40, 40, 20, kSword, 5, 1);
  Place(2, 1, 39, 40, 20);
  ScrollPx = ScrollPy = 0;
  RunEnemyPhase();
  EXPECT_NE(ScrollPx, 0) << "the view is centred on an attacking enemy";

  SetUp();
  OptQuickEnemy = 0;
  Place(40, 2, 40, 40, 20, kSword, 5, 1);
  ScrollPx = ScrollPy = 0;
  RunEnemyPhase();
  EXPECT_NE(ScrollPx, 0) << "without the quick display every thinking enemy is shown";
}

TEST_F(EnemyAi, EachEnemyTakesAtLeast400MsWithoutTheQuickDisplay) {
  OptQuickEnemy = 0;
  Place(40, 2, 5, 5, 20, kSword, 5, 1);
  Place(41, 2, 30, 30, 20, kSword, 5, 1);
  const int32_t start = headless::Now();
  RunEnemyPhase();
  EXPECT_GE(headless::Now() - start, 800);
}

// Whatever the forecast panel holds when an enemy starts to think (what the player phase left,
// a fight's forecast) is gone: the panel shows its background then, and at the end of the phase.
TEST_F(EnemyAi, TheForecastPanelIsBlankWheneverAnEnemyThinksAndAfterThePhase) {
  using platform::Surf;
  Place(40, 2, 10, 10, 20, kSword, 5, 1);  // fights the unit beside it
  Place(2, 1, 11, 10, 20);
  Place(41, 2, 30, 30, 20, kSword, 5, 1);  // nobody in reach
  Place(42, 2, 35, 35, 20, kSword, 5, 1);
  platform::BoxFill(Surf::Picture6, 5, 5, 60, 60, 0x123456);  // left by the player phase
  auto blank = [] {
    const platform::Surface& f = platform::GetSurface(Surf::Picture6);
    return std::all_of(f.px.begin(), f.px.end(), [&](uint32_t p) { return p == f.back; });
  };
  headless::InkTexts(true);  // the forecast's texts leave pixels, in a colour of their own
  platform::SetTextColor(Surf::Picture6, 0xFFFFFF);
  std::vector<bool> blankWhenThinking;
  size_t seen = 0;  // texts on the message panel so far
  bool drawnInFight = false;
  headless::OnRefresh([&](Surf s) {
    const std::vector<std::string> texts = headless::TextsOn(Surf::Picture5);
    if (s == Surf::Picture5 && texts.size() > seen && texts.back().find("思考中") != std::string::npos)
      blankWhenThinking.push_back(blank());
    seen = texts.size();
    if (s == Surf::Picture6 && !blank()) drawnInFight = true;
  });
  RunEnemyPhase();
  headless::OnRefresh({});
  EXPECT_TRUE(drawnInFight) << "the fight drew its forecast";
  EXPECT_EQ(blankWhenThinking, std::vector<bool>(3, true));
  EXPECT_TRUE(blank());
}
