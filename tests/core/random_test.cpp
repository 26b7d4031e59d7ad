/*
 * Checks the game's random numbers: Rnd draws from one shared generator, SeedRandom and Reseed set
 * its start, and Roll turns one draw into a yes or no for a percentage. The tests seed first, so
 * their results repeat from run to run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/random.h"
#include "support/game_fixture.h"

namespace {

TEST(Random, ValuesLieInTheHalfOpenUnitInterval) {
  SeedRandom(12345);
  double lo = 1, hi = 0, sum = 0;
  for (int i = 0; i < 100000; ++i) {
    double r = Rnd();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    lo = std::min(lo, r);
    hi = std::max(hi, r);
    sum += r;
  }
  EXPECT_LT(lo, 0.001);
  EXPECT_GT(hi, 0.999);
  EXPECT_NEAR(sum / 100000, 0.5, 0.01);
}

TEST(Random, SameSeedSameSequence) {
  SeedRandom(7);
  double a[5];
  for (double& x : a) x = Rnd();
  SeedRandom(7);
  for (double x : a) EXPECT_EQ(Rnd(), x);
  SeedRandom(8);
  EXPECT_NE(Rnd(), a[0]);
}

TEST(Random, ReseedFollowsTheClock) {
  ResetAll(false);
  headless::Advance(5000);
  Reseed();
  double first = Rnd();
  Reseed();
  EXPECT_EQ(Rnd(), first) << "same clock, same numbers";
  // One tick of the clock is enough to change the seed.
  headless::Advance(1);
  Reseed();
  EXPECT_NE(Rnd(), first);
}

TEST(Random, RollTakesTheWholePartOfAPercentage) {
  // Replays the same numbers: Roll(p) succeeds exactly when floor(r * 100) < p.
  for (int p : {0, 1, 37, 50, 99, 100}) {
    SeedRandom(99);
    double r[2000];
    for (double& x : r) x = Rnd();
    // Seeding again makes each Roll use up the same number as the matching Rnd above. For p = 37 a
    // draw of 0.369 gives 36 and succeeds, 0.375 gives 37 and fails.
    SeedRandom(99);
    int hits = 0;
    for (double x : r) {
      bool expected = int(std::floor(x * 100)) < p;
      ASSERT_EQ(Roll(p), expected) << "p " << p << " r " << x;
      hits += expected;
    }
    if (p == 0) {
      EXPECT_EQ(hits, 0);
    } else if (p == 100) {
      EXPECT_EQ(hits, 2000);
    } else if (p == 50) {
      EXPECT_NEAR(hits, 1000, 120);
    }
  }
}

}  // namespace
