// Item slots, the item list and trading with an adjacent ally.
#pragma once
#include <cstdint>

extern uint8_t TradePick;                      // row picked up in the trade window plus one, 0 none
extern int16_t TradeCountOwn, TradeCountOther;  // items held by the two sides of the trade

void TidyItems(int16_t u);
int16_t CountItems(int16_t u);  // slots holding an item; 0 for no unit
void SwapItems(int16_t u1, int16_t u2, uint8_t s1, uint8_t s2);

// The item list ("持ち物", UiFlags 5), the trade-partner choice ("物交換", UiFlags 6) and the
// trade window (UiFlags 7): the Open procedures are the commands, the Button procedures handle
// one button press (the key code) while their state is open.
void OpenItemList();
void ItemListButton(int16_t key);
void OpenTradeChoice();
void TradeChoiceButton(int16_t key);
void TradeWindowButton(int16_t key);
