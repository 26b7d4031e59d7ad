// The help document in a window of the game's own: a QTextBrowser reads Help.html and follows
// the links inside it, so the help works on a machine with no web browser. Links that leave
// the document (web pages) go to the desktop's browser where there is one. The game's buttons
// work in it as on the pad (a page up or down, the previous or next link, follow it, close),
// Escape closes it too, and its text grows with the player's scale as the game's own does.
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>

#include "platform/qt/qt_internal.h"

namespace platform {
namespace {

QTextBrowser* gHelp = nullptr;  // made at the first use, then shown again
QFont gHelpFont;                // its font at 1x

// The game window that is shown, the main one before the title.
QWidget* ShownGameWindow() {
  QWidget* title = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    if (qt::GameWindowOf(w) == Ctl::MainWindow) return w;
    if (qt::GameWindowOf(w) == Ctl::TitleWindow) title = w;
  }
  return title;
}

void PostHelpKey(QWidget* to, int key) {
  QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
  QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

// The text at the player's scale; the window keeps the share of the screen it had.
void FitHelpToScale() {
  const double scale = qt::DialogScale();
  const QFont f = qt::ScaledFont(gHelpFont, scale);
  if (gHelp->document()->defaultFont() == f) return;
  gHelp->document()->setDefaultFont(f);
  gHelp->setFont(f);
}

// The keyboard in the help window: Escape and the game's buttons (the arrow keys as the game's
// directions, whatever keys those are bound to) act as the pad's buttons do; every other key
// (Page Up, Tab, Enter...) does what it does in any document.
class HelpKeys : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* ev) override {
    if (ev->type() == QEvent::WindowActivate) FitHelpToScale();  // the scale may have changed
    if (ev->type() != QEvent::KeyPress) return false;
    const auto* ke = static_cast<const QKeyEvent*>(ev);
    if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    int button = -1;
    switch (ke->key()) {
      case Qt::Key_Escape: button = 5; break;
      case Qt::Key_Left: button = 0; break;
      case Qt::Key_Up: button = 1; break;
      case Qt::Key_Right: button = 2; break;
      case Qt::Key_Down: button = 3; break;
      default:
        if (ke->spontaneous())  // not a key the pad posted itself
          button = qt::GameButtonOf(qt::VirtualKeyCode(ke->key(), ke->modifiers() & Qt::KeypadModifier,
                                                       ke->nativeScanCode()));
    }
    if (button < 0 || button > 5 || (button == 4 && ke->key() == Qt::Key_Return)) return false;
    qt::ActInHelp(button);
    return true;
  }
};

}  // namespace

namespace qt {

QTextBrowser* ActiveHelp() {
  return gHelp && gHelp->isVisible() && QApplication::activeWindow() == gHelp ? gHelp : nullptr;
}

void ActInHelp(int button) {
  if (!gHelp) return;
  switch (button) {
    case 0:
    case 2: PostHelpKey(gHelp, button == 0 ? Qt::Key_Backtab : Qt::Key_Tab); break;
    case 1:
    case 3:
      gHelp->verticalScrollBar()->triggerAction(button == 1 ? QAbstractSlider::SliderPageStepSub
                                                            : QAbstractSlider::SliderPageStepAdd);
      break;
    case 4: PostHelpKey(gHelp, Qt::Key_Return); break;
    case 5:
      gHelp->close();
      if (QWidget* game = ShownGameWindow()) game->activateWindow();
      break;
    default: break;
  }
}

}  // namespace qt

void ShowDocument(const std::string& name) {
  QString path;
  if (!qt::ProgramPath(name, path)) return;
  if (!gHelp) {
    // A window of its own beside the game's, not modal: the game goes on while it is read.
    gHelp = new QTextBrowser();
    gHelp->setAttribute(Qt::WA_QuitOnClose, false);
    gHelp->setOpenExternalLinks(true);
    gHelpFont = gHelp->document()->defaultFont();
    gHelp->installEventFilter(new HelpKeys(gHelp));
    QObject::connect(gHelp, &QTextBrowser::sourceChanged, gHelp,
                     [] { gHelp->setWindowTitle(gHelp->documentTitle()); });
    FitHelpToScale();
    const double scale = qt::DialogScale();
    gHelp->resize(int(640 * scale), int(560 * scale));
  }
  FitHelpToScale();
  gHelp->setSource(QUrl::fromLocalFile(path));
  gHelp->setWindowTitle(gHelp->documentTitle());
  gHelp->show();
  gHelp->raise();
  gHelp->activateWindow();
}

}  // namespace platform
