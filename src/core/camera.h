// The camera (ScrollPx, ScrollPy), the cursor, and the two scroll bars beside the view.
#pragma once
#include <cstdint>

void CentreOnUnit(uint8_t u);  // puts unit u under the cursor; does not redraw
void HScroll1_Change(int value);
void VScroll1_Change(int value);
