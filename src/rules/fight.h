// The numbers of a fight and of a level-up that do not depend on how they are shown.
#pragma once
#include <cstdint>

struct ItemRecord;
struct UnitRecord;

// The weapon triangle, by ItemType: sword beats axe, axe beats lance, lance beats sword, by 10
// points of hit rate each way; every other pair takes no part.
int TriangleBonus(uint8_t own, uint8_t other);
// The player's critical chance with weapon w: its Crit and the attacker's Skl, 20 more for a
// desperate attacker (Hp below 10).
int PlayerCriticalChance(const ItemRecord& w, const UnitRecord& attacker);
// The enemy's: a third of Crit plus Skl, only a quarter against a defender below 20 HP.
int EnemyCriticalChance(const ItemRecord& w, const UnitRecord& attacker,
                        const UnitRecord& defender);
// The enemy aims 10 points worse at a defender below 15 HP, when its rate is above 20.
int EnemyAim(int rate, const UnitRecord& defender);

// A level-up draws a stat's first point when a draw of 0..129 falls below its growth rate, and
// a second one when a draw of 0..99 falls below this chance: the growth above 70.
constexpr int kFirstPointDraws = 130;
int SecondPointChance(int growth);
