// Item slots, the item list and trading with an adjacent ally.
#pragma once
#include <cstdint>

extern uint8_t TradePick;
extern int16_t TradeCountOwn, TradeCountOther;

void TidyItems(int16_t u);
void SwapItems(int16_t u1, int16_t u2, uint8_t s1, uint8_t s2);
