// The units around a cell: the four neighbours and the eight cells at distance 2, in the
// DirDx/DirDy order. The menus, the attack and staff commands, the forecast's leader bonus
// and the enemy's choice of target all read them.
#pragma once
#include <cstdint>

extern uint8_t NeighbourUnits[12];  // unit on each DirDx/DirDy cell, 20 when empty or off the map
extern uint8_t NeighbourHp[12];     // Hp of a Side 1 unit there, else 255
extern uint8_t DamagedNeighbour;    // bit of the last adjacent unit below its max HP

// Fills the three tables above for the cells around (x, y).
void ScanNeighbours(int16_t x, int16_t y);
// Empty tables, as at the start (called by ResetCoreState).
void ResetNeighbours();
