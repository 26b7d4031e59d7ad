// The map menu, the unit command menu and the neighbour scan.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/neighbours.h"

#include "platform/platform.h"

// Texts of the open menu, as many rows as the longer menu has; "" past the last.
extern std::vector<const char*> MenuItems;
extern uint8_t MenuCount;          // rows of the open menu
size_t MenuRows();                 // the rows MenuItems holds
extern uint8_t WeaponReach;        // 0 none, 1, 2, 12

// Opens the unit command menu with the commands the three masks offer (commands.h) and draws
// it with the hand on MenuCursor's row.
void DrawMenu(uint8_t& place, uint8_t& action, uint8_t& unit);
void OpenMapMenu();   // the map menu's six entries, drawn with the hand on MenuCursor's row
void DrawOpenMenu();  // the open menu drawn again as it is
// Back to the open command menu from one of its lists: the message window cleared, the menu
// drawn again with the hand on its first row.
void ReturnToCommandMenu();
// A refused choice in a menu or list: the cancel sound and one line in the message window
// for a moment (a plain pause); the window is then cleared for the caller to draw again.
void SayRefused(const char* line);
// The hand cursor of the menus and lists at (x, y): 32 x 32 when doubled, else 16 x 16.
void DrawHand(platform::Surf s, int x, int y, bool doubled);
// One row up or down in a list of `rows` rows, wrapping at both ends.
void MoveMenuCursor(bool down, int rows);
void OpenCommandMenu(uint8_t unit);
// A real unit of the given side on neighbour position i of the last scan (not the placeholder).
bool NeighbourOfSide(int i, uint8_t side);
