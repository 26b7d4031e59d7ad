// The player's side of moving: a unit's range shown when it is selected, and its walk that
// ends in the command menu.
#pragma once
#include <cstdint>

struct UnitRecord;

// The flood from the unit's cell with its Move (an enemy capped by its own Move), and the
// range marks on the map view.
void ShowMoveRange(const UnitRecord& u);
// The walk to (x, y) (WalkUnit); a player unit that arrives gets its command menu.
void WalkPath(int16_t x, int16_t y, uint8_t unit);
