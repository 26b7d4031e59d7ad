// The check of a save file before it is believed: every invariant that a save the game itself
// writes holds. Used by every path that reads a save (load, step back, the title's continue and
// its slot summary), by the writer on the image it is about to write, and by the fuzz targets.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// "" when the `length` bytes at `file` are a save this game could have written; otherwise the
// first broken rule in the player's words. Reads at most the first kSaveSize bytes.
std::string SaveFileFault(const uint8_t* file, size_t length);
// The acting unit is off the unit layer from the end of its walk to the end of its action; its
// record still names the cell it left. A save holds the state as if the walk were undone: every
// unit whose record names an empty cell of the `file` image stands there again. The writer does
// this to the image it writes, the load to files written before it did.
void StandUnitsOnTheirCells(uint8_t* file);
