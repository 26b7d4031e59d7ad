// The compiled music and effects of the build: every chapter piece is a well-formed standard
// MIDI file of the promised length that loops cleanly, every effect a clean PCM WAV file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace {

// ---- A strict reader of standard MIDI files -------------------------------------------------

struct Note {
  // Channels are numbered from 1, as ReadMidi adds 1 to the low four bits of the status byte.
  int channel, key;
  // Both are absolute ticks from the start of the track, not deltas.
  uint64_t on, off;
};

struct MidiTrack {
  std::set<int> channels, programs;  // channels that play notes; programs set (0-based)
  uint64_t endTick = 0;
  bool endOfTrack = false;
};

// What ReadMidi found. Reading stops at the first error, so errors holds at most one entry, and
// the other fields are then only partly filled.
struct MidiFile {
  int format = -1, division = 0;
  std::vector<MidiTrack> tracks;
  std::map<uint64_t, uint32_t> tempo;  // tick -> microseconds per quarter
  std::vector<Note> notes;
  std::vector<std::string> errors;
  bool runningStatusSeen = false;

  // Adds up the stretches between tempo changes, each at the tempo in force, starting from the
  // MIDI default of 500000. With division 480 and a change to 250000 at tick 960, tick 1440 gives
  // 1.0 s + 0.25 s = 1.25 s. The division must not be 0, which ReadMidi rejects.
  double Seconds(uint64_t tick) const {
    double us = 0;
    uint64_t at = 0;
    uint32_t per = 500000;
    for (const auto& [t, v] : tempo) {
      if (t >= tick) break;
      us += double(t - at) * per / division;
      at = t;
      per = v;
    }
    return (us + double(tick - at) * per / division) / 1e6;
  }
  uint64_t EndTick() const {
    uint64_t e = 0;
    for (const MidiTrack& t : tracks) e = std::max(e, t.endTick);
    return e;
  }
};

// Big-endian number of n bytes, at most 4: 01 E0 gives 480. There is no bounds check, so callers
// compare p + n with the size first.
uint32_t Be(const std::vector<uint8_t>& d, size_t p, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | d[p + size_t(i)];
  return v;
}

MidiFile ReadMidi(const std::vector<uint8_t>& d) {
  MidiFile m;
  // Records the error and returns a copy of the file as read so far, so that "return fail(...)"
  // leaves ReadMidi in one step.
  auto fail = [&](const std::string& e) {
    m.errors.push_back(e);
    return m;
  };
  if (d.size() < 14 || Be(d, 0, 4) != 0x4D546864 || Be(d, 4, 4) != 6) return fail("no MThd header of 6 bytes");
  m.format = int(Be(d, 8, 2));
  uint32_t count = Be(d, 10, 2);
  m.division = int(Be(d, 12, 2));
  // A set top bit means SMPTE time frames instead of ticks per quarter, which Seconds cannot
  // convert.
  if (m.division == 0 || (m.division & 0x8000)) return fail("division is not ticks per quarter");
  size_t p = 14;
  for (uint32_t t = 0; t < count; ++t) {
    if (p + 8 > d.size() || Be(d, p, 4) != 0x4D54726B) return fail("track chunk " + std::to_string(t) + " missing");
    size_t end = p + 8 + Be(d, p + 4, 4);
    if (end > d.size()) return fail("track chunk runs past the file");
    p += 8;
    MidiTrack tr;
    uint64_t tick = 0;
    uint8_t status = 0;
    // Start tick of each held key, by channel and key. It is new for each track, so a note must be
    // released in the track that struck it.
    std::map<std::pair<int, int>, uint64_t> sounding;
    // Variable-length number: seven bits per byte, high part first, with the top bit set on all
    // but the last. 83 60 gives 3 * 128 + 96 = 480. It fails when the chunk ends or four bytes
    // pass without a last one.
    auto var = [&](uint32_t& v) {
      v = 0;
      for (int i = 0; i < 4 && p < end; ++i) {
        uint8_t b = d[p++];
        v = (v << 7) | (b & 0x7F);
        if (!(b & 0x80)) return true;
      }
      return false;
    };
    while (p < end && !tr.endOfTrack) {
      uint32_t delta;
      if (!var(delta) || p >= end) return fail("bad delta time");
      tick += delta;
      uint8_t b = d[p];
      if (b == 0xFF) {
        uint8_t type = d[p + 1];
        p += 2;
        uint32_t n;
        if (!var(n) || p + n > end) return fail("bad meta event");
        if (type == 0x51) {
          if (n != 3) return fail("tempo event of wrong size");
          // The map is shared by all tracks, so a tempo set in the conductor track times the notes
          // of the others.
          m.tempo[tick] = Be(d, p, 3);
        }
        if (type == 0x2F) {
          if (n != 0) return fail("end-of-track with data");
          tr.endOfTrack = true;
          tr.endTick = tick;
        }
        p += n;
        status = 0;  // meta events cancel running status
      } else if (b == 0xF0 || b == 0xF7) {
        ++p;
        uint32_t n;
        if (!var(n) || p + n > end) return fail("bad sysex");
        p += n;
        status = 0;
      } else {
        if (b & 0x80) {
          status = b;
          ++p;
        } else {
          // Running status: the message reuses the last status byte. p stays where it is, because
          // b is already the first data byte.
          if (!status) return fail("data byte without a status");
          m.runningStatusSeen = true;
        }
        int kind = status & 0xF0, ch = (status & 0x0F) + 1;
        // Program change and channel pressure carry one data byte, notes and controllers two.
        int size = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
        if (p + size_t(size) > end) return fail("channel message cut short");
        uint8_t a = d[p], v = size == 2 ? d[p + 1] : 0;
        if ((a & 0x80) || (v & 0x80)) return fail("data byte with the top bit set");
        p += size_t(size);
        if (kind == 0xC0) tr.programs.insert(a);
        // A note-on with velocity 0 counts as a release, the usual companion of running status.
        bool on = kind == 0x90 && v > 0, off = kind == 0x80 || (kind == 0x90 && v == 0);
        if (on) {
          if (sounding.count({ch, a})) return fail("a key struck again while it sounds");
          sounding[{ch, a}] = tick;
          tr.channels.insert(ch);
        } else if (off) {
          auto it = sounding.find({ch, a});
          if (it == sounding.end()) return fail("note-off of a silent key");
          // A note is stored when it is released, so the list is not in order of start; the tests
          // search it for the earliest one.
          m.notes.push_back({ch, a, it->second, tick});
          sounding.erase(it);
        }
      }
    }
    if (!tr.endOfTrack) return fail("track without end-of-track");
    if (p != end) return fail("bytes after the end-of-track");
    if (!sounding.empty()) return fail("notes still sounding at the end of a track");
    m.tracks.push_back(tr);
    p = end;
  }
  if (p != d.size()) return fail("bytes after the last track");
  return m;
}

