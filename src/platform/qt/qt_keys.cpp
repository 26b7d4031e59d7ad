// The keyboard: Qt key events of the game's windows become Windows virtual-key codes, kept
// as a 256-key state for the snapshot and queued as KeyDown / KeyUp events.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <cstring>

#include "platform/qt/qt_internal.h"

namespace platform::qt {
namespace {

bool gDown[256] = {};
bool gTapped[256] = {};        // went down since the last snapshot
uint8_t gByScanCode[512] = {};  // the code a physical key got when it went down

struct KeyCode {
  int qt;
  uint8_t vk;
};

// Keys with a fixed meaning, named as the key-binding dialog names them.
constexpr KeyCode kNamedKeys[] = {
    {Qt::Key_Backspace, 8},  {Qt::Key_Tab, 9},        {Qt::Key_Backtab, 9},
    {Qt::Key_Return, 13},    {Qt::Key_Enter, 13},     {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},   {Qt::Key_Alt, 18},       {Qt::Key_AltGr, 18},
    {Qt::Key_Pause, 19},     {Qt::Key_CapsLock, 20},  {Qt::Key_Escape, 27},
    {Qt::Key_Henkan, 28},    {Qt::Key_Muhenkan, 29},  {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},    {Qt::Key_PageDown, 34},  {Qt::Key_End, 35},
    {Qt::Key_Home, 36},      {Qt::Key_Left, 37},      {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},     {Qt::Key_Down, 40},      {Qt::Key_Print, 44},
    {Qt::Key_Insert, 45},    {Qt::Key_Delete, 46},    {Qt::Key_Super_L, 91},
    {Qt::Key_Meta, 91},      {Qt::Key_Super_R, 92},   {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},  {Qt::Key_ScrollLock, 145},
};

// The keypad, while Num Lock gives digits and signs.
constexpr KeyCode kKeypadKeys[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},  {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},   {Qt::Key_Comma, 110}, {Qt::Key_Slash, 111},
};

// Punctuation by the character it gives, the Japanese layout's key first, then the same
// key's shifted character and the characters of the other common layouts.
constexpr KeyCode kPunctuation[] = {
    {Qt::Key_Colon, 186},        {Qt::Key_Asterisk, 186},    {Qt::Key_Semicolon, 187},
    {Qt::Key_Plus, 187},         {Qt::Key_Equal, 187},       {Qt::Key_Comma, 188},
    {Qt::Key_Less, 188},         {Qt::Key_Minus, 189},       {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},      {Qt::Key_Slash, 191},       {Qt::Key_Question, 191},
    {Qt::Key_At, 192},           {Qt::Key_QuoteLeft, 192},   {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219},  {Qt::Key_BraceLeft, 219},   {Qt::Key_Backslash, 220},
    {Qt::Key_Bar, 220},          {Qt::Key_yen, 220},         {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221},   {Qt::Key_AsciiCircum, 222}, {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},     {Qt::Key_Underscore, 226},
};

int Find(const KeyCode* table, size_t n, int key) {
  for (size_t i = 0; i < n; ++i)
    if (table[i].qt == key) return table[i].vk;
  return 0;
}

// The virtual-key code of a key event, 0 for a key the game has no code for.
int VirtualKey(const QKeyEvent* e) {
  const int key = e->key();
  const bool keypad = e->modifiers() & Qt::KeypadModifier;
  if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9) return 96 + (key - Qt::Key_0);
  if (keypad)
    if (int vk = Find(kKeypadKeys, std::size(kKeypadKeys), key)) return vk;
  // The digit row keeps its digit codes with Shift held (X key codes 10..19 are 1..9, 0).
  const quint32 scan = e->nativeScanCode();
  if (!keypad && scan >= 10 && scan <= 19) return scan == 19 ? 48 : 49 + int(scan - 10);
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 65 + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return 48 + (key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F16) return 112 + (key - Qt::Key_F1);
  if (int vk = Find(kNamedKeys, std::size(kNamedKeys), key)) return vk;
  return Find(kPunctuation, std::size(kPunctuation), key);
}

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
  gDown[vk] = true;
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
  Send(EventKind::KeyUp, vk, window);
}

// Every key counts as released when the game's windows lose the focus: their releases would
// go elsewhere, and a key must not stay down for ever.
void ReleaseAll() {
  for (int vk = 0; vk < 256; ++vk)
    if (gDown[vk]) {
      gDown[vk] = false;
      Send(EventKind::KeyUp, vk, Ctl::MainWindow);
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
  for (int i = 0; i < 256; ++i) {
    out[i] = (qt::gDown[i] || qt::gTapped[i]) ? 0x80 : 0;
    qt::gTapped[i] = false;
  }
}

}  // namespace platform
