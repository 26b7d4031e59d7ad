// The music's processor time (run by hand, with SDL_AUDIODRIVER=dummy): rendering a whole
// chapter piece ahead with the game's synthesiser settings, paid once when the piece opens, and
// a second of playing it afterwards, which is what the idle game pays for its music.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "platform/qt/qt_internal.h"

namespace {

std::vector<uint8_t> Piece(int chapter) {
  std::ifstream in(std::string(TARVANE_OUT_DIR "/BGM") + std::to_string(chapter) + ".mid", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The whole piece rendered at once at the device's rate (22050 Hz), up to its tempo-map length,
// on a synthesiser of its own made for it with the soundfont cut down to the piece.
void BM_RenderChapterPiece(benchmark::State& state) {
  const std::vector<uint8_t> midi = Piece(int(state.range(0)));
  const int64_t ms = platform::qt::MidiLengthMs(midi);
  const size_t frames = size_t(ms * 22050 / 1000);
  platform::qt::MusicRendering::Start(midi, 22050, 1, 1);  // the soundfont's file read once, into the page cache
  for (auto _ : state) {
    auto r = platform::qt::MusicRendering::Start(midi, 22050, frames, frames);
    if (!r || r->Ready() != frames) state.SkipWithError("no synthesiser, or the piece ended early");
  }
  state.counters["piece_s"] = double(ms) / 1000;
}
BENCHMARK(BM_RenderChapterPiece)->DenseRange(1, 5)->Iterations(2)->Unit(benchmark::kMillisecond);

// A second of chapter 1's music through the real device once its piece is rendered: the whole
// process's processor time over one second of wall time.
void BM_PlayedSecondOfMusic(benchmark::State& state) {
  if (!platform::MusicOpen(std::string(TARVANE_OUT_DIR "/BGM1.mid"))) {
    state.SkipWithError("no music device or synthesiser");
    return;
  }
  platform::MusicSeekStart();
  platform::MusicPlay();
  std::this_thread::sleep_for(std::chrono::seconds(3));  // the rendering ahead is over
  for (auto _ : state) std::this_thread::sleep_for(std::chrono::seconds(1));
  platform::MusicClose();
}
BENCHMARK(BM_PlayedSecondOfMusic)->Iterations(5)->MeasureProcessCPUTime()->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
