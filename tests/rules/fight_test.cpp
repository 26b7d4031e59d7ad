// The numbers of a fight and of a level-up, each at the edges of its rule.
#include <gtest/gtest.h>

#include "core/state.h"
#include "rules/fight.h"

namespace {

TEST(FightRules, WeaponTriangleEveryPair) {
  // ItemType 1 sword, 2 lance, 3 axe; 4 bow, 5 fire and 0 (no weapon) take no part.
  for (uint8_t own = 0; own <= 5; ++own)
    for (uint8_t other = 0; other <= 5; ++other) {
      int want = 0;
      if ((own == 1 && other == 3) || (own == 3 && other == 2) || (own == 2 && other == 1)) want = 10;
      if ((own == 3 && other == 1) || (own == 2 && other == 3) || (own == 1 && other == 2)) want = -10;
      EXPECT_EQ(TriangleBonus(own, other), want) << int(own) << " against " << int(other);
    }
}

ItemRecord Weapon(uint8_t crit) {
  ItemRecord w{};
  w.ItemType = 1;
  w.Crit = crit;
  return w;
}

UnitRecord Fighter(uint8_t skl, uint8_t hp) {
  UnitRecord u{};
  u.Skl = skl;
  u.Hp = hp;
  return u;
}

TEST(FightRules, PlayerCriticalChanceIsCritPlusSklAndTwentyMoreBelowTenHp) {
  struct Case { uint8_t crit, skl, hp; int want; };
  const Case cases[] = {
      {10, 7, 10, 17},  // at 10 HP no longer desperate
      {10, 7, 9, 37},   // at 9 HP 20 more
      {0, 0, 9, 20},
      {0, 12, 30, 12},  // Skl alone
      {75, 5, 9, 100},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlayerCriticalChance(Weapon(c.crit), Fighter(c.skl, c.hp)), c.want)
        << int(c.crit) << " " << int(c.skl) << " " << int(c.hp);
}

TEST(FightRules, EnemyCriticalChanceIsAThirdOrAQuarterBelowTwentyHp) {
  struct Case { uint8_t crit, skl, defenderHp; int want; };
  const Case cases[] = {
      {30, 6, 20, 12},  // 36 / 3
      {30, 6, 19, 9},   // 36 / 4
      {0, 3, 30, 1},    // Skl counts
      {0, 2, 30, 0},    // and the division rounds down
      {2, 0, 30, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EnemyCriticalChance(Weapon(c.crit), Fighter(c.skl, 30), Fighter(0, c.defenderHp)),
              c.want)
        << int(c.crit) << " " << int(c.skl) << " " << int(c.defenderHp);
}

TEST(FightRules, EnemyAimsTenWorseAtAUnitBelowFifteenHpWhenItsRateIsAboveTwenty) {
  struct Case { int rate; uint8_t hp; int want; };
  const Case cases[] = {
      {25, 14, 15},  // ten less, not five
      {25, 15, 25},  // at 15 HP no change
      {21, 14, 11},  // just above 20
      {20, 14, 20},  // 20 stays 20
      {100, 1, 90},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EnemyAim(c.rate, Fighter(0, c.hp)), c.want) << c.rate << " " << int(c.hp);
}

TEST(FightRules, TheFirstPointIsADrawOutOfOneHundredThirty) {
  struct Case { int growth; double draw; bool point; };
  const Case cases[] = {
      {70, 69.5 / 130, true},  {70, 70.0 / 130, false},  // just inside, just outside
      {1, 0.0, true},          {0, 0.0, false},
      {130, 0.9999, true},     {129, 0.9999, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DrawsFirstPoint(c.growth, c.draw), c.point) << c.growth << " " << c.draw;
}

TEST(FightRules, AGrowthAboveSeventyGivesASecondPointChance) {
  struct Case { int growth, want; };
  for (Case c : {Case{0, 0}, Case{70, 0}, Case{71, 1}, Case{100, 30}, Case{200, 130}})
    EXPECT_EQ(SecondPointChance(c.growth), c.want) << c.growth;
}

}  // namespace
