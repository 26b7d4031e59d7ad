// One whole enemy phase of chapter 5 on the headless platform with the quick display: the
// compute time of the enemies' decisions, walks and fights (the pauses cost nothing here,
// the clock is virtual). The baseline is one range flood with the widest search radius.
#include <benchmark/benchmark.h>

#include <cstring>

#include "core/random.h"
#include "core/state.h"
#include "display/renderer.h"
#include "enemy/enemy_ai.h"
#include "platform/headless/headless.h"
#include "rules/flood.h"
#include "support/game_fixture.h"
#include "view_copy_floor.h"

namespace {

struct Snapshot {
  UnitRecord units[kUnitCount + 1];
  uint8_t layers[kMapSize][kMapSize][2];
};

// Chapter 5 as it starts, every unit at full health and ready; every enemy hunts with radius
// 100 except the guards outside 40..59.
Snapshot Chapter5(bool withReinforcements) {
  ResetAll();
  LoadChapterContent(5);
  for (int u = 1; u <= kUnitCount; ++u) {
    UnitTable[u].Hp = UnitTable[u].MaxHp;
    UnitTable[u].Acted = 0;
  }
  // Everybody who ever arrives in chapter 5 is already there: the heaviest phase it has.
  if (withReinforcements) PlaceEveryReinforcement(5);
  for (int u = 40; u <= 59; ++u) UnitTable[u].AiMode = 6;
  for (int u = 1; u <= kUnitCount; ++u)
    if (UnitTable[u].Side == 2 && UnitTable[u].AiMode != 1) UnitTable[u].AiMode = 6;
  Snapshot s;
  std::memcpy(s.units, UnitTable, sizeof UnitTable);
  std::memcpy(s.layers, MapLayers, sizeof MapLayers);
  return s;
}

void Restore(const Snapshot& s) {
  std::memcpy(UnitTable, s.units, sizeof UnitTable);
  std::memcpy(MapLayers, s.layers, sizeof MapLayers);
  BuildMapGrid();
  Chapter = 5;
  Turn = 1;
  OptQuickEnemy = 1;
  EnemyPhase = -1;
  GameOver = 0;
  headless::ClearLogs();
}

void BM_WholeEnemyPhaseChapter5(benchmark::State& state) {
  const Snapshot s = Chapter5(state.range(0) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    Restore(s);
    SeedRandom(1);
    state.ResumeTiming();
    RunEnemyPhase();
  }
}
// Argument 0: the map as it starts; 1: with every reinforcement of the chapter on the map.
BENCHMARK(BM_WholeEnemyPhaseChapter5)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BaselineOneFloodRadius100(benchmark::State& state) {
  const Snapshot s = Chapter5(false);
  Restore(s);
  for (auto _ : state) {
    ComputeMoveRange(MapGrid, {24, 24, 100, 101, 100});
    benchmark::DoNotOptimize(MapGrid[0][0].MoveLeft);
  }
}
BENCHMARK(BM_BaselineOneFloodRadius100)->Unit(benchmark::kMillisecond);

}  // namespace
