/*
 * Checks single blows and whole exchanges. PlayerStrike and EnemyStrike each resolve one blow from
 * the stored attack, hit rate and unit records, and leave the outcome in HP, position, counters,
 * texts and sounds. RunExchange puts the blows in order by phase, speed and CounterBlocked, stops
 * when a side falls and gives the experience. The player's blow draws from the seed already set,
 * so its tests use SeedForRolls. The enemy's blow reseeds from the clock, so its tests choose the
 * starting time with ClockForRolls.
 */
#include <gtest/gtest.h>

#include "combat/forecast.h"
#include "combat/resolution.h"
#include "combat_fixture.h"
#include "platform/surface.h"

using platform::Surf;

namespace {

class ResolutionTest : public CombatTest {
 protected:
  // Player unit 2 beside enemy 50, in the player phase, both able to strike, every blow sure
  // to hit and none critical unless a test says otherwise.
  void SetUp() override {
    // The base scene comes first, because the units and values below are laid over it. Tests call
    // SetUp() again to get a fresh fight, so changes made before that call are lost.
    CombatTest::SetUp();
    Unit(2, 1, 10, 10, kSword);
    Unit(50, 2, 11, 10, kSword);
    Walked(2, 10, 10);
    CursorOn(11, 10);
    TargetUnit = 50;
    TargetDir = 2;
    // Against the default Def of 3 a plain hit does 10 - 3 = 7 damage. The equal speeds below give
    // neither side a second blow.
    CombatAtk[2] = CombatAtk[50] = 10;
    CombatSpeed[2] = CombatSpeed[50] = 5;
    HitLeft = HitRight = 100;
    CounterBlocked = 0;
  }
};

TEST_F(ResolutionTest, AttackEqualToDefenceIsAMiss) {
  // The blow passes its hit draw but does 10 - 10 = 0 damage. That is reported as "MISS", a
  // different text from 攻撃をはずした, which stands for a failed draw.
  UnitTable[50].Def = 10;
  PlayerStrike();
  EXPECT_EQ(CountText(Surf::Picture5, "MISS"), 1);
  EXPECT_EQ(CountEffect("wav/ミス.wav"), 1);
  EXPECT_EQ(CountEffect("wav/攻撃.wav"), 0);
  EXPECT_EQ(UnitTable[50].Hp, 30);
  EXPECT_EQ(platform::GetSurface(Surf::Picture5).points, 9.0f);

  UnitTable[2].Def = 10;
  headless::ClearLogs();
  EnemyStrike();
  EXPECT_EQ(CountText(Surf::Picture5, "MISS"), 1);
  EXPECT_EQ(CountEffect("wav/ミス.wav"), 1);
  EXPECT_EQ(CountEffect("wav/攻撃.wav"), 0);
  EXPECT_EQ(UnitTable[2].Hp, 30);
}

TEST_F(ResolutionTest, PlainHitLowersHpAndRedrawsTheForecast) {
  PlayerStrike();
  const std::vector<std::string> lines = headless::TextsOn(Surf::Picture5);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(UnitName(2)) + "の攻撃");
  EXPECT_EQ(lines[1], "7のダメージ");
  EXPECT_EQ(UnitTable[50].Hp, 23);
  EXPECT_EQ(CountEffect("wav/攻撃.wav"), 1);
  EXPECT_EQ(CombatOver, 0);
  EXPECT_EQ(TextAt(Surf::Picture6, 110, 60), " 23");  // the forecast drawn again
}

// Two reasons to double apply here, the weapon's special attack and the critical. Both are
// announced, yet the attack of 10 becomes 20 and not 40.
TEST_F(ResolutionTest, CriticalOnAFlierWithAnAntiFlierWeaponDoublesOnce) {
  UnitTable[2].Items[0] = {kFlierBow, 0};
  ItemTable[kFlierBow].Crit = 100;
  UnitTable[50].ClassId = 104;
  UnitTable[50].Hp = 50;
  UnitTable[50].Def = 0;
  PlayerStrike();
  EXPECT_EQ(CountText(Surf::Picture5, "特別攻撃"), 1);
  EXPECT_EQ(CountText(Surf::Picture5, "必殺の一撃"), 1);
  EXPECT_EQ(CountText(Surf::Picture5, "20のダメージ"), 1);
  EXPECT_EQ(UnitTable[50].Hp, 30);
  EXPECT_EQ(CountEffect("wav/必殺.wav"), 2);
  EXPECT_EQ(CountEffect("wav/攻撃.wav"), 0);
  EXPECT_EQ(StrikeEvents, 2);
}

