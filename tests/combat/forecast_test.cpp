/*
 * Checks how the numbers of a fight are worked out, printed in Picture6 and put back to zero by a
 * reset. A test places units through the fixture, sets phase, cursor and TargetDir, overwrites the
 * Combat arrays where it needs exact inputs, then calls the computing or showing function and
 * reads globals, logged texts and pixels. The left column (x 20) and HitLeft belong to the
 * player's unit in both phases, the right column (x 110) and HitRight to the enemy. The state is
 * global, so a loop that builds several fights calls SetUp() again for each one.
 */
#include <gtest/gtest.h>

#include "combat/forecast.h"
#include "combat/resolution.h"
#include "game/reset.h"
#include "combat_fixture.h"
#include "platform/surface.h"

using platform::Surf;

namespace {

class ForecastTest : public CombatTest {
 protected:
  // The enemy-phase fight of enemy 50 against player unit 2, which stands at neighbour
  // position `dir` of the enemy's cell.
  static void EnemyAttacksUnit2(uint8_t dir) {
    // Phase flags are -1 when set. In the enemy phase both fighters are named directly, while the
    // player-phase tests put the cursor on the enemy and let the forecast find TargetUnit.
    EnemyPhase = -1;
    SelectedUnit = 2;
    TargetUnit = 50;
    // The position is seen from the attacker: 2 is the next cell to the right, 8 is two cells to
    // the right and 10 is two cells down.
    TargetDir = dir;
  }
};

TEST_F(ForecastTest, TerrainTableNamesAndAvoid) {
  struct Case { uint8_t terrain; const char* name; int avoid; };
  // Codes 30, 42 and 200 get the general name その地 and avoid 0, so a code without a name of its own
  // still gives a usable result.
  const Case cases[] = {{0, "海", 10},   {1, "川,湖", -10}, {33, "高地", 30}, {24, "山", 40},
                        {15, "森", 20},  {21, "砂地", -10}, {10, "草地", 10}, {20, "平地", 0},
                        {31, "橋", -5},  {18, "城", 0},     {19, "城門", 30}, {29, "民家", 10},
                        {56, "塀", 0},   {37, "宝箱", 0},   {39, "柱", 0},    {47, "扉", 0},
                        {49, "玉座", 30}, {57, "階段", -5}, {58, "床", 0},    {59, "道", 0},
                        {30, "その地", 0}, {42, "その地", 0}, {200, "その地", 0}};
  for (const Case& c : cases) {
    EXPECT_STREQ(TerrainName(c.terrain), c.name) << int(c.terrain);
    EXPECT_EQ(TerrainAvoid(c.terrain), c.avoid) << int(c.terrain);
  }
}

TEST_F(ForecastTest, CombatValuesFromWeaponStatsAndOwnCell) {
  UnitRecord& u = Unit(2, 1, 10, 10, kAxe);
  MapGrid[10][10].Terrain = 5;  // forest, 20 avoid
  // Attack is weapon power plus Str. Speed is Spd less weapon weight, held at 0 when the weapon is
  // too heavy. Avoid is terrain + 2 * speed + 5, and hit is 2 * Skl + 5 + the weapon's own rate.
  ComputeCombatValues(2, kAxe);
  EXPECT_EQ(CombatAtk[2], 8 + 10);
  EXPECT_EQ(CombatSpeed[2], 0);  // weight 10 is more than Spd 8
  EXPECT_EQ(CombatAvoid[2], 20 + 0 + 5);
  EXPECT_EQ(CombatHit[2], 2 * 5 + 5 + 70);
  // Str and Mag are set far apart so that the wrong stat cannot pass: the tome gives 5 + 20 = 25,
  // where Str would give 6.
  u.Str = 1;
  u.Mag = 20;
  ComputeCombatValues(2, kFireTome);  // magic uses Mag
  EXPECT_EQ(CombatAtk[2], 5 + 20);
  EXPECT_EQ(CombatSpeed[2], 8 - 4);
  EXPECT_EQ(CombatAvoid[2], 20 + 8 + 5);
}

TEST_F(ForecastTest, ActingUnitTakesTheAvoidOfTheCellItWalkedTo) {
  Unit(2, 1, 10, 10, kSword);
  MapGrid[10][10].Terrain = 5;   // forest where it came from
  // MapGrid is indexed [x][y], so this is the cell that Walked(2, 12, 10) moves the unit to.
  MapGrid[12][10].Terrain = 32;  // high ground where it stands now
  Walked(2, 12, 10);
  ComputeCombatValues(2, kSword);
  EXPECT_EQ(CombatAvoid[2], 30 + 2 * 3 + 5);
}

TEST_F(ForecastTest, ArcherAttackedAdjacentInTheEnemyPhaseCannotStrikeBack) {
  Unit(2, 1, 10, 10, kBow);
  Unit(50, 2, 9, 10, kSword);
  EnemyAttacksUnit2(2);  // from the enemy to the right
  // ShowCombatForecast takes these values as they stand and does not work them out again from the
  // weapons, so the expected rates follow from the numbers written here.
  CombatAtk[2] = 16;
  CombatHit[2] = 95;
  CombatAvoid[2] = 25;
  CombatAtk[50] = 12;
  CombatHit[50] = 70;
  CombatAvoid[50] = 10;
  ShowCombatForecast();
  // CounterBlocked is 2 when the player's unit may not strike and 1 when the enemy may not. The
  // barred side gets dashes in the attack, hit and critical rows (y 80, 120 and 160).
  EXPECT_EQ(CounterBlocked, 2);
  EXPECT_EQ(TextAt(Surf::Picture6, 20, 80), " --");
  EXPECT_EQ(TextAt(Surf::Picture6, 20, 120), " --");
  EXPECT_EQ(TextAt(Surf::Picture6, 20, 160), " --");
  EXPECT_EQ(TextAt(Surf::Picture6, 110, 80), " 12");
  EXPECT_EQ(HitRight, 70 - 25);
  EXPECT_EQ(TextAt(Surf::Picture6, 110, 120), " 45");
  EXPECT_EQ(TextAt(Surf::Picture6, 110, 160), " 1");  // (0 + 5) \ 3
  // The player unit's columns that do not depend on striking are filled.
  EXPECT_EQ(TextAt(Surf::Picture6, 20, 40), " 5");
  EXPECT_EQ(TextAt(Surf::Picture6, 20, 60), " 30");
  EXPECT_TRUE(platform::IsControlVisible(platform::Ctl::Picture6));
}

TEST_F(ForecastTest, HandAxeAtDistanceTwoStrikesBackWithoutTriangle) {
  Unit(2, 1, 10, 10, kHandAxe);
  Unit(50, 2, 8, 10, kJavelin);
  EnemyAttacksUnit2(8);  // two cells to the right of the enemy
  CombatHit[2] = 80;
  CombatAvoid[2] = 20;
  CombatHit[50] = 70;
  CombatAvoid[50] = 15;
  ShowCombatForecast();
  EXPECT_EQ(CounterBlocked, 0);
  // At distance two the rates are plain differences: 80 - 15 = 65 and 70 - 20 = 50.
  EXPECT_EQ(HitLeft, 65);   // the axe would gain 10 against the lance if adjacent
  EXPECT_EQ(HitRight, 50);
  TargetDir = 2;  // the same pair adjacent: the triangle applies
  ShowCombatForecast();
  // Adjacent, the axe gains 10 against the lance and the lance loses 10 against the axe: 65 + 10
  // and 50 - 10.
  EXPECT_EQ(HitLeft, 75);
  EXPECT_EQ(HitRight, 40);
}

TEST_F(ForecastTest, StaffInSlotZeroIsNotBlocked) {
  Unit(2, 1, 10, 10, kStaff);
  Unit(50, 2, 9, 10, kSword);
  EnemyAttacksUnit2(2);
  ShowCombatForecast();
  EXPECT_EQ(CounterBlocked, 0);
  EXPECT_EQ(TextAt(Surf::Picture6, 20, 80), " 0");  // never held a usable weapon
  // The enemy's physical weapon meets the defence, the staff makes it meet the resistance.
  EXPECT_EQ(TextAt(Surf::Picture6, 20, 100), " 3");
  EXPECT_EQ(TextAt(Surf::Picture6, 110, 100), " 2");
}

TEST_F(ForecastTest, EmptySlotZeroInTheEnemyPhaseBlocksAndShowsDefence) {
  UnitRecord& p = Unit(2, 1, 10, 10, 0);
  p.Items[0] = {0, 0};
  Unit(50, 2, 9, 10, kFireTome);
  EnemyAttacksUnit2(2);
  ShowCombatForecast();
  // Without any weapon the player's unit is barred even from an adjacent enemy. The enemy's row
  // then falls back to its defence of 3, where the staff of the test before gave the resistance of
  // 2.
  EXPECT_EQ(CounterBlocked, 2);
  EXPECT_EQ(TextAt(Surf::Picture6, 20, 100), " 2");   // magic meets the resistance
  EXPECT_EQ(TextAt(Surf::Picture6, 110, 100), " 3");  // the enemy shows its defence
}

TEST_F(ForecastTest, MeleeDefenderCannotAnswerAtDistanceTwo) {
  Unit(2, 1, 10, 10, kBow);
  Unit(50, 2, 12, 10, kAxe);
  Walked(2, 10, 10);
  CursorOn(12, 10);
  TargetDir = 8;
  ShowCombatForecast();
  // The target was not set by the test; the forecast took it from the cell under the cursor.
  EXPECT_EQ(TargetUnit, 50);
  EXPECT_EQ(CounterBlocked, 1);
  EXPECT_EQ(TextAt(Surf::Picture6, 110, 80), " --");
  EXPECT_EQ(TextAt(Surf::Picture6, 110, 120), " --");
  EXPECT_EQ(TextAt(Surf::Picture6, 110, 160), " --");
}

TEST_F(ForecastTest, SwordAgainstAxeAdjacentThenLimited) {
  struct Case { int hitL, avoidR, hitR, avoidL, wantL, wantR; };
  // The last row fixes the order of the steps: the triangle comes before the limits. Limiting
  // first would give 0 + 10 = 10 and 100 - 10 = 90 instead of 0 and 100.
  const Case cases[] = {
      {80, 10, 60, 20, 80, 30},    // 70 + 10, 40 - 10
      {95, 0, 15, 10, 100, 0},     // 105 and -5 are limited
      {10, 30, 200, 0, 0, 100},    // -20 + 10 and 200 - 10, limited to 0 and 100
  };
  for (const Case& c : cases) {
    SetUp();
    Unit(2, 1, 10, 10, kSword);
    Unit(50, 2, 11, 10, kAxe);
    Walked(2, 10, 10);
    CursorOn(11, 10);
    TargetDir = 2;
    CombatHit[2] = int16_t(c.hitL);
    CombatAvoid[50] = int16_t(c.avoidR);
    CombatHit[50] = int16_t(c.hitR);
    CombatAvoid[2] = int16_t(c.avoidL);
    ShowCombatForecast();
    EXPECT_EQ(HitLeft, c.wantL) << c.hitL;
    EXPECT_EQ(HitRight, c.wantR) << c.hitR;
    EXPECT_EQ(TextAt(Surf::Picture6, 20, 120), platform::NumberText(c.wantL));
    EXPECT_EQ(TextAt(Surf::Picture6, 110, 120), platform::NumberText(c.wantR));
  }
}

TEST_F(ForecastTest, LeaderNearbyRaisesTheRatesTheBlowsUseButNotTheShownOnes) {
  struct Case { int leaderX, leaderY, bonus; };
  // Distance is counted in steps from the player's unit at (10, 10): 1, 2 and 3 for these cells.
  const Case cases[] = {{10, 9, 20}, {10, 8, 10}, {12, 11, 0}};  // adjacent, distance 2, farther
  for (const Case& c : cases) {
    SetUp();
    Unit(2, 1, 10, 10, kBow);
    Unit(50, 2, 10, 12, kBow);
    Unit(1, 1, c.leaderX, c.leaderY, kSword);
    Walked(2, 10, 10);
    CursorOn(10, 12);
    TargetDir = 10;  // two cells down
    CombatHit[2] = 90;
    CombatAvoid[50] = 30;
    CombatHit[50] = 70;
    CombatAvoid[2] = 30;
    ShowCombatForecast();
    EXPECT_EQ(TextAt(Surf::Picture6, 20, 120), " 60");
    EXPECT_EQ(TextAt(Surf::Picture6, 110, 120), " 40");
    // With the leader adjacent the globals become 80 and 20 while the window still prints 60 and
    // 40.
    EXPECT_EQ(HitLeft, 60 + c.bonus) << c.leaderY;
    EXPECT_EQ(HitRight, 40 - c.bonus) << c.leaderY;
  }
}

TEST_F(ForecastTest, ComputingTheForecastSetsWhatTheFightNeedsWithoutDrawing) {
  // The same fight computed alone and shown: equal numbers, and only showing prints.
  auto setUpFight = [this] {
    SetUp();
    Unit(2, 1, 10, 10, kSword);
    Unit(50, 2, 11, 10, kAxe);
    Unit(1, 1, 9, 10, kSword);  // the leader beside the left unit
    Walked(2, 10, 10);
    CursorOn(11, 10);
    TargetDir = 2;
    CombatHit[2] = 80;
    CombatAvoid[50] = 10;
    CombatHit[50] = 60;
    CombatAvoid[2] = 20;
    // A value the forecast does not give here, so finding 0 afterwards proves that ComputeForecast
    // wrote it.
    CounterBlocked = 7;
    headless::ClearLogs();
  };
  setUpFight();
  ASSERT_TRUE(ComputeForecast());
  // Copied now because the second setUpFight() rebuilds the scene before the shown run.
  const int16_t left = HitLeft, right = HitRight;
  EXPECT_EQ(CounterBlocked, 0);
  EXPECT_EQ(TargetUnit, 50);
  EXPECT_EQ(left, 80 + 20);    // 70 + 10 for the sword, then the leader's 20
  EXPECT_EQ(right, 30 - 20);   // 40 - 10, less the leader's 20
  EXPECT_TRUE(headless::TextsOn(Surf::Picture6).empty());
  setUpFight();
  ShowCombatForecast();
  EXPECT_EQ(HitLeft, left);
  EXPECT_EQ(HitRight, right);
  EXPECT_EQ(TextAt(Surf::Picture6, 20, 120), " 80");
  EXPECT_FALSE(headless::TextsOn(Surf::Picture6).empty());
}

TEST_F(ForecastTest, LeaderBonusIsNotLimitedAndTheEnemyBlowUsesIt) {
  Unit(2, 1, 10, 10, kSword);
  Unit(50, 2, 11, 10, kSword);
  Unit(1, 1, 9, 10, kSword);
  Walked(2, 10, 10);
  CursorOn(11, 10);
  TargetDir = 2;
  CombatHit[2] = 100;
  CombatAvoid[50] = 0;
  CombatHit[50] = 30;
  CombatAvoid[2] = 10;
  ShowCombatForecast();
  // The limit of 100 is applied first and the leader's 20 is added after it, so the stored rate
  // may pass 100.
  EXPECT_EQ(HitLeft, 120);
  EXPECT_EQ(HitRight, 0);
  // Shown 20, used 0: the enemy never hits, whatever the generator draws.
  for (int i = 0; i < 20; ++i) {
    headless::ClearLogs();
    // The enemy's blow reseeds from the clock, so moving the clock gives the rounds different
    // draws.
    headless::Advance(37);
    EnemyStrike();
    EXPECT_EQ(CountText(Surf::Picture5, "攻撃をはずした"), 1) << i;
  }
}

TEST_F(ForecastTest, EmptyCellShowsAnEmptyVisibleWindowAndTargetsThePlaceholder) {
  Unit(2, 1, 10, 10, kSword);
  Walked(2, 10, 10);
  CursorOn(14, 14);
  platform::ShowControl(platform::Ctl::Picture6, false);
  // A leftover target, to show that an empty cell replaces it and does not keep the last unit.
  TargetUnit = 2;
  ShowCombatForecast();
  EXPECT_EQ(TargetUnit, kPlaceholderUnit);
  EXPECT_TRUE(platform::IsControlVisible(platform::Ctl::Picture6));
  EXPECT_TRUE(headless::TextsOn(Surf::Picture6).empty());
}

TEST_F(ForecastTest, CriticalRowDividesTheRightUnitsChanceByThree) {
  Unit(2, 1, 10, 10, kSword).Skl = 12;
  Unit(50, 2, 11, 10, kSword).Skl = 11;
  ItemTable[kSword].Crit = 10;
  Walked(2, 10, 10);
  CursorOn(11, 10);
  TargetDir = 2;
  ShowCombatForecast();
  // Crit + Skl is 10 + 12 = 22 for the left unit. The right unit's 10 + 11 = 21 is divided by 3
  // without remainder.
  EXPECT_EQ(TextAt(Surf::Picture6, 20, 160), " 22");
  EXPECT_EQ(TextAt(Surf::Picture6, 110, 160), " 7");  // 21 \ 3
}

TEST_F(ForecastTest, GaugesDrawFullAndPartialBars) {
  // Swatches: left unit blue, right unit red.
  platform::BoxFill(Surf::Picture4, 96, 0, 111, 15, platform::Rgb(0, 0, 255));
  platform::BoxFill(Surf::Picture4, 96, 16, 111, 31, platform::Rgb(255, 0, 0));
  // The background differs from both swatches, so the pixel checks can tell where a bar ends.
  platform::SetBackColor(Surf::Picture6, platform::Rgb(255, 255, 128));
  Unit(2, 1, 10, 10, kSword).Hp = 40;   // one full bar at 15, 5 HP at 8
  Unit(50, 2, 11, 10, kSword).Hp = 10;  // 10 HP at 148
  Walked(2, 10, 10);
  CursorOn(11, 10);
  TargetDir = 2;
  ShowCombatForecast();
  const uint32_t blue = platform::Rgb(0, 0, 255), red = platform::Rgb(255, 0, 0);
  // Bars stand on y 179 and grow upwards by 4 pixels per HP. A full one holds 35 HP and reaches y
  // 40; the remaining 5 HP take 20 pixels and start at y 160, and the enemy's 10 HP take 40 and
  // start at y 140.
  EXPECT_EQ(platform::GetPixel(Surf::Picture6, 17, 40), blue);
  EXPECT_EQ(platform::GetPixel(Surf::Picture6, 17, 179), blue);
  EXPECT_EQ(platform::GetPixel(Surf::Picture6, 10, 160), blue);
  EXPECT_NE(platform::GetPixel(Surf::Picture6, 10, 159), blue);
  EXPECT_EQ(platform::GetPixel(Surf::Picture6, 150, 140), red);
  EXPECT_NE(platform::GetPixel(Surf::Picture6, 150, 139), red);
  EXPECT_NE(platform::GetPixel(Surf::Picture6, 157, 179), red);
}

}  // namespace

namespace {

TEST_F(ForecastTest, ResetPutsTheCombatTablesBackToZero) {
  // Each value is made non-zero first, so one that ResetGameState() passed over would keep it and
  // fail its check below.
  CombatAtk[7] = 12;
  CombatHit[101] = 80;
  HitLeft = 55;
  HitRight = -4;
  CombatSpeed[3] = 9;
  CounterBlocked = 2;
  TargetDir = 9;
  FoeLevel = 4;
  ExpGained = 30;
  ResetGameState();
  EXPECT_EQ(CombatAtk[7], 0);
  EXPECT_EQ(CombatHit[101], 0);
  EXPECT_EQ(HitLeft, 0);
  EXPECT_EQ(HitRight, 0);
  EXPECT_EQ(CombatSpeed[3], 0);
  EXPECT_EQ(CounterBlocked, 0);
  EXPECT_EQ(TargetDir, 0);
  EXPECT_EQ(FoeLevel, 0);
  EXPECT_EQ(ExpGained, 0);
}

}  // namespace
