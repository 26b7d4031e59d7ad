// Fuzz target, parse only: the reader of a MIDI file's playing time, which the music device runs
// on every chapter piece it opens. Any bytes give a length of 0 or more, never a read outside
// the file.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/fuzz_input.h"
#include "platform/qt/qt_internal.h"

int FuzzOne(const uint8_t* data, size_t size) {
  if (platform::qt::MidiLengthMs(fuzz::Bytes(data, data + size)) < 0) fuzz::Fail("a negative playing time");
  return 0;
}

std::vector<fuzz::Bytes> ShippedInputs() {
  std::vector<fuzz::Bytes> inputs;
  for (int n = 1; n <= 5; ++n) {
    std::ifstream in(std::string(TARVANE_OUT_DIR "/BGM") + std::to_string(n) + ".mid", std::ios::binary);
    inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return inputs;
}
