// Routes every platform event of the main window to its handler. Runs only while events are
// processed (main loop, WaitMs and the few explicit points), so a handler may run in the middle
// of a walk or an enemy phase; the handlers guard themselves with the game's own flags.
#include "game/events.h"

#include <algorithm>

#include "core/state.h"
#include "display/camera.h"
#include "display/layout.h"
#include "display/renderer.h"
#include "game/mainloop.h"
#include "game/title.h"
#include "platform/surface.h"
#include "player/controller.h"
#include "ui/ui.h"

namespace {

// An open menu or list is drawn for the camera position, so it is refreshed by a harmless
// Left and Right press. On the map the cell under the cursor changed as with a cursor step.
void RefreshOpenWindow() {
  if (AnyUiOpen()) {
    ProcessButton(KeyBindings[0]);
    ProcessButton(KeyBindings[2]);
    return;
  }
  CursorCellChanged();
}


using platform::Ctl;
using platform::Event;
using platform::EventKind;

bool IsTitleControl(Ctl c) { return c >= Ctl::TitleWindow && c <= Ctl::TitleLabel3_1; }

void RunLabelClick(Ctl c) {
  switch (c) {
    case Ctl::Label2: Label2_Click(); break;
    case Ctl::Label3: Label3_Click(); break;
    case Ctl::Label6: Label6_Click(); break;
    case Ctl::Label11: Label11_Click(); break;
    default: break;  // the other labels of the terrain frame do nothing when clicked
  }
}

}  // namespace

void DispatchEvent(const Event& e) {
  // Closing either window ends the program; there is nothing to save before the game starts.
  if (e.kind == EventKind::Close) {
    Form_Unload();
    return;
  }
  // The title window's mouse, click and key events belong to the title screen, which comes
  // before the main window.
  if (IsTitleControl(e.ctl)) {
    DispatchTitleEvent(e);
    return;
  }

  switch (e.kind) {
    case EventKind::MenuCommand: RunMenuCommand(e.menu); break;
    case EventKind::MouseDown:
      if (e.ctl == Ctl::Picture1) Picture1_MouseDown(e.button, e.x, e.y);
      break;
    case EventKind::MouseMove:
      if (e.ctl == Ctl::Picture1) Picture1_MouseMove(e.button, e.x, e.y);
      break;
    case EventKind::MouseUp:
      if (e.ctl == Ctl::Picture1) Picture1_MouseUp(e.button, e.x, e.y);
      else if (e.ctl == Ctl::MainWindow) Form_MouseUp(e.button, e.x, e.y);
      break;
    case EventKind::KeyUp: Picture1_KeyUp(int16_t(e.key)); break;
    case EventKind::KeyDown: Picture1_KeyDown(int16_t(e.key)); break;  // buttons are polled
    case EventKind::Click: RunLabelClick(e.ctl); break;
    case EventKind::ScrollChange:
      if (e.ctl == Ctl::HScroll1) HScroll1_Change(e.value);
      else if (e.ctl == Ctl::VScroll1) VScroll1_Change(e.value);
      break;
    case EventKind::Close: break;  // handled above for both windows
  }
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
