// Experience awards and level-ups.
#pragma once
#include <cstdint>

extern int16_t ExpGained;

void GainExperience();
