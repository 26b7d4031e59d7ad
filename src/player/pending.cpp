// Weak stand-ins for what this folder does not build yet, so that the other folders link
// and test meanwhile. Each one goes away when the real procedure is written.
#include "player/attack.h"
#include "player/controller.h"
#include "player/items.h"
#include "player/map_events.h"
#include "player/menus.h"
#include "player/movement.h"
#include "core/state.h"

__attribute__((weak)) void SelectFirstTarget(uint8_t, uint8_t, uint8_t) {}
__attribute__((weak)) void CycleTarget(int16_t, uint8_t, uint8_t, uint8_t) {}
__attribute__((weak)) void OpenWeaponList() {}
__attribute__((weak)) void WeaponListButton(int16_t) {}
__attribute__((weak)) void TargetChoiceButton(int16_t) {}
__attribute__((weak)) void OpenStaffList() {}
__attribute__((weak)) void StaffListButton(int16_t) {}
__attribute__((weak)) void StaffTargetButton(int16_t) {}
// Nothing in these empty handlers changes the variables, so they keep zero until other code writes
// them.
__attribute__((weak)) int16_t ConfirmLatch;
__attribute__((weak)) uint8_t TradeMade;
__attribute__((weak)) uint8_t PanelDrawn;
__attribute__((weak)) void ProcessButton(int16_t) {}
__attribute__((weak)) void MoveCursor(int16_t) {}
__attribute__((weak)) void NextReadyUnit() {}
__attribute__((weak)) void Picture1_MouseDown(int, int, int) {}
__attribute__((weak)) void Picture1_MouseMove(int, int, int) {}
__attribute__((weak)) void Picture1_MouseUp(int, int, int) {}
__attribute__((weak)) void Picture1_KeyUp(int16_t) {}
__attribute__((weak)) void Form_MouseUp(int, int, int) {}
__attribute__((weak)) uint8_t TradePick;
__attribute__((weak)) void TidyItems(int16_t) {}
__attribute__((weak)) void SwapItems(int16_t, int16_t, uint8_t, uint8_t) {}
__attribute__((weak)) void EndUnitAction(int16_t) {}
__attribute__((weak)) void VisitHouse() {}
__attribute__((weak)) void FindHiddenItem(uint8_t) {}
__attribute__((weak)) const char* MenuItems[11];
__attribute__((weak)) uint8_t MenuCount;
__attribute__((weak)) uint8_t NeighbourUnits[12];
__attribute__((weak)) uint8_t NeighbourHp[12];
__attribute__((weak)) uint8_t DamagedNeighbour;
__attribute__((weak)) uint8_t WeaponReach;
__attribute__((weak)) void DrawMenu(uint8_t&, uint8_t&, uint8_t&) {}
__attribute__((weak)) void OpenCommandMenu(uint8_t) {}
__attribute__((weak)) void ScanNeighbours(int16_t, int16_t) {}
__attribute__((weak)) void ResetPlayerState() {}
