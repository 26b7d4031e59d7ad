// The floor of every redraw: a plain memcpy of the 576 x 512 view (4 bytes a pixel), timed in
// the program that includes this, and a main that prints, after the usual table, every
// benchmark's processor time per iteration as a multiple of that floor (on standard error).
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

// Passes everything to the reporter that --benchmark_format chose (console, json or csv), so
// that a script can read standard output, and prints the ratios to standard error at the end.
class RatioReporter : public benchmark::BenchmarkReporter {
 public:
  RatioReporter() : shown_(benchmark::CreateDefaultDisplayReporter()) {}
  bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    shown_->ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        times_.emplace_back(r.benchmark_name(), r.cpu_accumulated_time / double(r.iterations));
  }
  void Finalize() override {
    shown_->Finalize();
    double floor = 0;
    for (const auto& [name, t] : times_)
      if (name == "BM_ViewCopyFloor") floor = t;
    if (floor <= 0) return;
    std::fprintf(stderr, "\nCPU time per iteration as a multiple of BM_ViewCopyFloor (%.4f ms):\n", floor * 1e3);
    for (const auto& [name, t] : times_) std::fprintf(stderr, "  %-40s %10.1fx\n", name.c_str(), t / floor);
  }

 private:
  benchmark::BenchmarkReporter* shown_;  // the library's own, kept for the whole run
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
