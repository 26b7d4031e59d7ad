// The idle main window paints nothing: passes of the main loop in which nothing changes leave
// every widget alone (the game still refreshes its pictures on every pass), while a move of
// the cursor is shown at once.
#include <QApplication>
#include <QEvent>
#include <QObject>

#include "game/mainloop.h"
#include "gamepad/pad_fixture.h"

namespace {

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

TEST(IdleMainWindow, PassesWithNothingChangedPaintNothingAndAMoveIsShown) {
  OpenChapterOne();
  for (int i = 0; i < 5; ++i) MainLoopPass();  // the opened window settles
  PaintCounter counter;
  for (int i = 0; i < 10; ++i) MainLoopPass();
  EXPECT_EQ(counter.paints, 0) << "a second of idle passes painted";
  SendKey(Qt::Key_Right, true);
  MainLoopPass();
  SendKey(Qt::Key_Right, false);
  MainLoopPass();
  EXPECT_GT(counter.paints, 0) << "the cursor's move was not shown";
}

}  // namespace