class MusicContent : public GameTest {};

TEST_F(MusicContent, EveryChapterPieceIsAWellFormedLoopOfTheRightLength) {
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE("BGM" + std::to_string(n) + ".mid");
    std::vector<uint8_t> bytes = headless::GetFile("BGM" + std::to_string(n) + ".mid");
    ASSERT_FALSE(bytes.empty());
    MidiFile m = ReadMidi(bytes);
    ASSERT_TRUE(m.errors.empty()) << m.errors.front();
    EXPECT_EQ(m.format, 1);
    EXPECT_EQ(m.tracks.size(), 8u) << "a conductor track and seven parts";
    EXPECT_TRUE(m.runningStatusSeen);
    ASSERT_FALSE(m.tempo.empty());
    EXPECT_EQ(m.tempo.begin()->first, 0u) << "the tempo is set at the start";

    double length = m.Seconds(m.EndTick());
    EXPECT_GE(length, 60.0);
    EXPECT_LE(length, 120.0);
    for (const MidiTrack& t : m.tracks) EXPECT_EQ(t.endTick, m.EndTick()) << "every track ends together";

    // Several General MIDI parts with their own programs, and percussion on channel 10.
    std::set<int> melodicChannels, programs;
    bool drums = false;
    for (const MidiTrack& t : m.tracks) {
      for (int ch : t.channels) {
        if (ch == 10) drums = true;
        else melodicChannels.insert(ch);
      }
      // Tracks that play on channel 10 are left out, so a drum kit's program number does not count
      // towards the melodic variety.
      if (!t.channels.count(10)) programs.insert(t.programs.begin(), t.programs.end());
    }
    EXPECT_TRUE(drums);
    EXPECT_GE(melodicChannels.size(), 4u);
    EXPECT_GE(programs.size(), 4u);

    // It loops without a jarring gap: music at once at the start and up to the end, every
    // note released by the end.
    uint64_t firstOn = UINT64_MAX, lastOff = 0;
    for (const Note& note : m.notes) {
      firstOn = std::min(firstOn, note.on);
      lastOff = std::max(lastOff, note.off);
    }
    EXPECT_LE(m.Seconds(firstOn), 0.1);
    EXPECT_GE(m.Seconds(lastOff), length - 0.5);
    EXPECT_LE(lastOff, m.EndTick());
  }
}

