// Weak stand-ins for the real platform's sound until it is written.
#include "platform/platform.h"

namespace platform {
__attribute__((weak)) bool MusicOpen(const std::string&) { return false; }
__attribute__((weak)) std::string MusicStatus() { return {}; }
__attribute__((weak)) void MusicSeekStart() {}
__attribute__((weak)) void MusicPlay() {}
__attribute__((weak)) void MusicClose() {}
__attribute__((weak)) void PlayEffect(const std::string&) {}
}  // namespace platform
