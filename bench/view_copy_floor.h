// The floor of every redraw: a plain memcpy of the 576 x 512 view (4 bytes a pixel), timed in
// the program that includes this, and a main that prints, after the usual table, every
// benchmark's processor time per iteration as a multiple of that floor.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace view_copy_floor {

inline void BM_ViewCopyFloor(benchmark::State& state) {
  std::vector<uint32_t> from(576 * 512, 0x123456), to(576 * 512);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ViewCopyFloor);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_None) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        times_.emplace_back(r.benchmark_name(), r.cpu_accumulated_time / double(r.iterations));
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    double floor = 0;
    for (const auto& [name, t] : times_)
      if (name == "BM_ViewCopyFloor") floor = t;
    if (floor <= 0) return;
    std::printf("\nCPU time per iteration as a multiple of BM_ViewCopyFloor (%.4f ms):\n", floor * 1e3);
    for (const auto& [name, t] : times_) std::printf("  %-40s %10.1fx\n", name.c_str(), t / floor);
  }

 private:
  std::vector<std::pair<std::string, double>> times_;
};

}  // namespace view_copy_floor

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  view_copy_floor::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
