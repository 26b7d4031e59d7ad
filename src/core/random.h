// The one uniform generator of the game, values in [0, 1).
#pragma once
#include <cstdint>

double Rnd();
void Reseed();                  // starts again from the platform clock
void SeedRandom(uint64_t seed); // for tests and the autoplayer
// A roll against a percentage p: succeeds when the whole part of r * 100 is below p.
bool Roll(int p);
