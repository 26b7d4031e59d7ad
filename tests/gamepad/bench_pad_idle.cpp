// The idle game with and without pads, with 0, 1 or 4 virtual pads plugged in (and what one
// read of the pads costs):
// - one second of the real main loop (ten paced passes) on chapter 1 with nothing pressed; the
//   processor time of the whole process over that second is the figure;
// - one second of the title window waiting for a choice, in a process of its own (this program
//   started again with --title-child N), since the title runs until a game is chosen; the
//   figure is that process's processor time over the second, from its threads' schedstat.
// The pads must not raise either.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "game/mainloop.h"
#include "gamepad/pad_fixture.h"
#include "platform/qt/qt_internal.h"

extern char** environ;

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

// One read of the pads, as each wait of the title window and each pass of the main loop do it.
void BM_OneReadOfThePads(benchmark::State& state) {
  std::vector<std::unique_ptr<VirtualPad>> pads;
  for (int i = 0; i < state.range(0); ++i) pads.push_back(std::make_unique<VirtualPad>());
  platform::qt::PollGamepads();  // the pads are seen and opened
  for (auto _ : state) platform::qt::PollGamepads();
  state.SetLabel(std::to_string(state.range(0)) + " pads");
}
BENCHMARK(BM_OneReadOfThePads)->Arg(0)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

// Nanoseconds on a processor of all threads of a process.
double ProcessCpuNs(pid_t pid) {
  double ns = 0;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "schedstat");
    double onCpu = 0;
    if (in >> onCpu) ns += onCpu;
  }
  return ns;
}

void BM_IdleSecondOfTheTitle(benchmark::State& state) {
  const std::string pads = std::to_string(state.range(0));
  char* argv[] = {const_cast<char*>("bench_pad_idle"), const_cast<char*>("--title-child"),
                  const_cast<char*>(pads.c_str()), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, environ) != 0) {
    state.SkipWithError("cannot start the title process");
    return;
  }
  std::this_thread::sleep_for(std::chrono::seconds(3));  // started, faded in, the pads opened
  double cpuMs = 0;
  for (auto _ : state) {
    const double before = ProcessCpuNs(child);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    cpuMs += (ProcessCpuNs(child) - before) / 1e6;
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  state.counters["title_cpu_ms_per_s"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
  state.SetLabel(pads + " pads");
}
BENCHMARK(BM_IdleSecondOfTheTitle)->Arg(0)->Arg(1)->Arg(4)->Iterations(5)->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The title process: the game from its start with `pads` pads plugged in, until it is ended.
[[noreturn]] void RunTitle(int pads) {
  for (int i = 0; i < pads; ++i) new VirtualPad;
  Main();
  std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const bool titleChild = argc == 3 && std::strcmp(argv[1], "--title-child") == 0;
  QApplication app(argc, argv);
  StartRealPlatform();
  if (titleChild) RunTitle(std::atoi(argv[2]));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
