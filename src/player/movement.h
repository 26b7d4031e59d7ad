// Movement ranges (the flood over MapGrid) and walks along the cheapest path.
#pragma once
#include <cstdint>

extern uint8_t SearchRadius;  // allowance of the enemy phase's last flood
// True while a walk plays: button presses and mouse input that arrive meanwhile are dropped.
extern bool WalkInProgress;
// Draws every step of every walk, also those nobody sees (the steps between under the quick
// display, the steps outside the view). Only the test that compares the frames presented
// during whole enemy phases with and without these shortcuts sets it, as its reference.
extern bool DrawEveryWalkStep;

bool IsFlyingClass(uint8_t classId);
void ComputeMoveRange(uint8_t x, uint8_t y, uint8_t allowance, uint8_t classId);
void WalkPath(int16_t x, int16_t y, uint8_t unit);
// The acting unit's cell: where the last walk ended (PathX/PathY at PathStep). From the end of
// a walk until its action ends the unit is on neither cell of the unit layer.
void ActingCell(int& x, int& y);
