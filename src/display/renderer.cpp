// The map renderer: the terrain of the whole map in PictureS, the visible window of it copied
// into the map view, the units drawn over it with masks, and the movement-range marks on top.
#include "display/renderer.h"

#include "core/state.h"
#include "display/layout.h"
#include "core/terrain.h"
#include "display/threat_marks.h"
#include "display/walk.h"
#include "platform/surface.h"
#include "rules/kinds.h"

using platform::Rgb;
using platform::Rop;
using platform::Surf;

namespace {

constexpr int kTile = 16;         // pixels per tile of the sprite sheets
constexpr int kViewCols = 18;
constexpr int kViewRows = 16;
constexpr int kTerrainTiles = 60; // the terrain sheet holds tiles 0..59
constexpr int kSpriteRows = 9;    // rows of the unit sheet

// Columns of the unit sheet.
constexpr int kPlayerReady = 0, kPlayerActed = 1, kPlayerMask = 2;
constexpr int kEnemyReady = 3, kEnemyActed = 4, kEnemyMask = 5;

// Draws tile `tile` of the terrain sheet into PictureS at (dx, dy), size x size pixels.
// A tile number the sheet has no picture for shows black rather than what was there before.
void DrawTile(int dx, int dy, int size, int tile) {
  if (tile >= kTerrainTiles) {
    platform::BoxFill(Surf::PictureS, dx, dy, dx + size - 1, dy + size - 1, 0);
    return;
  }
  platform::StretchBlit(Surf::PictureS, dx, dy, size, size, Surf::Picture2, kTile * (tile % 10),
                        kTile * (tile / 10), kTile, kTile);
}

// One frame for a view whose top-left map pixel is (ox, oy): terrain, then units and marks.
void DrawFrame(int16_t ox, int16_t oy) {
  platform::Blit(Surf::Picture1, 0, 0, kViewW, kViewH, Surf::PictureS, ox, oy);
  DrawThreatMarks(Surf::Picture1, 0, 0, kViewW, kViewH, kCell, ox, oy, true);  // under units and marks
  DrawUnits(ox, oy);
}

}  // namespace

void BuildMapGrid() {
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x) {
      MapCell& c = MapGrid[x][y];
      c.Terrain = MapLayers[y][x][0];
      c.MoveCost = TerrainMoveCost(c.Terrain);
      // A unit byte that names no unit is left alone: it has no record to place.
      int u = MapLayers[y][x][1];
      if (ValidUnit(u)) {
        UnitTable[u].X = uint8_t(x);
        UnitTable[u].Y = uint8_t(y);
      }
    }
}

// The sheet is UnitSheet2x, on the Form surface at (0, 0).
bool DrawUnitSprite(int dx, int dy, uint8_t classId, bool enemy, bool acted) {
  // A class number from a file that the artwork does not cover has no row.
  const int row = classId - (enemy ? kFirstEnemyClass : 1);
  if (row < 0 || row >= kSpriteRows) return false;
  const int mask = enemy ? kEnemyMask : kPlayerMask;
  const int picture = enemy ? (acted ? kEnemyActed : kEnemyReady)
                            : (acted ? kPlayerActed : kPlayerReady);
  platform::Blit(Surf::Picture1, dx, dy, kCell, kCell, Surf::Form, mask * kCell, row * kCell,
                 Rop::And);
  platform::Blit(Surf::Picture1, dx, dy, kCell, kCell, Surf::Form, picture * kCell, row * kCell,
                 Rop::Or);
  return true;
}

void BuildMapImage() {
  // Build the map at 16 pixels a cell, then double it in place; the scaled copy takes its
  // source first, so the overlap does not smear.
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x) DrawTile(kTile * x, kTile * y, kTile, MapLayers[y][x][0]);
  constexpr int kHalf = kMapSize * kTile;
  platform::StretchBlit(Surf::PictureS, 0, 0, 2 * kHalf, 2 * kHalf, Surf::PictureS, 0, 0, kHalf,
                        kHalf);
  platform::Refresh(Surf::PictureS);
}

void PatchMapTile(int x, int y, uint8_t tile) {
  if (!OnMap(x, y)) return;
  DrawTile(kCell * x, kCell * y, kCell, tile);
}

void RedrawMap() {
  ForgetMapNotice();
  const bool moved = DrawnScrollPx != ScrollPx || DrawnScrollPy != ScrollPy;
  if (OptSmoothMap == 1 && ShowRange == 0 && FramePeriod == 100 && moved) {
    // Three in-between origins at a quarter, half and three quarters of the way.
    int16_t midX = int16_t((ScrollPx + DrawnScrollPx) / 2);
    int16_t midY = int16_t((ScrollPy + DrawnScrollPy) / 2);
    DrawFrame(int16_t((midX + DrawnScrollPx) / 2), int16_t((midY + DrawnScrollPy) / 2));
    DrawFrame(midX, midY);
    DrawFrame(int16_t((midX + ScrollPx) / 2), int16_t((midY + ScrollPy) / 2));
  }
  DrawFrame(ScrollPx, ScrollPy);
  DrawnScrollPx = ScrollPx;
  DrawnScrollPy = ScrollPy;
}

