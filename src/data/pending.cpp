// Weak stand-ins for what this folder does not build yet, so that the other folders link
// and test meanwhile. Each one goes away when the real procedure is written.
#include "data/gamedata.h"
#include "data/saves.h"
#include "core/state.h"

__attribute__((weak)) bool LoadItemTable() { return false; }
__attribute__((weak)) void LoadRoster(uint8_t) {}
__attribute__((weak)) void LoadMap(int) {}
__attribute__((weak)) const char* GameString(int) { return ""; }
__attribute__((weak)) const char* UnitName(int) { return ""; }
__attribute__((weak)) const char* ClassName(int) { return ""; }
__attribute__((weak)) const char* ItemName(int) { return ""; }
__attribute__((weak)) void SaveGame() {}
__attribute__((weak)) void QuickSave() {}
__attribute__((weak)) void LoadGame() {}
__attribute__((weak)) bool ReadSaveFile() { return false; }
__attribute__((weak)) void RecordPenalty(uint8_t) {}
__attribute__((weak)) void Msave_Click() {}
__attribute__((weak)) void Mreturn_Click() {}
__attribute__((weak)) void Mload_Click() {}
__attribute__((weak)) void Msb_Click(int) {}
__attribute__((weak)) void ResetDataState() {}
