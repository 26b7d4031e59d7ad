// The player-side policy of the autoplayer: from what a player sees on the map (the units,
// their items, the terrain, the reached cells of the selected unit) it scores every action a
// unit can take from every cell it can reach and picks the best. Nothing here changes the game.
#pragma once
#include <cstdint>
#include <string>

namespace autoplay {

enum class Act { Wait, Attack, Staff, Vulnerary, Visit, Chest, Door, Seize };

struct Plan {
  int unit = 0;
  int x = -1, y = -1;   // destination cell
  Act act = Act::Wait;
  int target = 0;       // the enemy attacked or the ally healed
  int slot = -1;        // item slot of the weapon, staff or healing item
  double score = -1e18;
};

// The cells a unit may end its move on: reached by its flood (MapGrid steps) and free, or its
// own cell.
struct Reach {
  bool cell[48][48];
};

// How the player plays. Careful: every fight and every cell is weighed against the chance of
// falling there, the leader fights only where it cannot fall. Careless: each unit attacks the
// nearest enemy it can reach with the first weapon that reaches it, or walks toward the
// nearest enemy; threats are ignored, and healing waits until a unit is nearly down.
enum class Style { Careful, Careless };
void SetStyle(Style style);

// Per-step facts: enemy threat zones, distance fields to the goal, houses and doors.
void PrepareStep(int turn);
// The best plan for one ready unit from its reach.
Plan BestPlan(int unit, const Reach& reach);
// Order for units whose best plan is only a move: fighters first, healers next, leader last.
int MoveOrder(int unit);
// Short text of a plan for the log.
std::string Describe(const Plan& p);

}  // namespace autoplay
