// The press and repeat rule of the buttons. The main loop applies it once to the keyboard
// snapshot of each pass, above the devices, so every button the platform folds into the
// snapshot obeys it, whichever device pressed it: a press acts once, however long it is held;
// only the directions repeat, and only after a first delay. (Mouse clicks are events of their
// own and act once each.)
#pragma once
#include <cstdint>

// How long a direction must be held before it repeats; from then on it acts once per pass
// (every 100 ms, every 25 ms with Accelerate).
constexpr int32_t kFirstRepeatDelayMs = 300;

// Whether key `vk` acts in this pass, read from the snapshot in KeyState (state.h) taken at
// time `now`. A key acts in the pass that sees it go down (a tap shorter than one pass
// included); a repeating key acts again in every pass once it has been held for
// kFirstRepeatDelayMs. Called once per pass for each key the pass looks at.
bool KeyActs(int vk, bool repeats, int32_t now);

// The next pass takes key `vk` as a new press, even if the key is already up again or was
// held before: for a wait that ends on a press and leaves its command to the main loop, whose
// own snapshot no longer shows a tap the wait's snapshot took.
void KeepPressForNextPass(int vk);

// Every key counts as up: the next pass that sees one down takes it as a new press; no press
// is kept.
void ForgetKeyPresses();
