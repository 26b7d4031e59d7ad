// Terrain costs by tile number.
#pragma once
#include <cstdint>

uint8_t TerrainMoveCost(uint8_t terrain);  // the movement-cost class of a tile number
bool IsClosedTerrain(uint8_t terrain);     // walls, pillars, closed doors

// The tiles that the map events change for good, and what each becomes: a house visited, a
// closed door opened, a chest emptied. Nothing else changes the terrain of a map in play.
constexpr uint8_t kHouseTile = 28, kVisitedHouseTile = 29, kChestTile = 37, kFloorTile = 58;
constexpr uint8_t kClosedDoor = 47;
struct TileChange {
  uint8_t from, to;
};
constexpr TileChange kTileChanges[] = {{kHouseTile, kVisitedHouseTile}, {kClosedDoor, kFloorTile}, {kChestTile, kFloorTile}};
// True when a cell whose map has tile `shipped` may hold tile `now` in play.
bool TileMayBecome(uint8_t shipped, uint8_t now);
