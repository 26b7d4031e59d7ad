// The playing time of a standard MIDI file, from its tempo map: what the music device needs to
// report the end of a piece on time (see qt_audio.cpp). Reads any bytes safely.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/qt/qt_internal.h"

namespace {

// Reads a MIDI variable-length number; false past the end of the data.
bool VarLen(const std::vector<uint8_t>& d, size_t& p, size_t end, uint32_t& v) {
  v = 0;
  for (int i = 0; i < 4; ++i) {
    if (p >= end) return false;
    uint8_t b = d[p++];
    v = (v << 7) | (b & 0x7F);
    if (!(b & 0x80)) return true;
  }
  return false;
}

uint32_t BigEndian(const std::vector<uint8_t>& d, size_t p, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | d[p + size_t(i)];
  return v;
}

// Walks one track chunk [p, end): collects its tempo changes and returns the tick of its end
// (or of its last event); false for a malformed track.
bool ReadTrack(const std::vector<uint8_t>& d, size_t p, size_t end, std::map<uint64_t, uint32_t>& tempo,
               uint64_t& endTick) {
  uint64_t tick = 0;
  uint8_t status = 0;
  while (p < end) {
    uint32_t delta, n;
    if (!VarLen(d, p, end, delta) || p >= end) return false;
    tick += delta;
    uint8_t b = d[p];
    if (b == 0xFF) {  // meta event
      if (p + 2 > end) return false;
      uint8_t type = d[p + 1];
      p += 2;
      if (!VarLen(d, p, end, n) || p + n > end) return false;
      if (type == 0x51 && n == 3) tempo[tick] = BigEndian(d, p, 3);
      p += n;
      if (type == 0x2F) break;  // end of track
    } else if (b == 0xF0 || b == 0xF7) {  // system exclusive
      ++p;
      if (!VarLen(d, p, end, n) || p + n > end) return false;
      p += n;
    } else {  // channel message, perhaps in running status
      if (b & 0x80) {
        status = b;
        ++p;
      }
      if (!(status & 0x80)) return false;
      size_t data = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
      if (p + data > end) return false;
      p += data;
    }
  }
  endTick = tick;
  return true;
}

}  // namespace

namespace platform::qt {

// Playing time of a standard MIDI file: the tick of the last end-of-track, converted with
// the tempo map. 0 for anything it cannot read (the piece then ends when the player says).
int64_t MidiLengthMs(const std::vector<uint8_t>& d) {
  if (d.size() < 14 || BigEndian(d, 0, 4) != 0x4D546864 || BigEndian(d, 4, 4) < 6) return 0;  // "MThd"
  uint32_t tracks = BigEndian(d, 10, 2), division = BigEndian(d, 12, 2);
  if (division == 0 || (division & 0x8000)) return 0;  // only ticks per quarter note
  std::map<uint64_t, uint32_t> tempo;                  // tick -> microseconds per quarter note
  uint64_t lastTick = 0;
  size_t p = 8 + BigEndian(d, 4, 4);
  for (uint32_t found = 0; found < tracks && p + 8 <= d.size();) {
    size_t start = p + 8, end = start + BigEndian(d, p + 4, 4);
    if (end > d.size()) return 0;
    bool isTrack = BigEndian(d, p, 4) == 0x4D54726B;  // "MTrk"; other chunks are skipped
    p = end;
    if (!isTrack) continue;
    ++found;
    uint64_t endTick;
    if (!ReadTrack(d, start, end, tempo, endTick)) return 0;
    lastTick = std::max(lastTick, endTick);
  }
  double us = 0;
  uint64_t at = 0;
  uint32_t perQuarter = 500000;
  for (const auto& [tick, value] : tempo) {
    if (tick >= lastTick) break;
    us += double(tick - at) * perQuarter / division;
    at = tick;
    perQuarter = value;
  }
  us += double(lastTick - at) * perQuarter / division;
  return int64_t(us / 1000.0 + 0.5);
}

}  // namespace platform::qt
