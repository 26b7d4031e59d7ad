/*
 * Checks what GainExperience does with a kill, with points already awarded by the caller, and with
 * a level-up. CombatOver selects the case: at -1 the points are worked out from the two levels and
 * added, at 0 ExpGained and Exp are taken as the caller left them. A level-up follows at 100, and
 * the stats then rise by draws that depend on the clock. The fixture sets unit 2's growth rates to
 * 0, so a test sees only the rises it asks for; tests about chance move the clock and repeat.
 */
#include <gtest/gtest.h>

#include "combat/experience.h"
#include "combat/resolution.h"
#include "combat_fixture.h"

using platform::Surf;

namespace {

class ExperienceTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    UnitRecord& u = Unit(2, 1, 10, 10, kSword);
    u.HpGrowth = u.StrGrowth = u.MagGrowth = u.SklGrowth = 0;
    u.SpdGrowth = u.LckGrowth = u.DefGrowth = u.ResGrowth = 0;
    SelectedUnit = 2;
  }
  // Stands in for a won fight: both levels and the -1 that marks a kill must be set before the
  // call.
  static void Kill(int foeLevel, int ownLevel) {
    FoeLevel = int16_t(foeLevel);
    OwnLevel = int16_t(ownLevel);
    CombatOver = -1;
    GainExperience();
  }
};

TEST_F(ExperienceTest, KillPointsAreLimitedToTenAndAHundred) {
  struct Case { int foe, own, points; };
  // 30 points plus 3 for each level the foe is above the unit, kept within 10 and 100: 29 against
  // 5 gives 30 + 72 = 102, cut to 100, and 5 against 12 gives 30 - 21 = 9, raised to 10.
  const Case cases[] = {{5, 5, 30}, {15, 5, 60}, {29, 5, 100}, {40, 5, 100}, {5, 12, 10},
                        {1, 20, 10}, {4, 5, 27}};
  for (const Case& c : cases) {
    SetUp();
    UnitTable[2].Exp = 0;
    Kill(c.foe, c.own);
    EXPECT_EQ(ExpGained, c.points) << c.foe << " vs " << c.own;
    // An award of 100 is used up by the level-up, so Exp is 0 again.
    EXPECT_EQ(UnitTable[2].Exp, c.points % 100) << c.foe << " vs " << c.own;
  }
}

TEST_F(ExperienceTest, NinetyFivePlusThirtyLevelsUp) {
  UnitTable[2].Exp = 95;
  Kill(5, 5);
  const std::vector<std::string> lines = headless::TextsOn(Surf::Picture5);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], " 30");
  EXPECT_EQ(lines[1], "EXP GET");
  EXPECT_EQ(lines[2], "LV UP");
  EXPECT_EQ(UnitTable[2].Level, 6);
  // 95 + 30 = 125; the level takes 100 and the remaining 25 are kept.
  EXPECT_EQ(UnitTable[2].Exp, 25);
  EXPECT_EQ(TextAt(Surf::Picture5, 80, 25), "EXP GET");
  EXPECT_EQ(CountEffect("wav/決定2.wav"), 1);  // no stat rose: growth rates are all 0
  EXPECT_EQ(CountEffect("wav/LVUP.wav"), 1);
  EXPECT_EQ(platform::GetSurface(Surf::Picture5).points, 9.0f);
}

TEST_F(ExperienceTest, SixtyPlusThirtyDoesNot) {
  UnitTable[2].Exp = 60;
  Kill(5, 5);
  EXPECT_EQ(UnitTable[2].Exp, 90);
  EXPECT_EQ(UnitTable[2].Level, 5);
  EXPECT_FALSE(headless::Printed("LV UP"));
}

TEST_F(ExperienceTest, AwardGivenByTheCallerIsShownAsIs) {
  UnitTable[2].Exp = 40;  // the caller already added 12
  ExpGained = 12;
  CombatOver = 0;
  GainExperience();
  // Adding the award here again would give 52.
  EXPECT_EQ(UnitTable[2].Exp, 40);
  EXPECT_EQ(headless::TextsOn(Surf::Picture5).front(), " 12");
}

TEST_F(ExperienceTest, CapIsTestedBeforeTheRollSoOneBelowCanGainTwo) {
  UnitRecord& u = UnitTable[2];
  // The limit is 32. At 31 the test for it passes once and both points are then added, so 33 is a
  // valid result.
  u.Str = 31;
  u.StrGrowth = 200;  // first point sure (below 130), second sure (above 170)
  u.Exp = 100;
  ExpGained = 0;
  CombatOver = 0;
  GainExperience();
  EXPECT_EQ(u.Str, 33);
  EXPECT_EQ(CountText(Surf::Picture5, "力    2UP"), 1);
  EXPECT_EQ(u.Exp, 0);

  // Second half: a unit already at 32 gains nothing, however high its rate, and no line for this
  // stat is written.
  SetUp();
  UnitTable[2].Str = 32;
  UnitTable[2].StrGrowth = 200;
  UnitTable[2].Exp = 100;
  CombatOver = 0;
  GainExperience();
  EXPECT_EQ(UnitTable[2].Str, 32);
  for (const std::string& line : headless::TextsOn(Surf::Picture5))
    EXPECT_EQ(line.find("力"), std::string::npos) << line;
}

