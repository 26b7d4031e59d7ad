// The terrain back buffer, the map view, units and movement-range marks.
#pragma once
#include <cstdint>

#include "core/state.h"

// The map view's geometry, in pixels of the view.
constexpr int kCell = 32;                           // map-view pixels per cell
constexpr int kViewW = 576;                         // the map view: 18 columns
constexpr int kViewH = 512;                         // and 16 rows
constexpr int kMaxScrollX = kMapSize * kCell - kViewW;  // 960: the view's right edge on the map's
constexpr int kMaxScrollY = kMapSize * kCell - kViewH;  // 1024

void BuildMapGrid();
void BuildMapImage();
void RedrawMap();
// Only cells a and b of the view drawn again (as RedrawMap would draw them) and presented
// once: for a change of those two cells alone while the view shows the map as it stood. The
// whole view is drawn when its picture depends on more than its cells (the camera moved since
// it was drawn, a notice, range or threat marks, the moved unit's windows, a unit drawn away
// from its cell). Cells outside the view draw nothing.
void RedrawMapCells(int ax, int ay, int bx, int by);
void DrawUnits(int16_t& ox, int16_t& oy);
void DrawRangeMarks(int16_t ox, int16_t oy);
// One unit picture of the doubled unit sheet at (dx, dy) of the map view, mask with AND and
// picture with OR: from the enemy rows (classes 100..108) or the player rows (1..9), ready or
// acted. A class the sheet has no row for draws nothing and gives false.
bool DrawUnitSprite(int dx, int dy, uint8_t classId, bool enemy, bool acted);
// Copies tile `tile` of the terrain sheet, scaled to 32 x 32, onto cell (x, y) of PictureS.
void PatchMapTile(int x, int y, uint8_t tile);
void Label2_Click();  // cycles RangeMarkStyle
