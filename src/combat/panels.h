// The terrain frame, the unit status panel and the item details.
#pragma once
#include <cstdint>

void ShowTerrainInfo();
void ShowUnitStatus();
// Stores the combat values the status panel shows for a unit: from its equipped weapon and
// the cell it stands on. False when it holds no weapon to show; then only its attack speed
// and avoid are stored and its attack and hit stay as they were.
bool StoreUnitValues(int16_t unit);
void ShowItemDetails(int16_t& unit, uint8_t& slot);
