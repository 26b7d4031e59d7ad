// Terrain costs by tile number.
#pragma once
#include <cstdint>

uint8_t TerrainMoveCost(uint8_t terrain);  // the movement-cost class of a tile number
bool IsClosedTerrain(uint8_t terrain);     // walls, pillars, closed doors
