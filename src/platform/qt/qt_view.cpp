// The view menu's own entries: the scale of the game's windows and full screen. The choice is
// the player's: it is kept in the settings file and ticked in the menu.
#include <QAction>
#include <QMenu>
#include <iterator>

#include "platform/qt/qt_internal.h"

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

QAction* gScaleAction[std::size(kScales)] = {};
QAction* gFullScreenAction = nullptr;

void TickChoice() {
  const PlayerSettings& s = Settings();
  for (size_t i = 0; i < std::size(kScales); ++i)
    if (gScaleAction[i]) gScaleAction[i]->setChecked(kScales[i].percent == s.scalePercent);
  if (gFullScreenAction) gFullScreenAction->setChecked(s.fullScreen);
}

void Choose(int percent, bool fullScreen) {
  PlayerSettings s = Settings();
  s.scalePercent = percent;
  s.fullScreen = fullScreen;
  SetSettings(s);  // a settings file that cannot be written still leaves the choice for this run
  TickChoice();
}

}  // namespace

void AddViewEntries(QMenu* menu) {
  for (size_t i = 0; i < std::size(kScales); ++i) {
    QAction* a = menu->addAction(QString::fromUtf8(kScales[i].caption));
    a->setCheckable(true);
    const int percent = kScales[i].percent;
    QObject::connect(a, &QAction::triggered, a, [percent] { Choose(percent, Settings().fullScreen); });
    gScaleAction[i] = a;
  }
  menu->addSeparator();
  gFullScreenAction = menu->addAction(QStringLiteral("全画面表示"));
  gFullScreenAction->setCheckable(true);
  gFullScreenAction->setShortcut(QKeySequence(Qt::Key_F11));
  gFullScreenAction->setShortcutContext(Qt::ApplicationShortcut);
  QObject::connect(gFullScreenAction, &QAction::triggered, gFullScreenAction,
                   [] { Choose(Settings().scalePercent, !Settings().fullScreen); });
  menu->addSeparator();
  TickChoice();
}

}  // namespace platform::qt
