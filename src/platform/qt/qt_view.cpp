// The view: the scale of the game's windows and full screen. The player chooses in the view
// menu (the choice is kept in the settings file and ticked there) or for one run on the command
// line. Scales count device pixels per game pixel, so on a desktop that already doubles every
// window (device pixel ratio 2) "2倍" is the game's 2x once, not 4x, and stays sharp.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <cmath>
#include <iterator>

#include "platform/qt/qt_internal.h"
#include "platform/qt/qt_present.h"

namespace platform::qt {
namespace {

// The scales offered, by the settings' percent (0: the largest at which the window fits).
struct ScaleEntry {
  int percent;
  const char* caption;
};
constexpr ScaleEntry kScales[] = {
    {0, "画面に合わせる"}, {100, "1倍"}, {150, "1.5倍"}, {200, "2倍"}, {300, "3倍"},
};
constexpr int kFitPercents[] = {300, 200, 150, 100};  // tried largest first

QAction* gScaleAction[std::size(kScales)] = {};
QAction* gFullScreenAction = nullptr;
QMainWindow* gMainWindow = nullptr;
QMenuBar* gMenuBar = nullptr;
QFont gMenuFont;        // the menus' font at 1x
int gMenuBarHeight = 0;  // the menu bar's height at 1x, logical pixels

// The view of this run: the settings, where the command line does not say otherwise.
struct View {
  int percent = 0;
  bool fullScreen = false;
};
View gView;
bool gViewRead = false;

View& CurrentView() {
  if (!gViewRead) {
    gViewRead = true;
    gView = {Settings().scalePercent, Settings().fullScreen};
    if (StartOptions().scalePercent) gView.percent = StartOptions().scalePercent;
    if (StartOptions().fullScreen) gView.fullScreen = true;
  }
  return gView;
}

void TickChoice() {
  const View& v = CurrentView();
  for (size_t i = 0; i < std::size(kScales); ++i)
    if (gScaleAction[i]) gScaleAction[i]->setChecked(kScales[i].percent == v.percent);
  if (gFullScreenAction) gFullScreenAction->setChecked(v.fullScreen);
}

void ChooseScale(int percent) {
  CurrentView().percent = percent;
  PlayerSettings s = Settings();
  s.scalePercent = percent;
  SetSettings(s);  // a settings file that cannot be written still leaves the choice for this run
  TickChoice();
  RefitWindows();
}

void ToggleFullScreen() {
  CurrentView().fullScreen = !CurrentView().fullScreen;
  PlayerSettings s = Settings();
  s.fullScreen = CurrentView().fullScreen;
  SetSettings(s);
  TickChoice();
  RefitWindows();
}

QSize Scaled(QSize s, double f) { return QSize(int(std::lround(s.width() * f)), int(std::lround(s.height() * f))); }

// The menus at a scale: their font grows with the picture (in logical pixels, which the
// desktop's own ratio turns into device pixels).
void ScaleMenus(double logicalFactor) {
  if (!gMenuBar) return;
  QFont f = gMenuFont;
  if (f.pixelSize() > 0) f.setPixelSize(int(std::lround(f.pixelSize() * logicalFactor)));
  else f.setPointSizeF(f.pointSizeF() * logicalFactor);
  gMenuBar->setFont(f);
  for (QMenu* m : gMenuBar->findChildren<QMenu*>()) m->setFont(f);
}

// The factor for a window whose stage is `stage` game pixels with `extra` logical pixels of
// menu bar per unit of scale above it, on a screen area of `area` device pixels.
double FitFactor(QSize stage, int extraDevice, QSize area) {
  return std::min(double(area.width()) / stage.width(), double(area.height()) / (stage.height() + extraDevice));
}

}  // namespace

void AddViewEntries(QMenu* menu) {
  for (size_t i = 0; i < std::size(kScales); ++i) {
    QAction* a = menu->addAction(QString::fromUtf8(kScales[i].caption));
    a->setCheckable(true);
    const int percent = kScales[i].percent;
    QObject::connect(a, &QAction::triggered, a, [percent] { ChooseScale(percent); });
    gScaleAction[i] = a;
  }
  menu->addSeparator();
  gFullScreenAction = menu->addAction(QStringLiteral("全画面表示"));
  gFullScreenAction->setCheckable(true);
  gFullScreenAction->setShortcut(QKeySequence(Qt::Key_F11));
  // F11 also in the title window, which has no menu bar.
  gFullScreenAction->setShortcutContext(Qt::ApplicationShortcut);
  QObject::connect(gFullScreenAction, &QAction::triggered, gFullScreenAction, [] { ToggleFullScreen(); });
  menu->addSeparator();
  TickChoice();
}

bool FullScreenView() { return CurrentView().fullScreen; }

bool FitToView(QWidget* window) {
  Presenter* picture = WindowPicture(window);
  if (!picture) return false;
  auto* main = qobject_cast<QMainWindow*>(window);
  if (!gMenuBar)
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<QMainWindow*>(w)) {
        gMainWindow = m;
        gMenuBar = m->menuBar();
        gMenuFont = gMenuBar->font();
        gMenuBarHeight = gMenuBar->sizeHint().height();
      }
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  const double dpr = window->devicePixelRatioF();
  const QSize stage = picture->Stage()->size();
  const View& v = CurrentView();
  double f = 1.0;
  if (v.fullScreen) {
    // The largest whole factor while it fills most of the screen's height, otherwise sharp
    // scaling to the height.
    const int menuDevice = main ? int(std::lround(gMenuBarHeight * dpr)) : 0;  // at 1x
    const QSize area = Scaled(screen->geometry().size(), dpr);
    const double fit = std::max(1.0, FitFactor(stage, menuDevice, area));
    const double whole = std::floor(fit);
    f = whole * (stage.height() + menuDevice) >= 0.75 * area.height() ? whole : fit;
  } else if (v.percent > 0) {
    f = v.percent / 100.0;
  } else if (Presenter* mainPicture = WindowPicture(gMainWindow)) {
    // The largest listed scale at which the main window, frame included, fits the desktop;
    // the title window takes the same, so the two match.
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    const QSize area = Scaled(screen->availableGeometry().size() - frame, dpr);
    const int menuDevice = int(std::lround(gMenuBarHeight * dpr));
    for (int percent : kFitPercents) {
      f = percent / 100.0;
      if (FitFactor(mainPicture->Stage()->size(), menuDevice, area) >= f) break;
    }
  }
  picture->SetPicture(Scaled(stage, f), v.fullScreen);
  if (main) ScaleMenus(f / dpr);
  window->setMinimumSize(0, 0);
  window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  picture->setMinimumSize(v.fullScreen ? QSize(0, 0) : picture->LogicalPictureSize());
  if (!v.fullScreen) {
    if (main) main->adjustSize();
    window->setFixedSize(main ? main->sizeHint() : picture->LogicalPictureSize());
  }
  return v.fullScreen;
}

}  // namespace platform::qt
