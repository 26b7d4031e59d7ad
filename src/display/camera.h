// The camera (ScrollPx, ScrollPy) and the cursor on the view.
#pragma once
#include <cstdint>

void CentreOnUnit(uint8_t u);  // puts unit u under the cursor; does not redraw
