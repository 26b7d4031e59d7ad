// The enemy's decisions.
#pragma once
#include <cstdint>

#include "core/state.h"
#include "rules/flood.h"

void RunEnemyPhase();
void EnemyAttack();
// The state of this folder back to its start (called by ResetGameState).
void ResetEnemyState();

// The pieces of one enemy's decision, also used by the threat view to work out what the
// enemy phase would do without running it.
// The attack choice for a weapon of range r from the HP of the player units at the twelve
// offsets around the enemy (255 = nobody): the offset struck, or -1 when nobody is.
int ChooseTarget(uint8_t r, const uint8_t hp[12]);
// A cell beside a player unit that the enemy may walk to, to strike from there.
bool IsApproachCell(const UnitRecord& self, int x, int y);
// The offsets around a player unit of the cells an enemy with range r approaches.
void ApproachOffsets(uint8_t r, int& lo, int& hi);
// The path cost of a cell after the enemy's flood of `grid` with allowance `radius`: 255 when
// the flood did not reach it with movement left.
int ApproachCost(const MoveGrid& grid, int radius, int x, int y);
