// The attack and staff commands and the target cursor.
#pragma once
#include <cstdint>

extern uint8_t ListSlots[8];

void SelectFirstTarget(uint8_t reach, uint8_t side, uint8_t state);
void CycleTarget(int16_t key, uint8_t reach, uint8_t side, uint8_t state);
