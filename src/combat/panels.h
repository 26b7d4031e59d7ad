// The terrain frame, the unit status panel and the item details.
#pragma once
#include <cstdint>

void ShowTerrainInfo();
void ShowUnitStatus();
void ShowItemDetails(int16_t& unit, uint8_t& slot);
