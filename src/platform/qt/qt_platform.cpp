// Placeholder until the real platform lands.
#include "platform/qt/qt_platform.h"

namespace platform::qt {
int Run(int, char**) { return 0; }
}
