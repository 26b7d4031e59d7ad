// The whole map shrunk into the map view.
#pragma once

void Mzen_Click();
// With the mouse option on, parks the pointer over the right-hand side, away from the map
// view, and waits 50 ms; the whole map and the status display do this before they show.
void ParkPointer();
