// The four save slots, the quick-save file save0.sav and the penalty record.
#pragma once
#include <cstdint>

constexpr int kSaveSize = 10555;

void SaveGame();
void QuickSave();
void LoadGame();
bool ReadSaveFile();             // the reading steps of LoadGame; false when the file is missing
void RecordPenalty(uint8_t kind);
void Msave_Click();
void Mreturn_Click();
void Mload_Click();
void Msb_Click(int n);
