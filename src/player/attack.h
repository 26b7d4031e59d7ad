// The attack and staff commands and the target cursor.
#pragma once
#include <cstdint>

#include "core/state.h"

extern uint8_t ListSlots[8];  // item slot shown on each row of the weapon or staff list

void SelectFirstTarget(uint8_t reach, uint8_t side, UiState state);
void CycleTarget(int16_t key, uint8_t reach, uint8_t side, UiState state);
// Puts the map cursor on the acting unit's cell (ActingCell).
void CursorOnActingUnit();

// The attack and staff states of the controller; each handles one button press (the key code)
// while its UiFlags entry is set. The Open procedures are the "攻撃" and "杖" commands.
void OpenWeaponList();
void WeaponListButton(int16_t key);    // UiWeaponList
void TargetChoiceButton(int16_t key);  // UiTargetChoice
void OpenStaffList();
void StaffListButton(int16_t key);     // UiStaffList
void StaffTargetButton(int16_t key);   // UiStaffTarget
