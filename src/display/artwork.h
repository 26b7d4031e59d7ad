// The game's built-in pictures, compiled from content/art at build time. Pixels are
// row-major 0x00RRGGBB.
#pragma once
#include <cstdint>

extern const uint32_t kTerrainSheet[96 * 160];     // Picture2: 10 x 6 tiles of 16 x 16
extern const uint32_t kUnitSheet[144 * 112];       // Picture4: 7 columns x 9 rows of 16 x 16
extern const uint32_t kGameOverPicture[80 * 180];  // Picture7
extern const uint32_t kTitleMasks[30 * 125];       // the title window's five dither masks
extern const uint32_t kWindowIcon[32 * 32];  // the window icon, 32 x 32 RGB

// Loads the pictures into Picture2, Picture4, Picture7 and the title masks.
void LoadArtwork();