void RedrawMapCells(int ax, int ay, int bx, int by) {
  const int cells[2][2] = {{ax, ay}, {bx, by}};
  bool whole = DrawEveryWalkStep || DrawnScrollPx != ScrollPx || DrawnScrollPy != ScrollPy || ShowRange == -1 || ThreatMarksShown() ||
               MapNoticeShown() || AnyUiOpen(UiCommandMenu);
  for (const auto& c : cells) {
    const int u = OnMap(c[0], c[1]) ? UnitAt(c[0], c[1]) : 0;
    if (u != 0 && (UnitTable[u].X != c[0] || UnitTable[u].Y != c[1])) whole = true;
  }
  if (whole) {
    RedrawMap();
    return;
  }
  bool drawn = false;
  for (const auto& c : cells) {
    const int left = kCell * c[0] - ScrollPx, top = kCell * c[1] - ScrollPy;
    if (!OnMap(c[0], c[1]) || left + kCell <= 0 || top + kCell <= 0 || left >= kViewW || top >= kViewH) continue;
    platform::Blit(Surf::Picture1, left, top, kCell, kCell, Surf::PictureS, kCell * c[0], kCell * c[1]);
    const int u = UnitAt(c[0], c[1]);
    if (u != 0 && (UnitTable[u].Side == 1 || UnitTable[u].Side == 2))
      DrawUnitSprite(left, top, UnitTable[u].ClassId, UnitTable[u].Side == 2, UnitTable[u].Acted == 1);
    drawn = true;
  }
  if (drawn) platform::Refresh(Surf::Picture1);
}

void DrawUnits(int16_t& ox, int16_t& oy) {
  // The scan covers the cells of the final view even for the in-between frames; each unit is
  // drawn where its record puts it.
  int lastPlayerDrawn = 0;  // 0 none, 1 the selected unit, 2 another player unit
  for (int r = 0; r < kViewRows; ++r)
    for (int c = 0; c < kViewCols; ++c) {
      int u = UnitAt(ScrollPx / kCell + c, ScrollPy / kCell + r);
      if (u == 0) continue;
      const UnitRecord& unit = UnitTable[u];
      if (!OnMap(unit.X, unit.Y)) continue;
      const int dx = kCell * unit.X - ox, dy = kCell * unit.Y - oy;
      if (unit.Side == 2) {
        DrawUnitSprite(dx, dy, unit.ClassId, true, unit.Acted == 1);
      } else if (unit.Side == 1) {
        if (!DrawUnitSprite(dx, dy, unit.ClassId, false, unit.Acted == 1)) continue;
        lastPlayerDrawn = u == SelectedUnit ? 1 : 2;
      }
    }

  // The moved unit is out of the unit layer while its windows are open; it is drawn on the
  // cell it walked to unless the scan has just drawn it from the layer. (With no other player
  // unit in view the scan draws none, and the moved unit must still be seen.)
  if (AnyUiOpen(UiCommandMenu) && lastPlayerDrawn != 1 && ValidUnit(SelectedUnit) && PathStep >= 0 &&
      PathStep <= 100 && OnMap(PathX[PathStep], PathY[PathStep])) {
    DrawUnitSprite(kCell * PathX[PathStep] - ox, kCell * PathY[PathStep] - oy,
                   UnitTable[SelectedUnit].ClassId, false, false);
  }

  if (ShowRange == -1) DrawRangeMarks(ox, oy);
  platform::Refresh(Surf::Picture1);
}

void DrawRangeMarks(int16_t ox, int16_t oy) {
  struct Mark {
    int from, to;  // offsets of the square inside the cell
    bool filled;
    uint32_t rgb;
  };
  static const Mark kMarks[5] = {
      {2, 29, false, Rgb(80, 120, 255)},  {2, 29, false, Rgb(120, 120, 150)},
      {2, 29, false, Rgb(200, 80, 200)},  {2, 29, false, Rgb(255, 140, 100)},
      {10, 20, true, Rgb(255, 0, 0)},
  };
  if (RangeMarkStyle > 4) return;
  const Mark& m = kMarks[RangeMarkStyle];
  platform::SetPenWidth(Surf::Picture1, 2);
  for (int x = 0; x < kMapSize; ++x)
    for (int y = 0; y < kMapSize; ++y) {
      // Reached cells have a step back toward the start; the start cell has none.
      if (MapGrid[x][y].StepDx == 0 && MapGrid[x][y].StepDy == 0) continue;
      const int left = kCell * x - ox, top = kCell * y - oy;
      if (left + kCell <= 0 || top + kCell <= 0 || left >= kViewW || top >= kViewH) continue;
      if (m.filled)
        platform::BoxFill(Surf::Picture1, left + m.from, top + m.from, left + m.to, top + m.to, m.rgb);
      else
        platform::BoxOutline(Surf::Picture1, left + m.from, top + m.from, left + m.to, top + m.to,
                             m.rgb);
    }
  platform::SetPenWidth(Surf::Picture1, 1);
}

void Label2_Click() {
  RangeMarkStyle = RangeMarkStyle >= 4 ? 0 : RangeMarkStyle + 1;
  if (ShowRange == -1) RedrawMap();  // marks on the map take the new look at once
}
