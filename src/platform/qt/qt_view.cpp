// The view: the scale of the game's windows and full screen. The player chooses in the view
// menu (the choice is kept in the settings file and ticked there) or for one run on the command
// line; so is the language ("言語 / Language", each named in its own language). Scales count
// device pixels per game pixel, so on a desktop that already doubles every
// window (device pixel ratio 2) "2倍" is the game's 2x once, not 4x, and stays sharp.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/qt/qt_internal.h"
#include "platform/qt/qt_present.h"

namespace platform::qt {
namespace {

// The platform's own menu entries keep their Japanese caption as the message id, so that a
// switch of language captions them again at once.
std::vector<std::pair<QPointer<QAction>, std::string>> gCaptioned;
QAction* gLanguageAction[2] = {};

void TickLanguage() {
  const bool english = CurrentLanguage() == Language::English;
  if (gLanguageAction[0]) gLanguageAction[0]->setChecked(!english);
  if (gLanguageAction[1]) gLanguageAction[1]->setChecked(english);
}


// The scales offered, by the settings' percent (0: the largest at which the window fits).
struct ScaleEntry {
  int percent;
  const char* caption;
};
constexpr ScaleEntry kScales[] = {
    {0, N_("画面に合わせる")}, {100, N_("1倍")}, {150, N_("1.5倍")}, {200, N_("2倍")}, {300, N_("3倍")},
};
constexpr int kFitPercents[] = {300, 200, 150, 100};  // tried largest first

QAction* gScaleAction[std::size(kScales)] = {};
QAction* gFullScreenAction = nullptr;
QMainWindow* gMainWindow = nullptr;
QMenuBar* gMenuBar = nullptr;
QFont gMenuFont;        // the menus' font at 1x
int gMenuBarHeight = 0;  // the menu bar's height at 1x, logical pixels
QHash<QMenu*, int> gMenuWidth;  // each menu's width at 1x, logical pixels

// The view of this run: the settings, where the command line does not say otherwise.
struct View {
  int percent = 0;
  bool fullScreen = false;
  bool percentGiven = false;  // by the command line, for this run: kept even where it does not fit
};
View gView;
bool gViewRead = false;

View& CurrentView() {
  if (!gViewRead) {
    gViewRead = true;
    gView = {Settings().scalePercent, Settings().fullScreen};
    if (StartOptions().scalePercent) gView = {StartOptions().scalePercent, gView.fullScreen, true};
    if (StartOptions().fullScreen) gView.fullScreen = true;
  }
  return gView;
}

QSize Scaled(QSize s, double f) {
  return QSize(int(std::lround(s.width() * f)), int(std::lround(s.height() * f)));
}

// The largest factor at which a stage of game pixels, with a menu bar of `extraDevice` device
// pixels at 1x above it (growing with the scale), fits an area of device pixels.
double FitFactor(QSize stage, int extraDevice, QSize area) {
  return std::min(double(area.width()) / stage.width(), double(area.height()) / (stage.height() + extraDevice));
}

// Whether the main window at a scale, with the frame `window` has, fits the available area of
// its screen (true before there is a main window to measure).
bool Fits(QWidget* window, int percent) {
  Presenter* mainPicture = WindowPicture(gMainWindow);
  if (!mainPicture) return true;
  const double dpr = window->devicePixelRatioF();
  const QSize frame = window->frameGeometry().size() - window->geometry().size();
  const QSize area = Scaled(ScreenOf(window)->availableGeometry().size() - frame, dpr);
  const int menuDevice = int(std::lround(gMenuBarHeight * dpr));
  return FitFactor(mainPicture->Stage()->size(), menuDevice, area) >= percent / 100.0;
}

// The scale the windows take: the player's, where it fits the screen (a remembered one may not,
// on a smaller screen or another monitor), otherwise the largest listed one that fits.
int PercentInEffect(QWidget* window) {
  const View& v = CurrentView();
  if (v.percent > 0 && (v.percentGiven || Fits(window, v.percent))) return v.percent;
  for (int percent : kFitPercents)
    if (Fits(window, percent)) return percent;
  return 100;
}

// Ticks the choice that is in effect (画面に合わせる for a remembered scale that does not fit)
// and greys out the scales at which the main window would not fit its screen.
void TickChoice() {
  const View& v = CurrentView();
  int ticked = v.percent;
  if (gMainWindow && ticked > 0 && PercentInEffect(gMainWindow) != ticked) ticked = 0;
  for (size_t i = 0; i < std::size(kScales); ++i) {
    if (!gScaleAction[i]) continue;
    gScaleAction[i]->setChecked(kScales[i].percent == ticked);
    gScaleAction[i]->setEnabled(kScales[i].percent <= 100 || !gMainWindow || Fits(gMainWindow, kScales[i].percent));
  }
  if (gFullScreenAction) gFullScreenAction->setChecked(v.fullScreen);
}

void ChooseScale(int percent) {
  CurrentView() = {percent, CurrentView().fullScreen, false};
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

// The menus at a scale: their font grows with the picture (in logical pixels, which the
// desktop's own ratio turns into device pixels), and so does their width. Qt widens a menu for
// its text alone, while its style draws the tick boxes larger with the font: at 3x the longest
// entry would be cut.
void ScaleMenus(double logicalFactor) {
  if (!gMenuBar) return;
  const QFont f = ScaledFont(gMenuFont, logicalFactor);
  gMenuBar->setFont(f);
  for (QMenu* m : gMenuBar->findChildren<QMenu*>()) {
    if (!gMenuWidth.contains(m)) gMenuWidth.insert(m, m->sizeHint().width());
    m->setFont(f);
    m->setMinimumWidth(int(std::ceil(gMenuWidth.value(m) * logicalFactor)));
  }
}

}  // namespace

void CaptionAction(QAction* action, const std::string& japanese) {
  action->setText(QString::fromUtf8(Translate(japanese.c_str())));
  gCaptioned.emplace_back(action, japanese);
}

void ChooseLanguage(Language l) {
  UseLanguage(l);
  PlayerSettings s = Settings();
  s.language = l == Language::English ? 2 : 1;
  SetSettings(s);  // a settings file that cannot be written still leaves the choice for this run
  for (auto& [action, japanese] : gCaptioned)
    if (action) action->setText(QString::fromUtf8(Translate(japanese.c_str())));
  TickLanguage();
}

void AddLanguageEntries(QMenu* menu) {
  QMenu* languages = menu->addMenu(QStringLiteral("言語 / Language"));
  auto* group = new QActionGroup(languages);
  const std::pair<const char*, Language> choices[2] = {{"日本語", Language::Japanese}, {"English", Language::English}};
  for (int i = 0; i < 2; ++i) {
    QAction* a = languages->addAction(QString::fromUtf8(choices[i].first));
    a->setCheckable(true);
    group->addAction(a);
    const Language l = choices[i].second;
    QObject::connect(a, &QAction::triggered, a, [l] { ChooseLanguage(l); });
    gLanguageAction[i] = a;
  }
  TickLanguage();
}

void AddViewEntries(QMenu* menu) {
  for (size_t i = 0; i < std::size(kScales); ++i) {
    QAction* a = menu->addAction(QString());
    CaptionAction(a, kScales[i].caption);
    a->setCheckable(true);
    const int percent = kScales[i].percent;
    QObject::connect(a, &QAction::triggered, a, [percent] { ChooseScale(percent); });
    gScaleAction[i] = a;
  }
  menu->addSeparator();
  gFullScreenAction = menu->addAction(QString());
  CaptionAction(gFullScreenAction, "全画面表示");
  gFullScreenAction->setCheckable(true);
  gFullScreenAction->setShortcut(QKeySequence(Qt::Key_F11));
  // F11 also in the title window, which has no menu bar.
  gFullScreenAction->setShortcutContext(Qt::ApplicationShortcut);
  QObject::connect(gFullScreenAction, &QAction::triggered, gFullScreenAction, [] { ToggleFullScreen(); });
  AddLanguageEntries(menu);
  menu->addSeparator();
  // The window may have gone to another screen since: the scales that fit are those of its own.
  QObject::connect(menu, &QMenu::aboutToShow, menu, [] { TickChoice(); });
  TickChoice();
}

bool FullScreenView() { return CurrentView().fullScreen; }

QScreen* ScreenOf(QWidget* window) {
  if (window && window->isVisible() && window->screen()) return window->screen();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != window && WindowPicture(w) && w->isVisible() && w->screen()) return w->screen();
  return window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

QPoint CentredPlace(QWidget* window) {
  const QRect screen = ScreenOf(window)->availableGeometry();
  const QSize size = window->frameGeometry().size();
  // A window larger than the screen keeps its top-left corner on it: the title bar and the
  // menu bar below it stay in reach.
  return {screen.x() + std::max(0, (screen.width() - size.width()) / 2),
          screen.y() + std::max(0, (screen.height() - size.height()) / 2)};
}

QFont ScaledFont(const QFont& font, double factor) {
  QFont f = font;
  if (f.pixelSize() > 0) f.setPixelSize(std::max(1, int(std::lround(f.pixelSize() * factor))));
  else f.setPointSizeF(f.pointSizeF() * factor);
  return f;
}

double DialogScale() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    Presenter* p = WindowPicture(w);
    if (p && w->isVisible() && qobject_cast<QMainWindow*>(w)) return p->Factor() / w->devicePixelRatioF();
  }
  for (QWidget* w : QApplication::topLevelWidgets())
    if (Presenter* p = WindowPicture(w); p && w->isVisible()) return p->Factor() / w->devicePixelRatioF();
  return 1.0;
}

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
  QScreen* screen = ScreenOf(window);
  if (!window->isVisible()) window->setScreen(screen);  // where the other game window is
  const double dpr = window->devicePixelRatioF();
  const QSize stage = picture->Stage()->size();
  const View& v = CurrentView();
  int num = 1, den = 1;  // device pixels per game pixel
  if (v.fullScreen) {
    // The largest whole factor while it fills most of the screen, otherwise sharp scaling to
    // the screen's height (or width, on a narrow screen). The menu bar stays above the picture,
    // grown like it; its height is measured at about the final size.
    const QSize area = Scaled(screen->geometry().size(), dpr);
    int menuDevice = main ? int(std::lround(gMenuBarHeight * dpr)) : 0;
    if (main) {
      ScaleMenus(FitFactor(stage, menuDevice, area) / dpr);
      menuDevice = int(std::lround(gMenuBar->sizeHint().height() * dpr));
    }
    const int height = area.height() - menuDevice;
    const bool narrow = int64_t(area.width()) * stage.height() < int64_t(height) * stage.width();
    num = narrow ? area.width() : height;
    den = narrow ? stage.width() : stage.height();
    const int whole = num / den;
    if (whole >= 1 && whole * (narrow ? stage.width() : stage.height()) >= 0.75 * num) {
      num = whole;
      den = 1;
    }
    if (num < den) num = den = 1;  // a screen smaller than the game: 1x, cut off
  } else {
    // The title window takes the main window's scale, so the two match.
    num = PercentInEffect(window);
    den = 100;
  }
  picture->SetScale(num, den, v.fullScreen);
  if (main) ScaleMenus(double(num) / den / dpr);
  window->setMinimumSize(0, 0);
  window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  picture->setMinimumSize(v.fullScreen ? QSize(0, 0) : picture->LogicalPictureSize());
  if (v.fullScreen) {
    window->setGeometry(screen->geometry());  // also where no window manager does it
  } else {
    if (main) main->adjustSize();
    window->setFixedSize(main ? main->sizeHint() : picture->LogicalPictureSize());
  }
  if (main) TickChoice();
  return v.fullScreen;
}

}  // namespace platform::qt
