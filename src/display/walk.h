// A unit's walk along the cheapest path of the last flood, shown cell by cell.
#pragma once
#include <cstdint>

// True while a walk plays: button presses and mouse input that arrive meanwhile are dropped.
extern bool WalkInProgress;
// Draws every step of every walk, also those nobody sees (the steps between under the quick
// display, the steps outside the view), and the whole view where RedrawMapCells would draw a
// few cells. Only the test that compares the frames presented during whole enemy phases with
// and without these shortcuts sets it, as its reference.
extern bool DrawEveryWalkStep;

// Walks `unit` from its cell toward (x, y) along the steps of MapGrid: fills PathX/PathY,
// takes the unit off the unit layer and shows it on each cell in turn. An enemy stops where
// its Move runs out or before an occupied cell it may not pass (measured against
// SearchRadius); PathStep is left at the cell where the walker stands. The unit's X/Y and the
// unit layer at the end are left to whoever ends its action. Returns true when the walker
// reached (x, y); a destination the flood did not reach changes nothing and returns false.
bool WalkUnit(int16_t x, int16_t y, uint8_t unit);