TEST_F(ResolutionTest, DesperatePlayerUnitGetsTwentyMoreCriticalChance) {
  // Crit + Skl = 80; the critical draw falls in 80..99, so only a chance of 100 makes it.
  struct Case { uint8_t hp; bool critical; };
  for (Case c : {Case{9, true}, Case{10, false}}) {
    SetUp();
    ItemTable[kSword].Crit = 75;
    UnitTable[2].Hp = c.hp;
    UnitTable[50].Hp = 60;
    // Each pair is a half-open range for one draw: the hit may be anything from 0 to 99, the
    // critical must fall in 80 to 99.
    SeedRandom(SeedForRolls({{0, 100}, {80, 100}}));
    PlayerStrike();
    EXPECT_EQ(CountText(Surf::Picture5, "必殺の一撃"), c.critical ? 1 : 0) << int(c.hp);
    // A critical doubles the attack before the defence is taken off: 2 * 10 - 3 = 17, not 2 * 7 =
    // 14.
    EXPECT_EQ(UnitTable[50].Hp, c.critical ? 60 - 17 : 60 - 7) << int(c.hp);
  }
}

TEST_F(ResolutionTest, PlayerCriticalChanceCountsSklAtTheDrawsEdges) {
  // Crit 75 + Skl 5 is 80, and 100 below 10 HP: the critical draw just inside or just outside.
  struct Case { uint8_t hp; int draw; bool critical; };
  // A draw succeeds when it is below the chance: 79 passes against 80, 80 does not, and 95 passes
  // once low HP raises the chance to 100.
  for (Case c : {Case{10, 79, true}, Case{10, 80, false}, Case{9, 95, true}}) {
    SetUp();
    ItemTable[kSword].Crit = 75;
    UnitTable[2].Hp = c.hp;
    UnitTable[50].Hp = 60;
    SeedRandom(SeedForRolls({{0, 100}, {c.draw, c.draw + 1}}));
    PlayerStrike();
    EXPECT_EQ(CountText(Surf::Picture5, "必殺の一撃"), c.critical ? 1 : 0)
        << int(c.hp) << " " << c.draw;
  }
}

TEST_F(ResolutionTest, EnemyAimsTenWorseAtAUnitBelowFifteenHpWhenItsRateIsAboveTwenty) {
  struct Case { int rate; uint8_t hp; int rollLo, rollHi; bool hits; };
  const Case cases[] = {
      {25, 14, 15, 25, false},  // 25 becomes 15: a draw of 15..24 misses
      {25, 15, 15, 25, true},   // no change at 15 HP
      {20, 14, 10, 20, true},   // 20 stays 20
      {25, 14, 15, 16, false},  // a draw of exactly 15 misses: ten less, not five
      {25, 14, 14, 15, true},   // and 14 still hits: not more than ten
  };
  for (const Case& c : cases) {
    SetUp();
    // The time is looked up first and the scene rebuilt afterwards, so the wait below is counted
    // from a clock at 0.
    const int32_t at = ClockForRolls({{c.rollLo, c.rollHi}});
    SetUp();  // a fresh scene; the clock starts again at 0
    UnitTable[2].Hp = c.hp;
    HitRight = int16_t(c.rate);
    // The strike reseeds after its 200 ms opening pause.
    headless::Advance(at - 200 - headless::Now());
    EnemyStrike();
    EXPECT_EQ(CountText(Surf::Picture5, "攻撃をはずした"), c.hits ? 0 : 1) << c.rate << " " << int(c.hp);
  }
}

TEST_F(ResolutionTest, HolyGuardStopsEnemyCriticals) {
  ItemTable[kSword].Crit = 200;
  UnitTable[50].Skl = 100;  // (200 + 100) \ 3 = 100: always critical without the guard
  EnemyStrike();
  EXPECT_EQ(CountText(Surf::Picture5, "必殺の一撃"), 1);
  EXPECT_EQ(UnitTable[2].Hp, 30 - 17);

  SetUp();
  ItemTable[kSword].Crit = 200;
  UnitTable[50].Skl = 100;
  // The guard works from slot 5, so it does not have to be the item in use.
  UnitTable[2].Items[5] = {kGuard, 3};
  EnemyStrike();
  EXPECT_EQ(CountText(Surf::Picture5, "必殺の一撃"), 0);
  EXPECT_EQ(UnitTable[2].Hp, 30 - 7);
  EXPECT_EQ(CountEffect("wav/攻撃.wav"), 1);
}

