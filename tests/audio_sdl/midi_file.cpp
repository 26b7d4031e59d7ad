// Standard MIDI files for the tests (midi_file.h).
#include "audio_sdl/midi_file.h"

namespace {

// The low `bytes` bytes of v, highest first, as MIDI files store their numbers; anything above
// them is dropped.
void Put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int s = 8 * (bytes - 1); s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
}

}  // namespace

std::vector<uint8_t> Midi(const std::vector<Track>& tracks, uint32_t endTick) {
  std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6};
  Put(out, tracks.size() > 1 ? 1 : 0, 2);
  Put(out, uint32_t(tracks.size()), 2);
  Put(out, 480, 2);
  for (const Track& t : tracks) {
    std::vector<uint8_t> d;
    uint32_t at = 0;
    uint8_t status = 0;
    auto delta = [&](uint32_t tick) {
      // The gap since the last event is written seven bits at a time, highest first, with the top
      // bit set on all but the last byte. The loop stacks the bytes in reverse: 480 makes buf
      // 0x6083, which goes out as 0x83, 0x60.
      uint32_t v = tick - at, buf = v & 0x7F;
      while (v >>= 7) buf = (buf << 8) | 0x80 | (v & 0x7F);
      for (;; buf >>= 8) {
        d.push_back(uint8_t(buf));
        if (!(buf & 0x80)) break;
      }
      at = tick;
    };
    for (const auto& [tick, bytes] : t) {
      delta(tick);
      size_t skip = bytes[0] < 0xF0 && bytes[0] == status ? 1 : 0;
      if (bytes[0] < 0xF0) status = bytes[0];
      d.insert(d.end(), bytes.begin() + long(skip), bytes.end());
    }
    // endTick must not lie before the track's last event, or the unsigned gap wraps round.
    delta(endTick);
    d.insert(d.end(), {0xFF, 0x2F, 0});
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    Put(out, uint32_t(d.size()), 4);
    out.insert(out.end(), d.begin(), d.end());
  }
  return out;
}

std::vector<uint8_t> Tempo(uint32_t usPerQuarter) {
  return {0xFF, 0x51, 3, uint8_t(usPerQuarter >> 16), uint8_t(usPerQuarter >> 8), uint8_t(usPerQuarter)};
}
