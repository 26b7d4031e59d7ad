// The threat view: every cell on which a player unit could be attacked in the coming enemy
// phase, worked out with the enemy phase's own rules (its flood, search radius, weapon reach,
// approach cells and attack choice) without running it.
#pragma once
#include "core/state.h"

using ThreatGrid = bool[kMapSize][kMapSize];  // indexed [x][y]

// Adds to `cells` what enemy `u` alone could attack if nothing else moved: the cells where a
// player unit standing now would be struck by it. Leaves the game state as it was.
void AddEnemyThreat(int u, ThreatGrid& cells);
// Every enemy on the map into ThreatMarks, stamped with the state it was worked out from.
void ComputeThreatView();
// How many enemies can strike (x, y) in the coming enemy phase, while the marks are shown
// (else 0): those whose own marks hold the cell.
int EnemiesReaching(int x, int y);
// Confirming on enemy `u` with the marks shown puts its reach alone on the map view (the
// cells it could strike from where it stands), until the next button clears the focus.
void ShowEnemyReach(int u);
// Once per pass: with the marks shown, the number of enemies that can strike the cursor's
// cell on a line beside the terrain frame; nothing there otherwise.
void ShowReachCount();
void ForgetReachCount();  // the line counts as bare (at start)
// Called by the main loop and at the start of each player phase: while the option is on and
// the player phase runs, works the marks out again when the map or the units have changed
// since, and puts them on the map view.
void UpdateThreatView();
