// Ending a unit's action; houses, doors, chests and hidden items (seizing is the chapter clear).
#pragma once
#include <cstdint>

#include "core/terrain.h"  // kClosedDoor, beside which the command menu offers "扉"

void EndUnitAction(int16_t u);
void VisitHouse();
void FindHiddenItem(uint8_t kind);
void OpenDoor();   // "扉": the adjacent closed door opens with a key, then the action ends
void OpenChest();  // "宝箱": the chest the unit stands on; refused with a full inventory
