// Presenting the main window's client area (791 x 543) larger: the whole picture scaled once,
// at 2x and 3x (pixels repeated), at 1.5x and at a 1080-line full screen (sharp scaling), and
// the map view alone at 2x, the part most frames change. The baseline is the same picture at
// 1x, a plain copy through the same code; the budget is 2 ms per whole frame. The ratios to the
// floor (a memcpy of the map view) follow on standard error.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/sharp_scale.h"
#include "view_copy_floor.h"

namespace {

constexpr int kW = 791, kH = 543;

// A client area of game pixels: 2 x 2 blocks of a few colours, like the game's artwork.
const std::vector<uint32_t>& Client() {
  static const std::vector<uint32_t> px = [] {
    std::vector<uint32_t> v(size_t(kW) * kH);
    std::mt19937 rng(3);
    const uint32_t palette[] = {0x2C64BC, 0x1C4C9C, 0x68A838, 0xE8D498, 0xF0F0F0, 0x000000};
    for (int y = 0; y < kH; y += 2)
      for (int x = 0; x < kW; x += 2) {
        const uint32_t c = palette[rng() % 6];
        for (int dy = 0; dy < 2 && y + dy < kH; ++dy)
          for (int dx = 0; dx < 2 && x + dx < kW; ++dx) v[size_t(y + dy) * kW + size_t(x + dx)] = c;
      }
    return v;
  }();
  return px;
}

// Args: num, den of the factor; the source part presented (0: the whole client area, 1: the map view).
void BM_Present(benchmark::State& state) {
  const platform::SharpScaler s(kW, kH, int(state.range(0)), int(state.range(1)));
  std::vector<uint32_t> out(size_t(s.OutWidth()) * size_t(s.OutHeight()));
  const platform::PixelRect part = state.range(2) ? platform::PixelRect{0, 0, 576, 512}
                                                  : platform::PixelRect{0, 0, kW, kH};
  const platform::PixelRect target = s.OutputRect(part);
  for (auto _ : state) {
    s.Scale(Client().data(), kW, out.data(), s.OutWidth(), target);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["out_px"] = double(target.w) * target.h;
}
BENCHMARK(BM_Present)->ArgNames({"num", "den", "map"})
    ->Args({1, 1, 0})      // baseline: 1x
    ->Args({2, 1, 0})      // 2x
    ->Args({3, 1, 0})      // 3x (a 4K desktop)
    ->Args({3, 2, 0})      // 1.5x
    ->Args({1048, 543, 0})  // full screen on 1920 x 1080 below the menu bar
    ->Args({2, 1, 1})      // 2x, the map view alone
    ->Unit(benchmark::kMicrosecond);

}  // namespace
