// The help document in a window of the game's own: a QTextBrowser reads Help.html and follows
// the links inside it, so the help works on a machine with no web browser. Links that leave
// the document (web pages) go to the desktop's browser where there is one.
#include <QApplication>
#include <QTextBrowser>
#include <QUrl>

#include "platform/qt/qt_internal.h"

namespace platform {
namespace {

QTextBrowser* gHelp = nullptr;  // made at the first use, then shown again

}  // namespace

namespace qt {

QTextBrowser* ActiveHelp() {
  return gHelp && gHelp->isVisible() && QApplication::activeWindow() == gHelp ? gHelp : nullptr;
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
    gHelp->resize(640, 560);
    QObject::connect(gHelp, &QTextBrowser::sourceChanged, gHelp,
                     [] { gHelp->setWindowTitle(gHelp->documentTitle()); });
  }
  gHelp->setSource(QUrl::fromLocalFile(path));
  gHelp->setWindowTitle(gHelp->documentTitle());
  gHelp->show();
  gHelp->raise();
  gHelp->activateWindow();
}

}  // namespace platform
