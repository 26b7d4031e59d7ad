// The keyboard: Qt key events of the game's windows become Windows virtual-key codes, kept
// as a 256-key state for the snapshot and queued as KeyDown / KeyUp events. Gamepads fold
// their buttons into the same state as the codes they stand for (qt_gamepad.cpp).
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/qt/qt_internal.h"

namespace platform::qt {
namespace {

bool gDown[256] = {};           // held on the keyboard
int gPadHolds[256] = {};        // how many gamepad buttons hold the code
Ctl gDownIn[256] = {};          // the window a key went down in
bool gTapped[256] = {};        // went down since the last snapshot
uint8_t gByScanCode[512] = {};  // the code a physical key got when it went down
bool gClicked = false;          // a mouse button went down since the last snapshot

// The virtual-key code of a key event, 0 for a key the game has no code for.
int VirtualKey(const QKeyEvent* e) {
  return VirtualKeyCode(e->key(), e->modifiers() & Qt::KeypadModifier, e->nativeScanCode());
}

// A code is down while the keyboard or a pad holds it; the game hears one press and one
// release whichever device and however many of them hold it.
bool Held(int vk) { return gDown[vk] || gPadHolds[vk] > 0; }

void Send(EventKind kind, int vk, Ctl window) {
  Event e{kind};
  e.key = vk;
  e.ctl = window;
  PostEvent(e);
}

void KeyPressed(const QKeyEvent* e, Ctl window) {
  if (e->isAutoRepeat()) return;
  const int vk = VirtualKey(e);
  if (vk <= 0 || vk > 255) return;
  const quint32 scan = e->nativeScanCode();
  if (scan > 0 && scan < std::size(gByScanCode)) gByScanCode[scan] = uint8_t(vk);
  if (Held(vk)) {
    gDown[vk] = true;
    return;
  }
  gDown[vk] = true;
  gDownIn[vk] = window;
  gTapped[vk] = true;
  Send(EventKind::KeyDown, vk, window);
}

void KeyReleased(const QKeyEvent* e, Ctl window) {
  if (e->isAutoRepeat()) return;
  // The key that comes up is the one that went down, even when Shift changed its meaning.
  const quint32 scan = e->nativeScanCode();
  int vk = 0;
  if (scan > 0 && scan < std::size(gByScanCode) && gByScanCode[scan]) {
    vk = gByScanCode[scan];
    gByScanCode[scan] = 0;
  } else {
    vk = VirtualKey(e);
  }
  if (vk <= 0 || vk > 255) return;
  gDown[vk] = false;
  if (!Held(vk)) Send(EventKind::KeyUp, vk, window);
}

// Every key counts as released when the game's windows lose the focus: their releases would
// go elsewhere, and a key must not stay down for ever.
void ReleaseAll() {
  for (int vk = 0; vk < 256; ++vk)
    if (gDown[vk]) {
      gDown[vk] = false;
      if (!Held(vk)) Send(EventKind::KeyUp, vk, gDownIn[vk]);
    }
  std::memset(gByScanCode, 0, sizeof gByScanCode);
}

// Takes the key events of the game's two windows before any widget sees them, so that no
// child control scrolls or moves the focus; dialogs and menus keep their own keys.
class KeyboardFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (ev->type() != QEvent::KeyPress && ev->type() != QEvent::KeyRelease) return false;
    const QWidget* w = qobject_cast<const QWidget*>(obj);
    const Ctl window = w ? GameWindowOf(w) : Ctl::Count;
    if (window == Ctl::Count) return false;
    const auto* ke = static_cast<const QKeyEvent*>(ev);
    if (ev->type() == QEvent::KeyPress) KeyPressed(ke, window);
    else KeyReleased(ke, window);
    return true;
  }
};

}  // namespace

void PadHold(int vk, Ctl window) {
  if (vk <= 0 || vk > 255) return;
  if (!Held(vk)) {
    gDownIn[vk] = window;
    gTapped[vk] = true;
    Send(EventKind::KeyDown, vk, window);
  }
  ++gPadHolds[vk];
}

void PadRelease(int vk) {
  if (vk <= 0 || vk > 255 || gPadHolds[vk] == 0) return;
  --gPadHolds[vk];
  if (!Held(vk)) Send(EventKind::KeyUp, vk, gDownIn[vk]);
}

void NoteMouseDown() { gClicked = true; }

void InstallKeyboard() {
  auto* filter = new KeyboardFilter(qApp);
  qApp->installEventFilter(filter);
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, filter, [](QWindow*) {
    if (!GameWindowFocused()) ReleaseAll();
  });
}

}  // namespace platform::qt

namespace platform {

void KeyboardSnapshot(uint8_t out[256]) {
  qt::PollGamepads();
  for (int i = 0; i < 256; ++i) {
    out[i] = uint8_t((qt::Held(i) || qt::gTapped[i] ? 0x80 : 0) | (qt::gTapped[i] ? 0x01 : 0));
    qt::gTapped[i] = false;
  }
  qt::gClicked = false;
}

bool PressWaiting() {
  qt::PollGamepads();
  return qt::gClicked || std::find(std::begin(qt::gTapped), std::end(qt::gTapped), true) != std::end(qt::gTapped);
}

}  // namespace platform
