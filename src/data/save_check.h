// The check of a save file before it is believed: every invariant that a save the game itself
// writes holds. Used by every path that reads a save (load, step back, the title's continue and
// its slot summary) and by the save fuzz target.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// "" when the `length` bytes at `file` are a save this game could have written; otherwise the
// first broken rule in the player's words. Reads at most the first kSaveSize bytes.
std::string SaveFileFault(const uint8_t* file, size_t length);
