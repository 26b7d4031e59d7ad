#include "core/pace.h"

#include "core/presses.h"
#include "core/state.h"
#include "platform/platform.h"

namespace {

constexpr int kHurry = 4, kFightHurry = 2;  // how many times faster the hurried pace runs

int32_t LeftOutMs;  // left out of the waits so far by the hurried pace
bool WalkSkipped;   // cancel pressed during the acting enemy's turn
bool CancelDown;    // cancel was down at the last look

// Looks at the buttons during the enemy phase: whether it is hurried, and a new press of
// cancel. A press of any other key stays a press for the main loop's next pass, as if nobody
// had looked (the player phase acts on it as before).
bool Hurried() {
  if (EnemyPhase != -1) return false;
  uint8_t keys[256];
  platform::KeyboardSnapshot(keys);
  const int cancel = KeyBindings[5], accelerate = KeyBindings[6];
  const bool down = (keys[cancel] & 0x80) != 0;
  if (down && (!CancelDown || (keys[cancel] & 0x01) != 0)) WalkSkipped = true;
  CancelDown = down;
  for (int k = 0; k < 256; ++k)
    if ((keys[k] & 0x01) != 0 && k != cancel) KeepPressForNextPass(k);
  return platform::Settings().fastEnemyPhase || (keys[accelerate] & 0x80) != 0;
}

int32_t Hurry(int32_t ms, int times) {
  if (ms <= 0 || !Hurried()) return ms;
  const int32_t waited = ms / times;
  LeaveOutMs(ms - waited);
  return waited;
}

}  // namespace

int32_t GameClockMs() { return int32_t(uint32_t(platform::NowMs()) + uint32_t(LeftOutMs)); }

int32_t PacedMs(int32_t ms) { return Hurry(ms, kHurry); }
int32_t PacedFightMs(int32_t ms) { return Hurry(ms, kFightHurry); }

void LeaveOutMs(int32_t ms) {
  if (ms > 0) LeftOutMs = int32_t(uint32_t(LeftOutMs) + uint32_t(ms));
}

bool EnemyWalkSkipped() {
  Hurried();
  return EnemyPhase == -1 && WalkSkipped;
}

void StartEnemyTurnPace() {
  Hurried();
  WalkSkipped = false;
}

void ResetPace() {
  LeftOutMs = 0;
  WalkSkipped = false;
  CancelDown = false;
}
