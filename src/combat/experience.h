// Experience awards and level-ups.
#pragma once
#include <cstdint>

extern int16_t ExpGained;  // experience the last fight gave the player unit

void GainExperience();
