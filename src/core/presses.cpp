// The press and repeat rule of the buttons (see presses.h).
#include "core/presses.h"

#include <cstring>

#include "core/state.h"

namespace {

bool gHeld[256];        // down in the pass that last looked at the key
int32_t gHeldSince[256];  // the time of the pass that saw it go down
bool gKept[256];        // a press a wait saw, left for the next pass

}  // namespace

bool KeyActs(int vk, bool repeats, int32_t now) {
  const int k = vk & 255;
  // Bit 0 marks a key that went down since the last snapshot: a release and a new press
  // between two passes is a press of its own, although the key is down in both.
  const bool down = (KeyState[k] & 0x80) != 0;
  const bool kept = gKept[k];
  gKept[k] = false;
  const bool newPress = kept || (down && (!gHeld[k] || (KeyState[k] & 0x01) != 0));
  gHeld[k] = down;
  if (newPress) {
    gHeldSince[k] = now;
    return true;
  }
  if (!down) return false;
  // Safe across a wrap of the 32-bit clock.
  return repeats && int32_t(uint32_t(now) - uint32_t(gHeldSince[k])) >= kFirstRepeatDelayMs;
}

void KeepPressForNextPass(int vk) { gKept[vk & 255] = true; }

void ForgetKeyPresses() {
  std::memset(gKept, 0, sizeof gKept);
  std::memset(gHeld, 0, sizeof gHeld);
  std::memset(gHeldSince, 0, sizeof gHeldSince);
}
