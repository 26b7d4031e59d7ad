// Reading standard MIDI files: every event of every track in order, from which the music device
// takes the playing time of a piece (to report its end on time, see qt_audio.cpp) and the
// synthesiser the notes it plays (to load only the sounds they need, see qt_soundfont.cpp).
// Reads any bytes safely.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/qt/qt_internal.h"

namespace {

using platform::qt::MidiEvent;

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

// Walks one track chunk [p, end) up to its end-of-track, handing each event to `visit`; false
// for a malformed track.
bool ReadTrack(const std::vector<uint8_t>& d, size_t p, size_t end, const std::function<void(const MidiEvent&)>& visit) {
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
      visit({tick, 0xFF, type, d.data() + p, n});
      p += n;
      if (type == 0x2F) break;  // end of track
    } else if (b == 0xF0 || b == 0xF7) {  // system exclusive
      ++p;
      if (!VarLen(d, p, end, n) || p + n > end) return false;
      visit({tick, b, 0, d.data() + p, n});
      p += n;
    } else {  // channel message, perhaps in running status
      if (b & 0x80) {
        status = b;
        ++p;
      }
      if (!(status & 0x80)) return false;
      size_t data = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
      if (p + data > end) return false;
      visit({tick, status, 0, d.data() + p, data});
      p += data;
    }
  }
  return true;
}

}  // namespace

namespace platform::qt {

bool ForEachMidiEvent(const std::vector<uint8_t>& d, const std::function<void(const MidiEvent&)>& visit) {
  if (d.size() < 14 || BigEndian(d, 0, 4) != 0x4D546864 || BigEndian(d, 4, 4) < 6) return false;  // "MThd"
  const uint32_t tracks = BigEndian(d, 10, 2);
  size_t p = 8 + BigEndian(d, 4, 4);
  for (uint32_t found = 0; found < tracks && p + 8 <= d.size();) {
    size_t start = p + 8, end = start + BigEndian(d, p + 4, 4);
    if (end > d.size()) return false;
    bool isTrack = BigEndian(d, p, 4) == 0x4D54726B;  // "MTrk"; other chunks are skipped
    p = end;
    if (!isTrack) continue;
    ++found;
    if (!ReadTrack(d, start, end, visit)) return false;
  }
  return true;
}

// Playing time of a standard MIDI file: the tick of the last end-of-track (or of the last
// event), converted with the tempo map. 0 for anything it cannot read (the piece then ends when
// the player says).
int64_t MidiLengthMs(const std::vector<uint8_t>& d) {
  if (d.size() < 14) return 0;
  uint32_t division = BigEndian(d, 12, 2);
  if (division == 0 || (division & 0x8000)) return 0;  // only ticks per quarter note
  std::map<uint64_t, uint32_t> tempo;                  // tick -> microseconds per quarter note
  uint64_t lastTick = 0;
  const bool read = ForEachMidiEvent(d, [&](const MidiEvent& e) {
    if (e.status == 0xFF && e.type == 0x51 && e.size == 3)
      tempo[e.tick] = (uint32_t(e.data[0]) << 16) | (uint32_t(e.data[1]) << 8) | e.data[2];
    lastTick = std::max(lastTick, e.tick);
  });
  if (!read) return 0;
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

// FluidSynth's player sends, every 64 frames, the events due in each track in the order of the
// tracks. A program change surely comes before a note when it is no later and read before it
// (in an earlier track, or earlier in the same one): the tracks are walked in that order, and a
// note with no such change before it may sound on the channel's first program.
bool NotesOfPiece(const std::vector<uint8_t>& d, PlayedNotes& out) {
  out = PlayedNotes();
  std::array<uint64_t, 16> firstChange;  // the earliest tick of a program change read so far
  firstChange.fill(UINT64_MAX);
  bool followed = true;
  const bool read = ForEachMidiEvent(d, [&](const MidiEvent& e) {
    if (e.status == 0xF0 || e.status == 0xF7) followed = false;  // may reset or remap the channels
    if (e.status >= 0xF0) return;
    const size_t c = e.status & 0x0F;
    PlayedNotes::Channel& ch = out.channels[c];
    switch (e.status & 0xF0) {
      case 0x90:
        if (e.data[1] == 0) break;  // a note-off
        ch.notes.insert({e.data[0] & 0x7F, e.data[1] & 0x7F});
        if (firstChange[c] > e.tick) ch.programs.insert(0);
        break;
      case 0xB0:
        if (e.data[0] == 0 || e.data[0] == 32) followed = false;  // a bank select
        break;
      case 0xC0:
        ch.programs.insert(e.data[0] & 0x7F);
        firstChange[c] = std::min(firstChange[c], e.tick);
        break;
    }
  });
  return read && followed;
}

}  // namespace platform::qt
