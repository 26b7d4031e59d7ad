// The threat view's marks: the cells some enemy could strike in the coming enemy phase, as the
// enemy rules (src/enemy/threat.cpp) work them out, and their drawing over the terrain.
#pragma once
#include <cstdint>

#include "core/state.h"
#include "platform/platform.h"

extern bool ThreatMarks[kMapSize][kMapSize];  // indexed [x][y]; true: a player unit there could be struck

void ResetThreatMarks();  // no marks, belonging to no state
// The marks now belong to the game state as it stands (units, map, items).
void StampThreatMarks();
// True while the units, the map and the items are as they were when the marks were stamped.
bool ThreatMarksCurrent();
// Whether the marks go on the screen: the option is on, the player phase runs and the marks
// belong to the state on the map. While an enemy moves or a unit walks they do not.
bool ThreatMarksShown();
// One enemy's reach in place of every enemy's, in the same marking, until ClearThreatFocus:
// the cells that enemy alone could strike. Shown on the map view only (the whole map keeps
// every enemy's).
extern bool ThreatFocus[kMapSize][kMapSize];  // indexed [x][y]
void FocusThreatMarks(const bool (&cells)[kMapSize][kMapSize]);
void ClearThreatFocus();
bool ThreatFocused();
// Marks every threatened cell of a view of `cell` pixels a cell whose top-left map cell
// pixel is (ox, oy) at (left, top) of the surface, w x h pixels of it.
// With `focused`, only the cells of the one enemy in focus, when there is one.
void DrawThreatMarks(platform::Surf s, int left, int top, int w, int h, int cell, int ox, int oy,
                     bool focused = false);
