// Weak stand-ins for what this folder does not build yet, so that the other folders link
// and test meanwhile. Each one goes away when the real procedure is written.
#include "ui/ui.h"
#include "core/state.h"

__attribute__((weak)) void TitleForm_Load() {}
__attribute__((weak)) void Mset_Click() {}
__attribute__((weak)) void Mhelp_Click() {}
__attribute__((weak)) void Mver_Click() {}
__attribute__((weak)) void Mquit_Click() {}
__attribute__((weak)) void Mseiatu_Click() {}
__attribute__((weak)) void Msave2_Click() {}
__attribute__((weak)) void Mretry_Click() {}
__attribute__((weak)) void Mgameo_Click() {}
__attribute__((weak)) void Mgamec_Click() {}
__attribute__((weak)) void ResetUiState() {}
