// Fuzz target, parse only: the reduction of a soundfont's preset data to the presets and zones
// that a piece's notes reach, which the synthesiser runs on the installed soundfont for every
// piece it opens. Any bytes are refused, or reduced to preset data no larger than they were
// that reduces again to itself; never a read outside the input.
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/qt/qt_internal.h"

namespace {

using platform::qt::ReducedSoundFont;

// Notes over the whole keyboard, loud and soft, on the first two pianos and the drum kit: presets
// every General MIDI soundfont has.
platform::qt::PlayedNotes Notes() {
  platform::qt::PlayedNotes p;
  const std::set<std::pair<int, int>> notes = {{10, 100}, {40, 30}, {60, 127}, {70, 30}, {95, 100}, {127, 1}};
  p.channels[0] = {{0, 1}, notes};
  p.channels[9] = {{0}, notes};
  return p;
}

}  // namespace

int FuzzOne(const uint8_t* data, size_t size) {
  static const platform::qt::PlayedNotes notes = Notes();
  const auto reduced = ReducedSoundFont::ReducePresetData(fuzz::Bytes(data, data + size), notes);
  if (!reduced) return 0;
  const fuzz::Bytes body(reduced->begin() + 4, reduced->end());  // after "pdta"
  if (body.size() > size) fuzz::Fail("the reduced preset data is larger than the whole");
  if (ReducedSoundFont::ReducePresetData(body, notes) != reduced) fuzz::Fail("reducing the reduced preset data changed it");
  return 0;
}

// The preset data of the soundfonts the set-up installs.
std::vector<fuzz::Bytes> ShippedInputs() {
  std::vector<fuzz::Bytes> inputs;
  for (const char* font : {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"}) {
    uint64_t at = 0;
    if (std::optional<fuzz::Bytes> pdta = ReducedSoundFont::ReadPresetData(font, at)) inputs.push_back(std::move(*pdta));
  }
  return inputs;
}
