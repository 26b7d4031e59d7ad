// The application: start-up, the single-instance lock, the event queue the game drains with
// ProcessEvents, the clock, and the end of the program.
#include <QApplication>
#include <QElapsedTimer>
#include <QStyleFactory>
#include <QTimer>
#include <SDL_hints.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <thread>

#include "game/events.h"
#include "game/mainloop.h"
#include "platform/qt/qt_internal.h"
#include "platform/qt/qt_platform.h"

namespace platform::qt {
namespace {

std::deque<Event> gQueue;
QElapsedTimer gClock;
bool gStepped = false;  // a test's clock (UseSteppedClock)
int32_t gSteppedNow = 0;
bool gAnotherInstance = false;

}  // namespace

void PostEvent(const Event& e) {
  if (e.kind == EventKind::MouseDown) NoteMouseDown();
  gQueue.push_back(e);
}

void UseSteppedClock(bool on) {
  if (on && !gStepped) gSteppedNow = int32_t(gClock.elapsed());
  gStepped = on;
}

int Run(int argc, char** argv) {
  std::string out, err;
  if (const std::optional<int> status = ReadCommandLine(argc, argv, out, err)) {
    std::fputs(out.c_str(), stdout);
    std::fputs(err.c_str(), stderr);
    return *status;
  }
  // SDL would catch SIGTERM and SIGINT into its own event queue, which the game never reads,
  // and the game could then not be stopped from outside.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // On X11, also under a Wayland desktop: there the game may place its windows and move the
  // pointer, which Wayland does not allow a program to do.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "xcb");
  // Every option is the game's own, read above: the toolkit gets none of them.
  static int qtArgc = 1;
  QApplication app(qtArgc, argv);
  QApplication::setApplicationName(QStringLiteral("Tarvane"));
  // One look everywhere, so the controls have the same size on every desktop.
  if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(style);
  gClock.start();
  SetGameFolders(ChooseFolders(QCoreApplication::applicationDirPath(), qEnvironmentVariable("XDG_DATA_HOME"),
                               qEnvironmentVariable("HOME")));
  MakePlayerFolder();  // where it cannot be made, the game runs and its saves are refused
  QString lock;
  gAnotherInstance = ProgramPath(kLockFile, lock) && !TakeInstanceLock(lock);
  if (!gAnotherInstance) RemoveStaleTemporaryFiles();
  LoadSettings();
  SetSettingsFailureNotice([](const std::string& text) { platform::MessageBox(Translate(text.c_str())); });
  UseLanguage(StartLanguage(StartOptions().language, Settings().language, DesktopLanguage()));
  LoadFonts();
  Main();  // describes the windows and starts; ends at once for a second copy, otherwise the
           // game ends through EndProgram
  return 0;
}

}  // namespace platform::qt

namespace platform {

void ProcessEvents() {
  qt::PollGamepads();  // what the pads did reaches the game with the other events
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::sendPostedEvents();
  // A handler may wait and so process events itself; every event leaves the queue before it
  // is handled, so each is delivered exactly once and in order.
  while (!qt::gQueue.empty()) {
    const Event e = qt::gQueue.front();
    qt::gQueue.pop_front();
    DispatchEvent(e);
  }
}

int32_t NowMs() { return qt::gStepped ? qt::gSteppedNow : int32_t(qt::gClock.elapsed()); }

void SleepMs(int32_t ms) {
  if (ms <= 0) return;
  if (qt::gStepped) qt::gSteppedNow = int32_t(uint32_t(qt::gSteppedNow) + uint32_t(ms));
  else std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void WaitForEvents(int32_t ms) {
  if (ms <= 0) return;
  if (qt::gStepped) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    SleepMs(ms);
    return;
  }
  // A timer of its own ends the wait when no event comes sooner; Qt sleeps in between.
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  wake.start(ms);
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool AnotherInstanceRunning() { return qt::gAnotherInstance; }

[[noreturn]] void EndProgram() {
  MusicClose();
  std::exit(0);
}

}  // namespace platform
