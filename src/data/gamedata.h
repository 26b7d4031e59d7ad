// The content files (item table, rosters, maps) and the built-in string table.
#pragma once
#include <cstdint>
#include <string>

bool LoadItemTable();            // data/item.ite; false when the file is missing
void LoadRoster(uint8_t easy);   // data/unit.uni (0) or data/unit2.uni (1); sets EasyMode
void LoadMap(int chapter);       // data/mapN.map into MapLayers
// String n of the built-in table; "" for numbers that have no entry.
const char* GameString(int n);
const char* UnitName(int u);     // string 100 + NameId
const char* ClassName(int u);    // string 300 + ClassId
const char* ItemName(int kind);  // string 500 + kind; kind 0 is the ten low lines
