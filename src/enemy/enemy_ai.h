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
// The path cost of a cell after the enemy's flood of `grid` with allowance `radius`: kNoCost
// when the flood did not reach it with movement left.
constexpr uint8_t kNoCost = 255;
inline int ApproachCost(const MoveGrid& grid, int radius, int x, int y) {
  const int left = OnMap(x, y) ? grid[x][y].MoveLeft : 0;
  return left == 0 ? kNoCost : radius - left;
}
// Where enemy `u` walks when nobody is in reach: the cheapest approach cell its flood reaches
// beside any player unit (player units in scan order, the offsets around each in order, the
// first found among equals) and its path cost; (255, 255) and kNoCost when it reaches none.
// Leaves the enemy's flood in MapGrid, as far as it ran, and its allowance in SearchRadius.
struct ApproachChoice {
  uint8_t x, y, cost;
};
ApproachChoice ChooseEnemyApproach(int u);
