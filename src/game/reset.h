// The whole game back to its start: every folder's state, as at the program's start.
#pragma once

// Puts every table, scalar and window-level state of the game back to its start-up value.
// Tests call it between cases.
void ResetGameState();
