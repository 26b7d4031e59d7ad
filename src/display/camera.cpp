// The camera (ScrollPx, ScrollPy): where the view looks on the map.
#include "display/camera.h"

#include <algorithm>

#include "core/state.h"
#include "display/renderer.h"

namespace {


// One axis of CentreOnUnit: the unit sits at the view's centre cell unless the map edge
// stops the camera, and then the cursor goes the rest of the way.
void CentreAxis(int unitPx, int centrePx, int maxScroll, int16_t& scroll, int16_t& cursor) {
  if (unitPx <= centrePx) {
    scroll = 0;
    cursor = int16_t(unitPx);
  } else if (unitPx <= maxScroll + centrePx) {
    cursor = int16_t(centrePx);
    scroll = int16_t(unitPx - centrePx);
  } else {
    scroll = int16_t(maxScroll);
    cursor = int16_t(unitPx - maxScroll);
  }
}

}  // namespace

void CentreOnUnit(uint8_t u) {
  // A unit that is not on the map has no cell to look at; the camera stays where it is.
  if (!UnitOnMap(u)) return;
  CentreAxis(kCell * UnitTable[u].X, 288, kMaxScrollX, ScrollPx, CursorPx);
  CentreAxis(kCell * UnitTable[u].Y, 224, kMaxScrollY, ScrollPy, CursorPy);
}
