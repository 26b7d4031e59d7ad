// The end of the player's turn, reinforcements, the turn limit and the next player phase.
#pragma once
#include <cstdint>

void EndPlayerTurn();
void PlaceReinforcement(uint8_t unit, uint8_t x, uint8_t y);
