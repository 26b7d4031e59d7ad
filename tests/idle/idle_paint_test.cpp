// The idle main window paints nothing: passes of the main loop in which nothing changes leave
// every widget alone (the game still refreshes its pictures on every pass), while a move of
// the cursor is shown at once, the pictures it changed as the game drew them; the cursor frame
// is painted in the rings the game gave it.
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "core/state.h"
#include "display/colour_marks.h"
#include "display/layout.h"
#include "game/mainloop.h"
#include "gamepad/pad_fixture.h"
#include "platform/qt/qt_internal.h"
#include "platform/qt/qt_present.h"
#include "platform/surface.h"

namespace {

using platform::Surf;

// Counts the paint events of every widget of the application.
class PaintCounter : public QObject {
 public:
  PaintCounter() { qApp->installEventFilter(this); }
  ~PaintCounter() override { qApp->removeEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

const platform::qt::Presenter* MainPicture() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (platform::qt::GameWindowOf(w) == platform::Ctl::MainWindow) return platform::qt::WindowPicture(w);
  return nullptr;
}

// Whether the main window's picture shows surface `s` as the game drew it: its control is the
// stage's one visible control of the surface's size.
std::string ShownAsDrawn(Surf s) {
  const platform::qt::Presenter* p = MainPicture();
  if (!p) return "no main window";
  const platform::Surface& f = platform::GetSurface(s);
  std::vector<const QWidget*> views;
  for (const QWidget* w : p->Stage()->findChildren<QWidget*>())
    if (w->isVisible() && w->width() == f.w && w->height() == f.h) views.push_back(w);
  if (views.size() != 1) return "no one control of " + std::to_string(f.w) + " x " + std::to_string(f.h);
  const QPoint at = views[0]->mapTo(p->Stage(), QPoint());
  const QImage& shown = p->StagePicture();
  for (int y = 0; y < f.h; ++y)
    for (int x = 0; x < f.w; ++x)
      if ((shown.pixel(at.x() + x, at.y() + y) & 0xFFFFFFu) != (f.px[size_t(y) * f.w + x] & 0xFFFFFFu))
        return "differs at " + std::to_string(x) + "," + std::to_string(y);
  return "";
}

TEST(IdleMainWindow, PassesWithNothingChangedPaintNothingAndAMoveIsShown) {
  OpenChapterOne();
  for (int i = 0; i < 5; ++i) MainLoopPass();  // the opened window settles
  PaintCounter counter;
  for (int i = 0; i < 10; ++i) MainLoopPass();
  EXPECT_EQ(counter.paints, 0) << "a second of idle passes painted";
  const std::vector<uint32_t> zoomed = platform::GetSurface(Surf::Picture3).px;
  SendKey(Qt::Key_Right, true);
  MainLoopPass();
  SendKey(Qt::Key_Right, false);
  MainLoopPass();
  EXPECT_GT(counter.paints, 0) << "the cursor's move was not shown";
  // The zoomed cell shows the cell now under the cursor, refreshed by the game (the cursor
  // frame's move alone paints too).
  ASSERT_NE(platform::GetSurface(Surf::Picture3).px, zoomed) << "the move changed no zoomed cell";
  for (Surf s : {Surf::Picture3, Surf::Picture5}) EXPECT_EQ(ShownAsDrawn(s), "") << "picture " << int(s);
}

// The cursor frame as the window paints it over the map view: its rings from its edge inwards,
// a pixel each, as the test platform paints them, and inside them the map as the game drew it.
// Red alone, or red between the dark and the light line of the colour-blind friendly marks.
std::string FrameAsDrawn(const std::vector<uint32_t>& rings) {
  const platform::qt::Presenter* p = MainPicture();
  if (!p) return "no main window";
  const platform::Surface& map = platform::GetSurface(Surf::Picture1);
  const QWidget* view = nullptr;
  for (const QWidget* w : p->Stage()->findChildren<QWidget*>())
    if (w->isVisible() && w->width() == map.w && w->height() == map.h) view = w;
  if (!view) return "no map view";
  const QPoint at = view->mapTo(p->Stage(), QPoint(CursorPx, CursorPy));
  const QImage& shown = p->StagePicture();
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int ring = std::min(std::min(x, y), std::min(31 - x, 31 - y));
      const uint32_t want = ring < int(rings.size()) ? rings[size_t(ring)]
                                                     : map.px[size_t(CursorPy + y) * size_t(map.w) + size_t(CursorPx + x)];
      if ((shown.pixel(at.x() + x, at.y() + y) & 0xFFFFFFu) != want)
        return "differs at " + std::to_string(x) + "," + std::to_string(y);
    }
  return "";
}

TEST(IdleMainWindow, TheCursorFrameIsPaintedInItsRingsOverTheMap) {
  OpenChapterOne();
  for (bool marks : {false, true}) {
    platform::PlayerSettings s;
    s.colourVisionMarks = marks;
    platform::SetSettings(s);
    ShowCursorFrame();
    for (int i = 0; i < 3; ++i) MainLoopPass();
    const std::vector<uint32_t> rings =
        marks ? std::vector<uint32_t>{kCueDark, 0xFF0000, kCueLight} : std::vector<uint32_t>{0xFF0000};
    EXPECT_EQ(FrameAsDrawn(rings), "") << "marks " << marks;
  }
  platform::SetSettings({});
}

}  // namespace
