// The idle game with and without pads: one second of the real main loop (ten paced passes)
// on chapter 1 with nothing pressed, with 0, 1 or 4 virtual pads plugged in. The processor
// time of the whole process over that second is the figure; the pads must not raise it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <vector>

#include "game/mainloop.h"
#include "gamepad/pad_fixture.h"

namespace {

void BM_IdleSecondOfTheMainLoop(benchmark::State& state) {
  static const bool opened = [] {
    OpenChapterOne();
    return true;
  }();
  (void)opened;
  std::vector<std::unique_ptr<VirtualPad>> pads;
  for (int i = 0; i < state.range(0); ++i) pads.push_back(std::make_unique<VirtualPad>());
  for (int i = 0; i < 3; ++i) MainLoopPass();  // the pads are seen and opened
  for (auto _ : state)
    for (int i = 0; i < 10; ++i) MainLoopPass();
  state.SetLabel(std::to_string(state.range(0)) + " pads");
}
BENCHMARK(BM_IdleSecondOfTheMainLoop)->Arg(0)->Arg(1)->Arg(4)->Iterations(5)->MeasureProcessCPUTime()
    ->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  QApplication app(argc, argv);
  StartRealPlatform();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
