// Gamepads through SDL's GameController API, which knows the layout of most pads (and of any
// other that SDL_GAMECONTROLLERCONFIG describes). They are read from the Qt side only: each
// time the game processes events or takes a button snapshot, and by a slow timer of the
// application while the game does neither (a dialog's own loop); SDL opens no window and runs
// no loop of its own, and an idle game is woken no more often with a pad than without.
//
// In the game's windows a pad presses the codes of the game's own buttons, folded into the
// keyboard's state (qt_keys.cpp), so the game cannot tell which device pressed. In a dialog,
// a message box or a menu it moves the focus, presses the focused button and closes, as keys
// would; in the help window it turns the pages, goes from link to link and closes it.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTextBrowser>
#include <QTimer>
#include <SDL.h>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "platform/qt/qt_internal.h"

namespace platform::qt {
namespace {

// What a pad can do, whichever button does it. The first eight are the game's buttons in the
// order of its bindings.
enum Action {
  kLeft, kUp, kRight, kDown, kConfirm, kCancel, kAccel, kNext,
  kStepBack,    // F3, a trigger with the accelerate shoulder held
  kLoad,        // F4, the other trigger with the accelerate shoulder held
  kWholeMap,    // F5, Back
  kThreatView,  // F9, the north face button
  kMapMenu,     // the keyboard's menu key, Start
  kActionCount
};
using Actions = std::array<bool, kActionCount>;

constexpr int kStickPress = 16000;    // of 32767: a stick pushed about half way
constexpr int kStickRelease = 12000;  // a little less lets it go, so it does not flicker
constexpr int kTriggerPress = 16000;
constexpr int kDialogPollMs = 30;  // a dialog, message box or menu runs its own loop
constexpr int kIdlePollMs = 250;   // otherwise the game's loop reads the pads; this only finds
                                   // one plugged in while the game waits for nothing else
constexpr int kVkMenu = 93, kVkF3 = 114, kVkF4 = 115, kVkF5 = 116, kVkF9 = 120;

struct Pad {
  SDL_JoystickID id = -1;
  SDL_GameController* controller = nullptr;
  bool button[SDL_CONTROLLER_BUTTON_MAX] = {};
  int axis[SDL_CONTROLLER_AXIS_MAX] = {};
  bool stick[4] = {};  // the left stick past its dead zone: Left, Up, Right, Down
};

// Where the pad's presses go.
enum class Target { None, Game, Modal, Popup, Help };

bool gStarted = false;
bool gPolling = false;  // a handler reached from a poll must not poll again
std::vector<Pad> gPads;
uint8_t gButtonCodes[8] = {};
Actions gHeld = {};
int gHeldCode[kActionCount] = {};  // the code an action holds in the game's windows, 0 none
QTimer* gTimer = nullptr;
QMenu* gPadMenu = nullptr;
QAction* gSwapAction = nullptr;

// The left stick: a direction counts past the dead zone, and only while the stick leans that
// way at least as much as half the other axis, so a slightly crooked push is one direction.
void UpdateStick(Pad& p) {
  const int x = p.axis[SDL_CONTROLLER_AXIS_LEFTX], y = p.axis[SDL_CONTROLLER_AXIS_LEFTY];
  const int along[4] = {-x, -y, x, y};
  const int across[4] = {std::abs(y), std::abs(x), std::abs(y), std::abs(x)};
  for (int d = 0; d < 4; ++d)
    p.stick[d] = along[d] > (p.stick[d] ? kStickRelease : kStickPress) && 2 * along[d] >= across[d];
}

Actions PadActions(const Pad& p, bool swap) {
  Actions a = {};
  const auto held = [&p](SDL_GameControllerButton b) { return p.button[b]; };
  a[kLeft] = held(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || p.stick[0];
  a[kUp] = held(SDL_CONTROLLER_BUTTON_DPAD_UP) || p.stick[1];
  a[kRight] = held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || p.stick[2];
  a[kDown] = held(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || p.stick[3];
  const bool south = held(SDL_CONTROLLER_BUTTON_A), east = held(SDL_CONTROLLER_BUTTON_B);
  a[kConfirm] = swap ? east : south;
  a[kCancel] = swap ? south : east;
  a[kNext] = held(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  a[kAccel] = held(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  // Stepping back and loading throw away play: a trigger alone never does it.
  a[kStepBack] = a[kAccel] && p.axis[SDL_CONTROLLER_AXIS_TRIGGERLEFT] > kTriggerPress;
  a[kLoad] = a[kAccel] && p.axis[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] > kTriggerPress;
  a[kWholeMap] = held(SDL_CONTROLLER_BUTTON_BACK);
  a[kThreatView] = held(SDL_CONTROLLER_BUTTON_Y);
  a[kMapMenu] = held(SDL_CONTROLLER_BUTTON_START);
  return a;
}

Target CurrentTarget(Ctl& window) {
  window = Ctl::Count;
  if (QApplication::activePopupWidget()) return Target::Popup;
  if (QApplication::activeModalWidget()) return Target::Modal;
  if (ActiveHelp()) return Target::Help;
  const QWidget* active = QApplication::activeWindow();
  window = active ? GameWindowOf(active) : Ctl::Count;
  return window == Ctl::Count ? Target::None : Target::Game;
}

// The code an action presses in a game window: the game's own buttons, and in the main window
// also its map commands. The title window has no map, and there F3 and F4 would continue a
// saved game.
int CodeFor(Action a, Ctl window) {
  if (window == Ctl::TitleWindow) return a <= kNext ? gButtonCodes[a] : 0;
  switch (a) {
    case kStepBack: return kVkF3;
    case kLoad: return kVkF4;
    case kWholeMap: return kVkF5;
    case kThreatView: return kVkF9;
    case kMapMenu: return kVkMenu;
    default: return gButtonCodes[a];
  }
}

void PostKey(QWidget* to, int key) {
  QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
  QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

// The dialog's own focus: the control that has it, or that gets it once the dialog is active.
// A dialog just shown is made active by the window system a moment later, and until then the
// application's focus is still the game window's; a press in that moment counts from here too.
QWidget* DialogFocus(QWidget* dialog) {
  QWidget* f = dialog->focusWidget();
  return f && f->window() == dialog ? f : nullptr;
}

// The next (or previous) control of the dialog that takes the focus by Tab.
void MoveFocus(QWidget* dialog, bool forward) {
  QWidget* start = DialogFocus(dialog);
  if (!start) start = dialog;
  QWidget* w = start;
  do {
    w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    if (w->window() == dialog && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  } while (w != start);
}

// Confirm in a dialog presses the focused button, or the dialog's default button when the
// focus is on something else (a key box, which a pad cannot fill).
void PressInDialog(QWidget* dialog) {
  if (auto* b = qobject_cast<QAbstractButton*>(DialogFocus(dialog))) {
    if (b->isEnabled()) b->animateClick();  // later, from the event loop, like a click
    return;
  }
  for (QPushButton* p : dialog->findChildren<QPushButton*>())
    if (p->isDefault() && p->isVisible() && p->isEnabled()) {
      p->animateClick();
      return;
    }
  PostKey(dialog, Qt::Key_Return);  // a message box presses its own default
}

void ActInDialog(Action a, QWidget* dialog) {
  // Left and right move a level's slider; up and down go on to the next control.
  auto* slider = qobject_cast<QSlider*>(DialogFocus(dialog));
  if (slider && (a == kLeft || a == kRight))
    slider->triggerAction(a == kRight ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
  else if (a <= kDown) MoveFocus(dialog, a == kRight || a == kDown);
  else if (a == kConfirm) PressInDialog(dialog);
  else if (a == kCancel) PostKey(dialog, Qt::Key_Escape);
}

void ActInPopup(Action a, QWidget* popup) {
  static constexpr int kKeys[4] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};
  if (a <= kDown) PostKey(popup, kKeys[a]);
  else if (a == kConfirm) PostKey(popup, Qt::Key_Return);
  else if (a == kCancel) PostKey(popup, Qt::Key_Escape);
}

// Folds what all pads hold into presses and releases. Several pads holding one action press
// it once; nothing is held while no window of the game is active, so a pad pulled out or the
// game put in the background leaves no button down.
void Update() {
  Ctl window = Ctl::Count;
  const Target target = CurrentTarget(window);
  Actions now = {};
  if (target != Target::None)
    for (const Pad& p : gPads) {
      const Actions a = PadActions(p, Settings().padSwapButtons);
      for (int i = 0; i < kActionCount; ++i) now[i] = now[i] || a[i];
    }
  for (int i = 0; i < kActionCount; ++i) {
    if (now[i] == gHeld[i]) continue;
    gHeld[i] = now[i];
    const Action a = Action(i);
    if (!now[i]) {
      // The release goes where the press went, even if a dialog opened meanwhile.
      if (gHeldCode[i] != 0) PadRelease(gHeldCode[i]);
      gHeldCode[i] = 0;
    } else if (target == Target::Game) {
      gHeldCode[i] = CodeFor(a, window);
      if (gHeldCode[i] != 0) PadHold(gHeldCode[i], window);
    } else if (target == Target::Modal) {
      ActInDialog(a, QApplication::activeModalWidget());
    } else if (target == Target::Popup) {
      ActInPopup(a, QApplication::activePopupWidget());
    } else if (target == Target::Help && a <= kCancel) {
      ActInHelp(a);
    }
  }
}

void UpdateMenu() {
  if (!gPadMenu) return;
  gPadMenu->menuAction()->setVisible(!gPads.empty());
  gSwapAction->setChecked(Settings().padSwapButtons);
}

Pad* FindPad(SDL_JoystickID id) {
  for (Pad& p : gPads)
    if (p.id == id) return &p;
  return nullptr;
}

void OpenPad(int deviceIndex) {
  if (FindPad(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;  // already open
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) return;
  Pad p;
  p.controller = c;
  p.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  // What is already held counts, though no event will say so.
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    p.button[b] = SDL_GameControllerGetButton(c, SDL_GameControllerButton(b)) != 0;
  for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) p.axis[a] = SDL_GameControllerGetAxis(c, SDL_GameControllerAxis(a));
  UpdateStick(p);
  gPads.push_back(p);
  UpdateMenu();
}

void ClosePad(SDL_JoystickID id) {
  const auto it = std::find_if(gPads.begin(), gPads.end(), [id](const Pad& p) { return p.id == id; });
  if (it == gPads.end()) return;
  SDL_GameControllerClose(it->controller);
  gPads.erase(it);
  UpdateMenu();
}

void Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: OpenPad(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: ClosePad(e.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (Pad* p = FindPad(e.cbutton.which); p && e.cbutton.button < SDL_CONTROLLER_BUTTON_MAX)
        p->button[e.cbutton.button] = e.cbutton.state == SDL_PRESSED;
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (Pad* p = FindPad(e.caxis.which); p && e.caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
        p->axis[e.caxis.axis] = e.caxis.value;
        UpdateStick(*p);
      }
      break;
    default: break;
  }
}

void BuildPadMenu() {
  QMainWindow* main = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<QMainWindow*>(w)) main = m;
  if (!main) return;
  gPadMenu = main->menuBar()->addMenu(QString());
  CaptionAction(gPadMenu->menuAction(), "パッド(&P)");
  gSwapAction = gPadMenu->addAction(QString());
  CaptionAction(gSwapAction, "決定と取消を入れ替える");
  gSwapAction->setCheckable(true);
  QObject::connect(gSwapAction, &QAction::toggled, gSwapAction, [](bool on) {
    if (on == Settings().padSwapButtons) return;
    PlayerSettings s = Settings();
    s.padSwapButtons = on;
    SetSettings(s);
  });
  UpdateMenu();
}

}  // namespace

int GameButtonOf(int vk) {
  for (int i = 0; i < 8; ++i)
    if (vk != 0 && gButtonCodes[i] == vk) return i;
  return -1;
}

void InstallGamepads() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;  // no pads, the keys still work
  gStarted = true;
  gTimer = new QTimer(qApp);
  gTimer->setInterval(kIdlePollMs);
  QObject::connect(gTimer, &QTimer::timeout, gTimer, [] {
    PollGamepads();
    const bool ownLoop = QApplication::activeModalWidget() || QApplication::activePopupWidget();
    gTimer->setInterval(ownLoop ? kDialogPollMs : kIdlePollMs);
  });
  gTimer->start();
  BuildPadMenu();
  PollGamepads();  // the pads already plugged in
}

void PollGamepads() {
  if (!gStarted || gPolling) return;
  gPolling = true;
  SDL_PumpEvents();
  SDL_Event events[32];
  int n = 0;
  while ((n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION,
                             SDL_CONTROLLERSENSORUPDATE)) > 0)
    for (int i = 0; i < n; ++i) {
      Handle(events[i]);
      Update();  // after each event, so a press and release read in one poll both count
    }
  SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);  // the same, as raw joysticks
  Update();  // the focus may have moved to another window
  gPolling = false;
}

}  // namespace platform::qt

namespace platform {

void SetButtonCodes(const uint8_t codes[8]) { std::copy(codes, codes + 8, qt::gButtonCodes); }

}  // namespace platform
