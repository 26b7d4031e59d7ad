#include "core/clock.h"

#include <algorithm>

#include "platform/platform.h"

int32_t MsUntil(int32_t end) { return int32_t(uint32_t(end) - uint32_t(platform::NowMs())); }

// Sleeps in steps of at most 5 ms between event polls, so an idle game leaves the processor
// free; it processes events at least once and never returns before its time.
void WaitMs(int32_t ms) {
  const int32_t end = int32_t(uint32_t(platform::NowMs()) + uint32_t(ms));
  for (;;) {
    platform::ProcessEvents();
    const int32_t left = MsUntil(end);
    if (left <= 0) break;
    platform::SleepMs(std::min<int32_t>(left, 5));
  }
}