TEST_F(ResolutionTest, EnemyCriticalChanceIsAQuarterAgainstAUnitBelowTwentyHp) {
  // Crit + Skl = 300: a third is 100 (always), a quarter 75 (a draw of 75..99 fails).
  ItemTable[kSword].Crit = 200;
  UnitTable[50].Skl = 100;
  UnitTable[2].Hp = 19;
  const int32_t clock = ClockForRolls({{0, 100}, {75, 100}});  // the hit, then the critical
  SetUp();
  // SetUp() wiped these settings, so they are made again before the blow.
  ItemTable[kSword].Crit = 200;
  UnitTable[50].Skl = 100;
  UnitTable[2].Hp = 19;
  headless::Advance(clock - 200 - headless::Now());
  EnemyStrike();
  EXPECT_EQ(CountText(Surf::Picture5, "必殺の一撃"), 0);
  // A quarter of 300 is 75, which a draw of 75 or more fails, leaving 19 - 7 = 12. With a third
  // the chance would be 100 and the critical would take 17.
  EXPECT_EQ(UnitTable[2].Hp, 19 - 7);
}

TEST_F(ResolutionTest, KillingBlowWritesTheFullDamageAndLeavesTheRecordsHp) {
  CombatAtk[2] = 30;
  UnitTable[50].Def = 0;
  UnitTable[50].Hp = 12;
  PlayerStrike();
  EXPECT_EQ(CountText(Surf::Picture5, "30のダメージ"), 1);
  EXPECT_EQ(CountText(Surf::Picture5, "敵を倒した"), 1);
  // HP does not show that a unit is dead: the record keeps its 12. Position 255, 255 and the
  // emptied map cell mark it as gone.
  EXPECT_EQ(UnitTable[50].Hp, 12);
  EXPECT_EQ(UnitTable[50].X, 255);
  EXPECT_EQ(UnitTable[50].Y, 255);
  // MapLayers is indexed [y][x][layer], the reverse of MapGrid, so this is the enemy's cell at x
  // 11, y 10. Layer 1 holds the unit numbers.
  EXPECT_EQ(MapLayers[10][11][1], 0);
  EXPECT_EQ(CombatOver, -1);
  EXPECT_EQ(CountEffect("wav/死.wav"), 1);
  EXPECT_EQ(platform::GetPixel(Surf::Picture6, 160, 100), platform::GetSurface(Surf::Picture6).back);
}

TEST_F(ResolutionTest, PlayerUnitKilledByTheEnemyIsCountedAndTakenOff) {
  EnemyPhase = -1;
  // Puts unit 2 on its own cell, so that the 0 expected later shows the blow took it off the map.
  MapLayers[10][10][1] = 2;
  CombatAtk[50] = 40;
  MenuCursor = 3;
  const uint8_t before = PenaltyCount1;
  EnemyStrike();
  EXPECT_EQ(CountText(Surf::Picture5, "敵に殺された"), 1);
  EXPECT_EQ(PenaltyCount1, before + 1);
  EXPECT_EQ(UnitTable[2].X, 255);
  EXPECT_EQ(MapLayers[10][10][1], 0);
  EXPECT_EQ(CombatOver, -1);
  // Losing an ordinary unit does not end the game; only the loss of unit 1 is expected to, in the
  // next test.
  EXPECT_EQ(GameOver, 0);
  EXPECT_EQ(MenuCursor, 0);
}

TEST_F(ResolutionTest, LeaderKilledSetsGameOver) {
  Unit(1, 1, 5, 5, kSword);
  Walked(1, 5, 5);
  CursorOn(6, 5);
  Unit(50, 2, 6, 5, kSword);
  CombatAtk[50] = 99;
  EnemyStrike();
  EXPECT_EQ(GameOver, 1);
  EXPECT_EQ(UnitTable[1].X, 255);
}

TEST_F(ResolutionTest, PenaltyOnlyForEnemiesFortyToEightyNine) {
  struct Case { int unit; bool counted; };
  for (Case c : {Case{39, false}, Case{40, true}, Case{89, true}, Case{90, false}}) {
    SetUp();
    // Takes enemy 50 from SetUp() off the cell before another enemy is placed there.
    MapLayers[10][11][1] = 0;
    Unit(c.unit, 2, 11, 10, kSword).Hp = 1;
    TargetUnit = int16_t(c.unit);
    const uint8_t before = PenaltyCount2;
    PlayerStrike();
    // The 7 damage kills at 1 HP, so the counter is checked after a real kill in all four cases.
    // The range includes both 40 and 89.
    EXPECT_EQ(CombatOver, -1) << c.unit;
    EXPECT_EQ(PenaltyCount2, before + (c.counted ? 1 : 0)) << c.unit;
  }
}

