// The camera (ScrollPx, ScrollPy) and the two scroll bars that show it in cells.
#include "core/camera.h"

#include <algorithm>

#include "core/state.h"
#include "display/renderer.h"
#include "platform/surface.h"
#include "player/controller.h"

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

// An open menu or list is drawn for the camera position, so it is refreshed by a harmless
// Left and Right press. On the map the cell under the cursor changed as with a cursor step:
// the message window is emptied and the unit panel drawn again for the unit now under it.
void RefreshOpenWindow() {
  if (AnyUiOpen()) {
    ProcessButton(KeyBindings[0]);
    ProcessButton(KeyBindings[2]);
    return;
  }
  platform::Clear(platform::Surf::Picture5);
  platform::Refresh(platform::Surf::Picture5);
  PanelDrawn = 0;
}

}  // namespace

void CentreOnUnit(uint8_t u) {
  // A unit that is not on the map has no cell to look at; the camera stays where it is.
  if (!UnitOnMap(u)) return;
  CentreAxis(kCell * UnitTable[u].X, 288, kMaxScrollX, ScrollPx, CursorPx);
  CentreAxis(kCell * UnitTable[u].Y, 224, kMaxScrollY, ScrollPy, CursorPy);
}

void HScroll1_Change(int value) {
  ScrollPx = int16_t(std::clamp(value, 0, kMaxScrollX / kCell) * kCell);
  RefreshOpenWindow();
  RedrawMap();
}

void VScroll1_Change(int value) {
  ScrollPy = int16_t(std::clamp(value, 0, kMaxScrollY / kCell) * kCell);
  RefreshOpenWindow();
  RedrawMap();
}