TEST_F(ExperienceTest, EveryRowWritesItsOwnLineAndRaisesHpWithMaxHp) {
  UnitRecord& u = UnitTable[2];
  u.Hp = 20;
  u.MaxHp = 30;
  u.HpGrowth = u.StrGrowth = u.MagGrowth = u.SklGrowth = 200;  // two sure points each
  u.SpdGrowth = u.LckGrowth = u.DefGrowth = u.ResGrowth = 200;
  u.Exp = 100;
  CombatOver = 0;
  GainExperience();
  const std::vector<std::string> want = {"MHP 2UP", "力    2UP", "魔力 2UP", "技    2UP",
                                         "速さ  2UP", "運    2UP", "守備 2UP", "魔防 2UP"};
  std::vector<std::string> lines = headless::TextsOn(Surf::Picture5);
  ASSERT_GE(lines.size(), 3u + want.size());
  // The first three texts are the points, "EXP GET" and "LV UP", so the stat lines start at index
  // 3.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 3 + want.size()), want);
  EXPECT_EQ(u.MaxHp, 32);
  EXPECT_EQ(u.Hp, 22);  // the wound stays
  EXPECT_EQ(u.Str, 12);
  EXPECT_EQ(u.Spd, 10);
  EXPECT_EQ(u.Res, 4);
  // One sound belongs to the level-up itself and one to each of the eight raised stats.
  EXPECT_EQ(CountEffect("wav/決定2.wav"), 1 + 8);
  // The lines go down the window one below the other, from its top.
  int lastY = -1;
  for (const headless::TextEntry& e : headless::Texts())
    if (e.surf == Surf::Picture5 && e.text.find("2UP") != std::string::npos) {
      if (lastY < 0) {
        EXPECT_EQ(e.y, 0);
      }
      EXPECT_GT(e.y, lastY);
      lastY = e.y;
    }
}

TEST_F(ExperienceTest, RatesOfSeventyOrLessOnlyEverWriteOneUp) {
  const std::vector<std::string> want = {"MHP 1UP", "力    1UP", "魔力 1UP", "技    1UP",
                                         "速さ  1UP", "運    1UP", "守備 1UP", "魔防 1UP"};
  std::vector<int> seen(want.size(), 0);
  for (int attempt = 0; attempt < 60; ++attempt) {
    SetUp();
    // Another clock time for each attempt, so that the draws differ; without it the 60 attempts
    // could repeat one result.
    headless::Advance(attempt * 7 + 1);
    UnitRecord& u = UnitTable[2];
    u.HpGrowth = u.StrGrowth = u.MagGrowth = u.SklGrowth = 70;
    u.SpdGrowth = u.LckGrowth = u.DefGrowth = u.ResGrowth = 70;
    u.Exp = 100;
    CombatOver = 0;
    GainExperience();
    EXPECT_LE(u.Str, 11);
    for (const std::string& line : headless::TextsOn(Surf::Picture5)) {
      EXPECT_EQ(line.find("2UP"), std::string::npos) << line;
      for (size_t i = 0; i < want.size(); ++i)
        if (line == want[i]) ++seen[i];
    }
  }
  // Each stat has about 70 chances in 130 per attempt, so a stat missing in all 60 points to a
  // broken row and not to bad luck.
  for (size_t i = 0; i < want.size(); ++i) EXPECT_GT(seen[i], 0) << want[i];
}

TEST_F(ExperienceTest, ARateJustAboveSeventyDrawsItsSecondPointApart) {
  // At 71 the first point comes about 71 times in 130 and the second once in a hundred of
  // those: a second point that came with every first would show here.
  int one = 0, two = 0;
  for (int attempt = 0; attempt < 60; ++attempt) {
    SetUp();
    headless::Advance(attempt * 7 + 1);
    UnitRecord& u = UnitTable[2];
    u.StrGrowth = 71;
    u.Exp = 100;
    CombatOver = 0;
    const int before = u.Str;
    GainExperience();
    one += u.Str == before + 1;
    two += u.Str == before + 2;
  }
  // About 60 x 71 / 130 = 33 single points are expected and less than one double, so both limits
  // leave room for chance.
  EXPECT_GT(one, 20);
  EXPECT_LE(two, 2);
}

TEST_F(ExperienceTest, GrowthZeroNeverRaises) {
  UnitRecord& u = UnitTable[2];
  // There is no SetUp inside the loop, so the levels add up from 5 to 15 while the stats stay
  // where they were.
  for (int i = 0; i < 10; ++i) {
    u.Exp = 100;
    CombatOver = 0;
    headless::Advance(13);
    GainExperience();
  }
  EXPECT_EQ(u.Level, 15);
  EXPECT_EQ(u.Str, 10);
  EXPECT_EQ(u.MaxHp, 30);
  EXPECT_EQ(CountEffect("wav/決定2.wav"), 10);
}

TEST_F(ExperienceTest, EnemyPhaseLeavesTheFontAsTheLevelUpSetIt) {
  EnemyPhase = -1;
  UnitTable[2].Exp = 100;
  CombatOver = 0;
  GainExperience();
  // Outside the enemy phase the same level-up ends with the font back at 9 points.
  EXPECT_EQ(platform::GetSurface(Surf::Picture5).points, 14.0f);
}

}  // namespace
