// The game buttons of the player phase, by their place in KeyBindings.
#pragma once
#include <cstdint>

#include "core/state.h"

enum Button { kLeft, kUp, kRight, kDown, kConfirm, kCancel, kAccel, kNext };

// Whether a key code is the one bound to the button.
inline bool Is(int16_t key, Button b) { return key == KeyBindings[b]; }