TEST_F(MusicContent, TheReaderRejectsBrokenFiles) {
  std::vector<uint8_t> good = headless::GetFile("BGM1.mid");
  ASSERT_TRUE(ReadMidi(good).errors.empty());
  // The last track's declared length now reaches one byte past the data, which the reader must
  // notice.
  std::vector<uint8_t> cut(good.begin(), good.end() - 1);
  EXPECT_FALSE(ReadMidi(cut).errors.empty());
  std::vector<uint8_t> header = good;
  header[0] = 'X';
  EXPECT_FALSE(ReadMidi(header).errors.empty());
}

// ---- Effects --------------------------------------------------------------------------------

struct Wav {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;
  std::string error;
};

// Little-endian counterpart of Be, taking the highest byte first: 44 AC gives 0xAC44 = 44100. It
// does not check bounds either.
uint32_t Le(const std::vector<uint8_t>& d, size_t p, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | d[p + size_t(i)];
  return v;
}

Wav ReadWav(const std::vector<uint8_t>& d) {
  Wav w;
  // The tags are compared as little-endian numbers, so the letters of "RIFF" and "WAVE" stand in
  // reverse in the constants.
  if (d.size() < 12 || Le(d, 0, 4) != 0x46464952 || Le(d, 8, 4) != 0x45564157) {
    w.error = "not RIFF/WAVE";
    return w;
  }
  // The stored size leaves out the eight bytes of the tag and the size field itself.
  if (Le(d, 4, 4) != d.size() - 8) {
    w.error = "RIFF size does not match the file";
    return w;
  }
  size_t p = 12;
  bool fmt = false;
  while (p + 8 <= d.size()) {
    uint32_t id = Le(d, p, 4), size = Le(d, p + 4, 4);
    p += 8;
    if (p + size > d.size()) {
      w.error = "chunk runs past the file";
      return w;
    }
    if (id == 0x20746D66 && size >= 16) {  // "fmt "
      fmt = true;
      w.format = int(Le(d, p, 2));
      w.channels = int(Le(d, p + 2, 2));
      w.rate = int(Le(d, p + 4, 4));
      w.bits = int(Le(d, p + 14, 2));
      // Two bytes per sample are assumed: 44100 Hz stereo needs a byte rate of 176400 and a frame
      // size of 4.
      if (Le(d, p + 8, 4) != uint32_t(w.rate * w.channels * 2) || Le(d, p + 12, 2) != uint32_t(w.channels * 2)) {
        w.error = "byte rate or frame size inconsistent";
        return w;
      }
    } else if (id == 0x61746164) {  // "data"
      if (!fmt) {
        w.error = "data before fmt";
        return w;
      }
      // The cast restores the sign, so FF FF becomes -1. Samples of a stereo file stay
      // interleaved.
      for (size_t i = 0; i + 1 < size; i += 2) w.samples.push_back(int16_t(Le(d, p + i, 2)));
    }
    // Chunks are padded to an even length: a size of 5 moves on by 6. Chunks of other kinds are
    // skipped here too.
    p += size + (size & 1);
  }
  if (!fmt || w.samples.empty()) w.error = "no fmt or no data";
  return w;
}

class EffectContent : public GameTest {};

TEST_F(EffectContent, EveryEffectIsCleanPcmOfItsPromisedLength) {
  const char* names[] = {"決定", "キャンセル", "選択", "決定2", "移動", "移動2", "扉",
                         "アイテム", "攻撃", "必殺", "ミス", "死", "LVUP", "回復"};
  // 32767 * 10^(-1/20) is about 29203.6, rounded up.
  const int16_t peakLimit = 29204;  // -1 dBFS
  for (const char* name : names) {
    std::string file = std::string("wav/") + name + ".wav";
    SCOPED_TRACE(file);
    Wav w = ReadWav(headless::GetFile(file));
    ASSERT_EQ(w.error, "");
    EXPECT_EQ(w.format, 1) << "PCM";
    EXPECT_EQ(w.bits, 16);
    EXPECT_TRUE(w.channels == 1 || w.channels == 2);
    EXPECT_TRUE(w.rate == 44100 || w.rate == 22050);
    double seconds = double(w.samples.size()) / w.channels / w.rate;
    EXPECT_GE(seconds, 0.03);
    EXPECT_LT(seconds, std::string(name) == "LVUP" ? 1.5 : 1.0);
    int peak = 0;
    for (int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
    EXPECT_LE(peak, peakLimit) << "no sample at full scale";
    EXPECT_GE(peak, 3000) << "and it can be heard";
    // Starts and ends at silence: no click.
    for (int c = 0; c < w.channels; ++c) {
      // Checks the first and last frame for each channel. In stereo with 1000 samples these are
      // indices 0 and 1, then 998 and 999.
      EXPECT_LE(std::abs(int(w.samples[size_t(c)])), 64);
      EXPECT_LE(std::abs(int(w.samples[w.samples.size() - size_t(w.channels - c)])), 64);
    }
  }
}

}  // namespace
