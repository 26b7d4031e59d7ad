// Small test pictures for the renderer tests: a terrain back buffer whose every pixel tells
// its own map position, and a unit sheet whose every sprite cell has its own colour.
#pragma once
#include <cstdint>

#include "platform/surface.h"

namespace testpics {

// Colour of map pixel (x, y) in the patterned back buffer; never black.
inline uint32_t TerrainColor(int x, int y) { return uint32_t(x + 1) | (uint32_t(y + 1) << 12); }
inline int TerrainX(uint32_t rgb) { return int(rgb & 0xFFF) - 1; }
inline int TerrainY(uint32_t rgb) { return int(rgb >> 12) - 1; }

// Fills PictureS with TerrainColor.
void PatternTerrain();

// Colour of the sprite in unit-sheet column `col`, row `row`.
inline uint32_t SpriteColor(int col, int row) {
  return platform::Rgb(10 + 30 * col, 10 + 25 * row, 200);
}

// Builds Picture4: sprite columns 0, 1, 3, 4 hold a square of SpriteColor at pixels 4..11 of
// the 16 x 16 cell on black; mask columns 2 and 5 are black on that square and white
// elsewhere; column 6 holds a blue (row 0) and a red (row 1) swatch. Then scales it onto the
// Form surface as the game's 2x unit sheet.
void MakeUnitSheet();

// In the map view, the silhouette of a sprite drawn at (dx, dy) covers (dx+8..dx+23).
inline bool InSilhouette(int ox, int oy) { return ox >= 8 && ox < 24 && oy >= 8 && oy < 24; }

constexpr uint32_t kBlue = platform::Rgb(0, 0, 255);
constexpr uint32_t kRed = platform::Rgb(255, 0, 0);

}  // namespace testpics
