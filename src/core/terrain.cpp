// What each terrain costs to enter, by tile number, for the flood of a movement range and for
// the map grid that the renderer builds.
#include "core/terrain.h"

namespace {

// Movement cost by tile number; tiles not listed (30, 40..43, 50..53, 60 and up) cost 1.
// 200: only fliers enter (sea, castle); 255: nobody enters (walls, pillars, closed doors).
struct TerrainCost {
  uint8_t terrain;
  uint8_t cost;
};
constexpr TerrainCost kTerrainCosts[] = {
    {0, 200},                                                          // sea
    {1, 7},                                                            // river, lake
    {2, 6},  {3, 6},  {4, 6},  {12, 6}, {13, 6}, {14, 6}, {22, 6}, {23, 6}, {24, 6},  // mountain
    {5, 2},  {6, 2},  {7, 2},  {15, 2}, {16, 2}, {17, 2}, {25, 2}, {26, 2}, {27, 2},  // forest
    {8, 200}, {9, 200}, {18, 200},                                     // castle
    {21, 3},                                                           // sand
    {32, 3}, {33, 3},                                                  // highland
    {34, 255}, {35, 255}, {36, 255}, {44, 255}, {45, 255}, {46, 255},  // wall
    {48, 255}, {54, 255}, {55, 255}, {56, 255},                        // wall
    {38, 255}, {39, 255},                                              // pillar
    {47, 255},                                                         // closed door
};

// The list above as a table by tile number, the way the flood reads it.
struct CostByTile {
  uint8_t cost[256];
};
constexpr CostByTile MakeCostByTile() {
  CostByTile t{};
  for (uint8_t& c : t.cost) c = 1;
  for (const TerrainCost& e : kTerrainCosts) t.cost[e.terrain] = e.cost;
  return t;
}
constexpr CostByTile kCostByTile = MakeCostByTile();

}  // namespace

uint8_t TerrainMoveCost(uint8_t terrain) { return kCostByTile.cost[terrain]; }

// Walls, pillars and closed doors are the tiles nobody enters; the flood skips them by their
// tile number as well as by the cost in the grid.
bool IsClosedTerrain(uint8_t terrain) { return kCostByTile.cost[terrain] == 255; }

bool TileMayBecome(uint8_t shipped, uint8_t now) {
  if (now == shipped) return true;
  for (const TileChange& c : kTileChanges)
    if (c.from == shipped && c.to == now) return true;
  return false;
}
