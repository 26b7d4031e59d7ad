// The terrain back buffer, the map view, units and movement-range marks.
#pragma once
#include <cstdint>

void BuildMapGrid();
void BuildMapImage();
void RedrawMap();
void DrawUnits(int16_t& ox, int16_t& oy);
void DrawRangeMarks(int16_t ox, int16_t oy);
// Copies tile `tile` of the terrain sheet, scaled to 32 x 32, onto cell (x, y) of PictureS.
void PatchMapTile(int x, int y, uint8_t tile);
void Label2_Click();  // cycles RangeMarkStyle
