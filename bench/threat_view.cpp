// The threat view worked out for chapter 5 as it starts with every reinforcement of the
// chapter already on the map: the most enemies the game ever has at once. The baseline is
// the enemies' floods alone with their own search radii, as the enemy phase runs them. The
// ratios to the floor of a redraw follow the table.
#include <benchmark/benchmark.h>

#include "core/state.h"
#include "display/threat_marks.h"
#include "enemy/enemy_ai.h"
#include "enemy/threat.h"
#include "rules/flood.h"
#include "support/game_fixture.h"

namespace {

// Returns the number of enemies on the map.
int Chapter5WithReinforcements() {
  ResetAll();
  LoadChapterContent(5);
  PlaceEveryReinforcement(5);
  int enemies = 0;
  for (int u = 1; u <= kUnitCount; ++u) {
    UnitTable[u].Acted = 0;
    enemies += UnitOnMap(u) && UnitTable[u].Side == 2;
  }
  Chapter = 5;
  EnemyPhase = 0;
  return enemies;
}

void BM_ThreatViewChapter5(benchmark::State& state) {
  state.counters["enemies"] = Chapter5WithReinforcements();
  for (auto _ : state) {
    ComputeThreatView();
    benchmark::DoNotOptimize(ThreatMarks[0][0]);
  }
  int marked = 0;
  for (auto& column : ThreatMarks)
    for (bool m : column) marked += m;
  state.counters["marked"] = marked;
}
BENCHMARK(BM_ThreatViewChapter5)->Unit(benchmark::kMillisecond);

void BM_BaselineEnemyFloodsChapter5(benchmark::State& state) {
  Chapter5WithReinforcements();
  for (auto _ : state)
    for (int u = 1; u <= kUnitCount; ++u) {
      const UnitRecord& e = UnitTable[u];
      if (!UnitOnMap(u) || e.Side != 2 || e.AiMode == 1) continue;
      ComputeMoveRange(MapGrid, MoverOf(e, SearchRadiusFor(e)));
      benchmark::DoNotOptimize(MapGrid[0][0].MoveLeft);
    }
}
BENCHMARK(BM_BaselineEnemyFloodsChapter5)->Unit(benchmark::kMillisecond);

}  // namespace

// Last, so that the floor is registered after the threat view: a CSV table's columns are those of
// its first benchmark, which must name the threat view's counters.
#include "view_copy_floor.h"
