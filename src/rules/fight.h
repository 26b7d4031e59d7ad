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

// A level-up gives a stat its first point when the draw r (0 <= r < 1) made into 0..129 falls
// below the growth rate; then, for a rate above 70, a second point with this chance out of 100.
bool DrawsFirstPoint(int growth, double r);
int SecondPointChance(int growth);
