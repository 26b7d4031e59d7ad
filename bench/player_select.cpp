// One button press of the player phase that selects a unit (quick-save aside): the message
// window cleared, the range flood with the unit's Move, the range marks and the sound, on
// chapter 1 as it starts. The baseline is the flood with its marks called directly.
#include <benchmark/benchmark.h>

#include "core/state.h"
#include "display/renderer.h"
#include "platform/platform.h"
#include "player/controller.h"
#include "player/movement.h"
#include "support/game_fixture.h"

namespace {

void Chapter1() {
  ResetAll();
  LoadChapterContent(1);
  BuildMapImage();
  UseNewGameKeys();
  platform::EnableMenu(platform::Menu::Msave, false);  // no quick-save in the loop
}

void CursorOnLeader() {
  int x = UnitTable[1].X, y = UnitTable[1].Y;
  ScrollPx = int16_t(x * 32 > 288 ? (x * 32 - 288 > 960 ? 960 : x * 32 - 288) : 0);
  ScrollPy = int16_t(y * 32 > 224 ? (y * 32 - 224 > 1024 ? 1024 : y * 32 - 224) : 0);
  CursorPx = int16_t(x * 32 - ScrollPx);
  CursorPy = int16_t(y * 32 - ScrollPy);
}

void BM_SelectTheLeader(benchmark::State& state) {
  Chapter1();
  CursorOnLeader();
  for (auto _ : state) {
    ShowRange = 0;
    Picture1_KeyUp(KeyBindings[4]);
    ProcessButton(KeyBindings[4]);
    benchmark::DoNotOptimize(ShowRange);
  }
}
BENCHMARK(BM_SelectTheLeader)->Unit(benchmark::kMicrosecond);

void BM_BaselineFloodOfTheLeader(benchmark::State& state) {
  Chapter1();
  const UnitRecord& u = UnitTable[1];
  for (auto _ : state) {
    ShowMoveRange(u);
    benchmark::DoNotOptimize(MapGrid[0][0].MoveLeft);
  }
}
BENCHMARK(BM_BaselineFloodOfTheLeader)->Unit(benchmark::kMicrosecond);

}  // namespace
