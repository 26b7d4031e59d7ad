// Moving a unit in the player phase: its range on the map view, its walk into the command menu.
#include "player/movement.h"

#include "core/state.h"
#include "display/renderer.h"
#include "display/walk.h"
#include "platform/platform.h"
#include "player/menus.h"
#include "rules/flood.h"

void ShowMoveRange(const UnitRecord& u) {
  ComputeMoveRange(MapGrid, MoverOf(u, u.Move));
  DrawRangeMarks(ScrollPx, ScrollPy);
  platform::Refresh(platform::Surf::Picture1);
}

void WalkPath(int16_t x, int16_t y, uint8_t unit) {
  if (WalkUnit(x, y, unit) && UnitTable[unit].Side != 2) OpenCommandMenu(unit);
}
