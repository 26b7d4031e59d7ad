// The game buttons of the player phase, by their place in KeyBindings.
#pragma once
#include <cstdint>

#include "core/state.h"
#include "player/controller.h"

enum Button { kLeft, kUp, kRight, kDown, kConfirm, kCancel, kAccel, kNext };

// Whether a key code is the one bound to the button.
inline bool Is(int16_t key, Button b) { return key == KeyBindings[b]; }

// A confirm press that has not been acted on yet; a held confirm counts as an ordinary key.
// Whoever acts on it sets ConfirmLatch, so that it acts once until the key is released.
inline bool FreshConfirm(int16_t key) { return Is(key, kConfirm) && ConfirmLatch == 0; }
