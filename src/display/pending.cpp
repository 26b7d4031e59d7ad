// Weak stand-ins for what this folder does not build yet, so that the other folders link
// and test meanwhile. Each one goes away when the real procedure is written.
#include "display/artwork.h"
#include "core/state.h"

extern const uint32_t kTerrainSheet[96 * 160] __attribute__((weak)) = {};
extern const uint32_t kUnitSheet[144 * 112] __attribute__((weak)) = {};
extern const uint32_t kGameOverPicture[80 * 180] __attribute__((weak)) = {};
extern const uint32_t kTitleMasks[30 * 125] __attribute__((weak)) = {};
extern const uint32_t kWindowIcon[32 * 32] __attribute__((weak)) = {};
__attribute__((weak)) void LoadArtwork() {}
