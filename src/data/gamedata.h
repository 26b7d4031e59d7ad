// The content files (item table, rosters, maps) and the built-in string table.
#pragma once
#include <cstdint>
#include <string>

// Each load is false, and leaves its table as it was, when its file is missing or shorter
// than the table.
bool LoadItemTable();            // data/item.ite
bool LoadRoster(uint8_t easy);   // data/unit.uni (0) or data/unit2.uni (1); sets EasyMode
bool LoadMap(int chapter);       // data/mapN.map into MapLayers
// The same file into `layers`, a buffer the size of MapLayers (the check of the saves reads
// the map a chapter starts from).
bool ReadMapFile(int chapter, uint8_t* layers);
// After a failed load: a message box naming the file and whether it is missing or cut short,
// then the end of the program. The game cannot start on content it does not have.
[[noreturn]] void EndForContentFault();
// String n of the built-in table; "" for numbers that have no entry.
const char* GameString(int n);
const char* UnitName(int u);     // string 100 + NameId
const char* ClassName(int u);    // string 300 + ClassId
const char* ItemName(int kind);  // string 500 + kind; kind 0 is the ten low lines
