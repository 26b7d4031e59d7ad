// Weak stand-ins for what this folder does not build yet, so that the other folders link
// and test meanwhile. Each one goes away when the real procedure is written.
#include "display/artwork.h"
#include "display/layout.h"
#include "display/renderer.h"
#include "display/wholemap.h"
#include "core/state.h"

__attribute__((weak)) platform::Surf TextDC;
__attribute__((weak)) void LayoutMainWindow() {}
__attribute__((weak)) void ApplyColorScheme() {}
__attribute__((weak)) void Label11_Click() {}
__attribute__((weak)) void Label3_Click() {}
__attribute__((weak)) void Label6_Click() {}
__attribute__((weak)) void SetMapControls(uint8_t, int16_t) {}
__attribute__((weak)) void MosaicTransition(uint8_t) {}
__attribute__((weak)) void Text(int16_t, int16_t, const std::string&) {}
__attribute__((weak)) void Text(int16_t, int16_t, long) {}
__attribute__((weak)) void Mzen_Click() {}
__attribute__((weak)) void ResetDisplayState() {}
extern const uint32_t kTerrainSheet[96 * 160] __attribute__((weak)) = {};
extern const uint32_t kUnitSheet[144 * 112] __attribute__((weak)) = {};
extern const uint32_t kGameOverPicture[80 * 180] __attribute__((weak)) = {};
extern const uint32_t kTitleMasks[30 * 125] __attribute__((weak)) = {};
extern const uint32_t kWindowIcon[32 * 32] __attribute__((weak)) = {};
__attribute__((weak)) void LoadArtwork() {}
