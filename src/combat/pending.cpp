// Weak stand-ins for what this folder does not build yet, so that the other folders link
// and test meanwhile. Each one goes away when the real procedure is written.
#include "combat/experience.h"
#include "combat/forecast.h"
#include "combat/panels.h"
#include "combat/resolution.h"
#include "core/state.h"

__attribute__((weak)) void ShowTerrainInfo() {}
__attribute__((weak)) void ShowUnitStatus() {}
__attribute__((weak)) void ShowItemDetails(int16_t&, uint8_t&) {}
