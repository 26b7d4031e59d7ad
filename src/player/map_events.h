// Ending a unit's action; houses, doors, chests, hidden items and seizing.
#pragma once
#include <cstdint>

void EndUnitAction(int16_t u);
void VisitHouse();
void FindHiddenItem(uint8_t kind);
