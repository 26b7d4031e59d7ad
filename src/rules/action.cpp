// Ending an action.
#include "rules/action.h"

#include "core/state.h"
#include "rules/path.h"

// Resets the menu cursor even for an invalid unit; a cell off the map skips the placing, yet the
// unit still counts as having acted.
void SettleAction(int16_t u) {
  MenuCursor = 0;
  if (!ValidUnit(u)) return;
  UnitRecord& r = UnitTable[u];
  int x, y;
  ActingCell(x, y);
  if (OnMap(x, y)) {
    r.X = uint8_t(x);
    r.Y = uint8_t(y);
    MapLayers[y][x][1] = uint8_t(u);
  }
  r.Acted = 1;
}
