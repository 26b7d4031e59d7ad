// Weak stand-ins for what this folder does not build yet, so that the other folders link
// and test meanwhile. Each one goes away when the real procedure is written.
#include "ui/ui.h"

__attribute__((weak)) void Mset_Click() {}
