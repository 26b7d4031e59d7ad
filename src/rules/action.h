// The end of a unit's action as a change of state.
#pragma once
#include <cstdint>

// The unit takes the cell where its walk ended (ActingCell) into its X/Y and the unit layer and
// has acted; the menu cursor goes back to the first row. The callers draw and look for what
// the cell holds.
void SettleAction(int16_t u);
