// Redrawing the map view: one full redraw (terrain copy, units, refresh) and the smooth
// one-cell step (three in-between frames and the final one), on chapter 1 as it starts.
// The baseline is the bare 576 x 512 copy from the back buffer that every frame begins with;
// the floor (BM_ViewCopyFloor) is a plain memcpy of as many bytes.
#include <benchmark/benchmark.h>

#include "core/state.h"
#include "display/artwork.h"
#include "display/layout.h"
#include "display/renderer.h"
#include "platform/surface.h"
#include "support/game_fixture.h"
#include "view_copy_floor.h"

namespace {

using platform::Surf;

// Chapter 1 with its units, the artwork loaded and the unit sheet prepared.
void Chapter1() {
  ResetAll();
  LoadArtwork();
  LoadChapterContent(1);
  BuildMapImage();
  MosaicTransition(0);
  FramePeriod = 100;
}

void BM_BlitViewBaseline(benchmark::State& state) {
  Chapter1();
  for (auto _ : state) {
    platform::Blit(Surf::Picture1, 0, 0, 576, 512, Surf::PictureS, 320, 256);
    benchmark::DoNotOptimize(platform::GetPixel(Surf::Picture1, 0, 0));
  }
}
BENCHMARK(BM_BlitViewBaseline);

void BM_RedrawMapFull(benchmark::State& state) {
  Chapter1();
  OptSmoothMap = 0;
  for (auto _ : state) {
    RedrawMap();
    benchmark::DoNotOptimize(platform::GetPixel(Surf::Picture1, 0, 0));
  }
}
BENCHMARK(BM_RedrawMapFull);

// Scrolls one cell right and back again: two smooth steps of four frames each per iteration.
void BM_RedrawMapSmoothStep(benchmark::State& state) {
  Chapter1();
  OptSmoothMap = 1;
  ShowRange = 0;
  for (auto _ : state) {
    ScrollPx = 32;
    RedrawMap();
    ScrollPx = 0;
    RedrawMap();
    benchmark::DoNotOptimize(platform::GetPixel(Surf::Picture1, 0, 0));
  }
  state.SetItemsProcessed(state.iterations() * 2);  // items = smooth steps
}
BENCHMARK(BM_RedrawMapSmoothStep);

}  // namespace
