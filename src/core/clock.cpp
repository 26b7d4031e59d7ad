#include "core/clock.h"

#include "platform/platform.h"

int32_t MsUntil(int32_t end) { return int32_t(uint32_t(end) - uint32_t(platform::NowMs())); }

// Blocks in the platform's wait for events until one arrives or the time is up, so an idle
// game wakes only when there is something to do; it processes events at least once and never
// returns before its time.
void WaitMs(int32_t ms) {
  const int32_t end = int32_t(uint32_t(platform::NowMs()) + uint32_t(ms));
  for (;;) {
    platform::ProcessEvents();
    const int32_t left = MsUntil(end);
    if (left <= 0) break;
    platform::WaitForEvents(left);
  }
}
