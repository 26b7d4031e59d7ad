// The whole map shrunk into the map view.
#pragma once

void Mzen_Click();
// Clears the strip where the legend stands beside the view (the controls cover only part of
// it, and the enemy phase and the game-over screen hide them).
void EraseWholeMapLegend();
// With the mouse option on, parks the pointer over the right-hand side, away from the map
// view, and waits 50 ms; the whole map and the status display do this before they show.
void ParkPointer();
