// Standard MIDI files written by the tests: 480 ticks per quarter, each track a list of
// (tick, bytes) in time order.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

using Track = std::vector<std::pair<uint32_t, std::vector<uint8_t>>>;

// The file of the tracks, each ended at `endTick`; note messages after the first use running
// status. A system-exclusive event is given as its bytes in the file (0xF0, length, data).
std::vector<uint8_t> Midi(const std::vector<Track>& tracks, uint32_t endTick);
// A tempo meta event.
std::vector<uint8_t> Tempo(uint32_t usPerQuarter);
