// Where an enemy walks, from its flood stopped at the nearest approach cell, against the choice
// the whole flood gives (the oracle: every approach cell costed on the whole flood, the first
// cheapest in scan order). Both must name the same cell at the same cost, with the same path
// and the same end of the walk, on every chapter as it starts, with every reinforcement, and
// with the units scattered over the map.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "core/state.h"
#include "enemy/enemy_ai.h"
#include "rules/flood.h"
#include "rules/path.h"
#include "support/game_fixture.h"

namespace {

// The choice of the enemy's turn worked out on the whole flood, into `grid`.
ApproachChoice WholeFloodChoice(const UnitRecord& e, MoveGrid& grid) {
  std::memcpy(grid, MapGrid, sizeof grid);
  const int radius = SearchRadiusFor(e);
  ComputeMoveRange(grid, MoverOf(e, uint8_t(radius)));
  int lo, hi;
  ApproachOffsets(ItemOf(e.Items[0].ItemKind).Range, lo, hi);
  ApproachChoice best{255, 255, kNoCost};
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x) {
      const int p = UnitAt(x, y);
      if (p == 0 || UnitTable[p].Side != 1) continue;
      for (int i = lo; i <= hi; ++i) {
        const int cx = UnitTable[p].X + DirDx[i], cy = UnitTable[p].Y + DirDy[i];
        if (!IsApproachCell(e, cx, cy)) continue;
        const int cost = ApproachCost(grid, radius, cx, cy);
        if (cost < best.cost) best = {uint8_t(cx), uint8_t(cy), uint8_t(cost)};
      }
    }
  return best;
}

struct Walk {
  int steps = -1, end = -1;
  PathCells x{}, y{};
};

// The path of the walk to the chosen cell on `grid` and where the walk along it ends.
Walk WalkOn(const MoveGrid& grid, const UnitRecord& e, const ApproachChoice& c) {
  Walk w;
  if (c.cost == kNoCost) return w;
  w.steps = FollowPathBack(grid, c.x, c.y, e.X, e.Y, w.x, w.y);
  if (w.steps >= 0) w.end = EnemyWalkEnd(grid, w.x, w.y, w.steps, SearchRadiusFor(e), e.Move);
  return w;
}

struct Tally {
  int compared = 0, reached = 0, beyondMove = 0;
};

// Every enemy on the map, with its own search radius and with the widest.
::testing::AssertionResult SameChoices(const std::string& where, Tally& tally) {
  static MoveGrid whole;
  for (int u = 1; u <= kUnitCount; ++u) {
    UnitRecord& e = UnitTable[u];
    if (!UnitOnMap(u) || e.Side != 2) continue;
    const uint8_t mode = e.AiMode;
    for (uint8_t asked : {mode, uint8_t(6)}) {
      e.AiMode = asked;
      const ApproachChoice want = WholeFloodChoice(e, whole);
      const ApproachChoice got = ChooseEnemyApproach(u);
      const Walk a = WalkOn(whole, e, want), b = WalkOn(MapGrid, e, got);
      const bool radiusKept = SearchRadius == SearchRadiusFor(e);
      e.AiMode = mode;
      ++tally.compared;
      tally.reached += want.cost != kNoCost;
      tally.beyondMove += want.cost != kNoCost && want.cost > e.Move;
      bool same = want.x == got.x && want.y == got.y && want.cost == got.cost &&
                  radiusKept && a.steps == b.steps && a.end == b.end;
      for (int j = 0; same && j <= a.steps; ++j) same = a.x[j] == b.x[j] && a.y[j] == b.y[j];
      if (!same)
        return ::testing::AssertionFailure()
               << where << ", enemy " << u << " mode " << int(asked) << ": whole flood chose "
               << int(want.x) << "," << int(want.y) << " at " << int(want.cost) << " (" << a.steps
               << " steps, ends at " << a.end << "), the stopped one " << int(got.x) << ","
               << int(got.y) << " at " << int(got.cost) << " (" << b.steps << " steps, ends at "
               << b.end << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

// Moves every unit of `side` on the map to a random free cell it could stand on.
void Scatter(std::mt19937& rng, int side) {
  for (int u = 1; u <= kUnitCount; ++u) {
    UnitRecord& r = UnitTable[u];
    if (!UnitOnMap(u) || r.Side != side) continue;
    for (int tries = 0; tries < 200; ++tries) {
      const int x = int(rng() % kMapSize), y = int(rng() % kMapSize);
      if (MapGrid[x][y].MoveCost == 255 || MapLayers[y][x][1] != 0) continue;
      MapLayers[r.Y][r.X][1] = 0;
      r.X = uint8_t(x);
      r.Y = uint8_t(y);
      MapLayers[y][x][1] = uint8_t(u);
      break;
    }
  }
}

class ApproachOracleTest : public ::testing::TestWithParam<int> {};

TEST_P(ApproachOracleTest, StoppedFloodChoosesAsTheWholeOne) {
  const int chapter = GetParam();
  std::mt19937 rng(uint32_t(20261219 + chapter));
  Tally tally;
  for (bool reinforcements : {false, true})
    for (int arrangement = 0; arrangement < 12; ++arrangement) {
      ResetAll();
      ASSERT_TRUE(LoadChapterContent(chapter));
      if (reinforcements) PlaceEveryReinforcement(chapter);
      // 0: as the chapter starts; then the player units scattered, and from 3 on the enemies too.
      if (arrangement > 0) Scatter(rng, 1);
      if (arrangement > 2) Scatter(rng, 2);
      ASSERT_TRUE(SameChoices("reinforcements " + std::to_string(reinforcements) +
                                  ", arrangement " + std::to_string(arrangement),
                              tally));
    }
  // The states ask for every kind of answer: cells within reach this turn, beyond it, none.
  EXPECT_GT(tally.reached, tally.beyondMove);
  EXPECT_GT(tally.beyondMove, 0);
  EXPECT_GT(tally.compared, 100);
}

INSTANTIATE_TEST_SUITE_P(Chapters, ApproachOracleTest, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& info) { return "Chapter" + std::to_string(info.param); });

}  // namespace