TEST_F(ResolutionTest, SecondBlowsNeedFourMoreSpeed) {
  struct Case { int own, foe, playerBlows, enemyBlows; };
  // A lead of 4 (9 against 5) gives the second blow and a lead of 3 does not, in either direction.
  const Case cases[] = {{9, 5, 2, 1}, {8, 5, 1, 1}, {5, 9, 1, 2}, {5, 8, 1, 1}};
  for (const Case& c : cases) {
    SetUp();
    HitLeft = HitRight = 0;  // everything misses: both survive every blow
    CombatSpeed[2] = int16_t(c.own);
    CombatSpeed[50] = int16_t(c.foe);
    RunExchange();
    // A blow that misses still prints its opening line, so counting those lines counts the blows.
    EXPECT_EQ(CountText(Surf::Picture5, std::string(UnitName(2)) + "の攻撃"), c.playerBlows)
        << c.own << " vs " << c.foe;
    EXPECT_EQ(CountText(Surf::Picture5, "敵の攻撃"), c.enemyBlows) << c.own << " vs " << c.foe;
  }
}

TEST_F(ResolutionTest, EnemyPhaseOrderAndBlockedSideNeverStrikes) {
  EnemyPhase = -1;
  MapLayers[10][10][1] = 2;
  HitLeft = HitRight = 0;
  CombatSpeed[2] = 12;  // would strike twice
  CounterBlocked = 2;
  RunExchange();
  EXPECT_EQ(CountText(Surf::Picture5, "敵の攻撃"), 1);
  EXPECT_EQ(CountText(Surf::Picture5, std::string(UnitName(2)) + "の攻撃"), 0);
  // Barred from striking back, it still earns the points of a survived fight.
  EXPECT_EQ(UnitTable[2].Exp, 10);
}

TEST_F(ResolutionTest, EnemyFirstBlowKillsInTheEnemyPhase) {
  EnemyPhase = -1;
  MapLayers[10][10][1] = 2;
  CombatAtk[50] = 50;
  // Fast enough for two blows, so their absence comes from the death: 50 - 3 = 47 damage against
  // 30 HP.
  CombatSpeed[2] = 12;
  platform::ShowControl(platform::Ctl::Picture6, true);
  RunExchange();
  EXPECT_EQ(CountText(Surf::Picture5, std::string(UnitName(2)) + "の攻撃"), 0);
  EXPECT_EQ(UnitTable[2].Exp, 0);
  EXPECT_FALSE(headless::Printed("EXP GET"));
  // When the player's unit falls the exchange ends without experience and without hiding the
  // forecast, unlike after the counter kill below.
  EXPECT_TRUE(platform::IsControlVisible(platform::Ctl::Picture6));
}

TEST_F(ResolutionTest, CounterKillStopsTheEnemysSecondBlowAndGivesKillExperience) {
  EnemyPhase = -1;
  MapLayers[10][10][1] = 2;
  CursorOn(11, 10);
  CombatSpeed[50] = 12;          // would strike twice
  CombatAtk[50] = 3;             // 3 - Def 3: a miss that does no damage
  // The counter does 10 - 3 = 7, enough for 5 HP, so the enemy dies before its second blow.
  UnitTable[50].Hp = 5;
  UnitTable[50].Level = 5;
  RunExchange();
  EXPECT_EQ(CountText(Surf::Picture5, "敵の攻撃"), 1);
  EXPECT_EQ(CountText(Surf::Picture5, "敵を倒した"), 1);
  EXPECT_EQ(ExpGained, 30);
  EXPECT_EQ(UnitTable[2].Exp, 30);
  EXPECT_FALSE(platform::IsControlVisible(platform::Ctl::Picture6));
}

TEST_F(ResolutionTest, SurvivedFightExperienceIsLimitedToOneAndTwentyFive) {
  struct Case { int foeLevel, want; };
  // The points are 10 plus the foe's level less the unit's own, held within 1 to 25. Level 21
  // against 1 gives -10 and so 1, against 19 gives 8, and against 41 gives 30 and so 25.
  for (Case c : {Case{1, 1}, Case{19, 8}, Case{41, 25}}) {
    SetUp();
    UnitTable[2].Level = 21;
    UnitTable[50].Level = uint8_t(c.foeLevel);
    HitLeft = HitRight = 0;
    RunExchange();
    EXPECT_EQ(ExpGained, c.want) << c.foeLevel;
    EXPECT_EQ(UnitTable[2].Exp, c.want) << c.foeLevel;
    EXPECT_EQ(CountEffect("wav/決定.wav"), 1);
  }
}

}  // namespace
