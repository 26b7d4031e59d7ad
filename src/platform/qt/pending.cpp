// Weak stand-ins for the real platform's sound until it is written.
#include "platform/platform.h"

namespace platform {
}  // namespace platform
