// Fight and level-up numbers.
#include "rules/fight.h"

#include "core/state.h"

// Works out hit, critical and growth numbers from its arguments alone, changing no state.
int TriangleBonus(uint8_t own, uint8_t other) {
  if (own == 1 && other == 2) return -10;
  if (own == 1 && other == 3) return 10;
  if (own == 2 && other == 1) return 10;
  if (own == 2 && other == 3) return -10;
  if (own == 3 && other == 1) return -10;
  if (own == 3 && other == 2) return 10;
  return 0;
}

int PlayerCriticalChance(const ItemRecord& w, const UnitRecord& attacker) {
  return w.Crit + attacker.Skl + (attacker.Hp < 10 ? 20 : 0);
}

int EnemyCriticalChance(const ItemRecord& w, const UnitRecord& attacker,
                        const UnitRecord& defender) {
  // Integer division drops the remainder: a sum of 13 gives 3 against a weak defender, otherwise
  // 4.
  return (w.Crit + attacker.Skl) / (defender.Hp < 20 ? 4 : 3);
}

int EnemyAim(int rate, const UnitRecord& defender) {
  return defender.Hp < 15 && rate > 20 ? rate - 10 : rate;
}

// A growth of 65 succeeds for half the draws, and 130 or more always does.
bool DrawsFirstPoint(int growth, double r) { return int(r * 130) < growth; }

// A growth of 90 gives 20.
int SecondPointChance(int growth) { return growth > 70 ? growth - 70 : 0; }
