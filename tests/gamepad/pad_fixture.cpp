#include "gamepad/pad_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>

#include "game/mainloop.h"
#include "core/state.h"
#include "data/gamedata.h"
#include "display/artwork.h"
#include "display/layout.h"
#include "game/reset.h"
#include "platform/platform.h"
#include "platform/qt/qt_internal.h"

namespace {

QMainWindow* MainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<QMainWindow*>(w)) return m;
  return nullptr;
}

int DeviceIndexOf(SDL_JoystickID id) {
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
  return -1;
}

}  // namespace

VirtualPad::VirtualPad() {
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  if (index < 0) ADD_FAILURE() << "no virtual joystick: " << SDL_GetError();
  else joystick_ = SDL_JoystickOpen(index);
  if (!joystick_) return;
  id_ = SDL_JoystickInstanceID(joystick_);
  // A virtual axis rests in the middle of its range, which for a trigger is half pressed.
  Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
  Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
}

void VirtualPad::Button(SDL_GameControllerButton b, bool down) {
  if (joystick_) SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
}

void VirtualPad::Axis(SDL_GameControllerAxis a, int value) {
  // Triggers go from 0 (released) to 32767 as the pad reports them; the raw axis spans the
  // whole range.
  const bool trigger = a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  if (trigger) value = value * 2 - 32768;
  if (joystick_) SDL_JoystickSetVirtualAxis(joystick_, a, int16_t(std::clamp(value, -32768, 32767)));
}

void VirtualPad::Unplug() {
  if (!joystick_) return;
  SDL_JoystickClose(joystick_);
  SDL_JoystickDetachVirtual(DeviceIndexOf(id_));
  joystick_ = nullptr;
}

void TapPad(VirtualPad& pad, SDL_GameControllerButton b) {
  pad.Button(b, true);
  platform::qt::PollGamepads();
  pad.Button(b, false);
  platform::qt::PollGamepads();
}

void PadSteps::Start() {
  // A dialog is shown at once but made active by the window system a moment later, and a busy
  // machine can stretch that moment past any fixed delay: the presses start once the dialog is
  // active, as a player's would (presses before that have a test of their own).
  auto* opening = new QTimer(&timers);
  opening->setInterval(10);
  QObject::connect(opening, &QTimer::timeout, opening, [this, opening, ticks = 0]() mutable {
    QWidget* dialog = QApplication::activeModalWidget();
    const QWidget* focus = QApplication::focusWidget();
    const bool active = dialog && QApplication::activeWindow() == dialog && focus && focus->window() == dialog;
    if (!active && ++ticks < 1000) return;
    opening->stop();
    if (!active) {
      ADD_FAILURE() << "no dialog became active within 10 s";
      if (dialog) dialog->close();
      return;
    }
    PressFrom(0, 100);
  });
  opening->start();
}

// Each press comes 150 ms after the one before was made: timed from the start, presses that a
// busy machine held up came crowded together, and the last ones late enough to meet the check
// for a dialog still open, timed from the start too, before they had closed it.
void PadSteps::PressFrom(size_t next, int delayMs) {
  QTimer::singleShot(delayMs, &timers, [this, next] {
    if (next < presses.size()) {
      TapPad(pad, presses[next]);
      PressFrom(next + 1, next + 1 < presses.size() ? 150 : 10000);
    } else if (QWidget* w = QApplication::activeModalWidget()) {
      ADD_FAILURE() << "still open";
      w->close();
    }
  });
}

Snapshot TakeSnapshot() {
  platform::ProcessEvents();
  Snapshot s;
  platform::KeyboardSnapshot(s.data());
  return s;
}

std::vector<int> DownCodes(const Snapshot& s) {
  std::vector<int> v;
  for (int i = 0; i < 256; ++i)
    if (s[i] & 0x80) v.push_back(i);
  return v;
}

void SendKey(Qt::Key key, bool down) {
  QKeyEvent e(down ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(MainWindow(), &e);
}

void ActivateMainWindow() {
  QMainWindow* w = MainWindow();
  platform::ShowMainWindow(false);
  w->activateWindow();
  for (int i = 0; i < 50 && QApplication::activeWindow() != w; ++i) {
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
  ASSERT_EQ(QApplication::activeWindow(), w);
}

void UseNewGameButtons() {
  static constexpr uint8_t kKeys[8] = {37, 38, 39, 40, 88, 90, 65, 83};
  std::copy(std::begin(kKeys), std::end(kKeys), KeyBindings);
  platform::SetButtonCodes(KeyBindings);
}

void StartRealPlatform() {
  // The program's folder is a scratch copy of the build's data, so that what a run saves
  // (a new game saves at once) never lands beside the real game.
  static QTemporaryDir folder;
  const QDir content(QStringLiteral(TARVANE_OUT_DIR "/data"));
  QDir(folder.path()).mkpath(QStringLiteral("data"));
  for (const QString& f : content.entryList({QStringLiteral("*.ite"), QStringLiteral("*.uni"), QStringLiteral("*.map")}, QDir::Files))
    QFile::copy(content.filePath(f), folder.path() + QStringLiteral("/data/") + f);
  QFile::copy(QStringLiteral(TARVANE_OUT_DIR "/Help.html"), folder.path() + QStringLiteral("/Help.html"));
  QDir(folder.path()).mkpath(QStringLiteral("locale"));
  QFile::copy(QStringLiteral(TARVANE_OUT_DIR "/locale/en.mo"), folder.path() + QStringLiteral("/locale/en.mo"));
  platform::qt::SetProgramFolder(folder.path());
  platform::qt::LoadSettings();
  platform::qt::LoadFonts();
  platform::CreateWindows(GameWindows());
}

void OpenChapterOne() {
  ResetGameState();
  FillDirectionOffsets();
  MoveStepMs = 30;
  FramePeriod = 100;
  LoadArtwork();
  LayoutMainWindow();
  ASSERT_TRUE(LoadItemTable());
  LoadRoster(0);
  Chapter = 1;
  Turn = 1;
  LoadMap(1);
  OptAutoCursor = 1;
  OptQuickEnemy = 1;  // the enemy phase without its pauses: the turn is the same, only quicker
  UseNewGameButtons();
  OpenMainWindow();
  ActivateMainWindow();
}
