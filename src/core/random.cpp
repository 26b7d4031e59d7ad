// The one uniform generator of the game: a 64-bit Mersenne Twister. It is reseeded from the
// game's clock (the platform's, as the normal pace reads it: core/pace.h) where the game asks
// for it; on the headless platform the clock is virtual, so a scripted run draws the same
// numbers every time.
#include "core/random.h"

#include <random>

#include "core/pace.h"

namespace {
std::mt19937_64& Generator() {
  static std::mt19937_64 gen(0);
  return gen;
}
}  // namespace

double Rnd() {
  // The top 53 bits give every double in [0, 1) on an even grid; 1.0 itself never comes out.
  return double(Generator()() >> 11) * 0x1.0p-53;
}

// The clock as the normal pace reads it: a hurried enemy phase draws the same numbers.
void Reseed() { Generator().seed(uint64_t(uint32_t(GameClockMs()))); }

void SeedRandom(uint64_t seed) { Generator().seed(seed); }

bool Roll(int p) { return int(Rnd() * 100.0) < p; }
