// The settings dialog with the keyboard on the real platform: Tab and Shift+Tab move the focus
// between the fields and bind nothing, and a key that two boxes show turns both red at once.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QTimer>
#include <string>
#include <vector>

#include "core/state.h"
#include "gamepad/pad_fixture.h"
#include "platform/platform.h"
#include "ui/ui.h"

namespace {

// A key pressed where the focus is, as the window system delivers it.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* to = QApplication::focusWidget();
  ASSERT_NE(to, nullptr);
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(to, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(to, &release);
  QCoreApplication::processEvents();
}

// The eight key boxes of the open dialog, in item order.
std::vector<QLineEdit*> KeyBoxes() {
  std::vector<QLineEdit*> boxes;
  if (QWidget* d = QApplication::activeModalWidget())
    for (QLineEdit* e : d->findChildren<QLineEdit*>()) boxes.push_back(e);
  return boxes;
}

bool MarkedRed(const QLineEdit* box) { return box->styleSheet().contains(QStringLiteral("color")); }

TEST(SettingsKeys, TabMovesBetweenTheFieldsAndASharedKeyShowsAtOnce) {
  ActivateMainWindow();
  UseNewGameButtons();
  bool played = false;
  QObject timers;  // the timers end with the test
  QTimer::singleShot(100, &timers, [&played] {
    played = true;
    const std::vector<QLineEdit*> boxes = KeyBoxes();
    ASSERT_EQ(boxes.size(), 8u);
    ASSERT_EQ(platform::FocusedDialogItem(), 0);
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(platform::FocusedDialogItem(), 1) << "Tab goes on to the next box";
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(platform::FocusedDialogItem(), 2);
    PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(platform::FocusedDialogItem(), 1) << "Shift+Tab goes back";
    EXPECT_EQ(platform::DialogText(0), "←");
    EXPECT_EQ(platform::DialogText(1), "↑");
    // Q in the up box, then Q in the right box: both are marked as soon as the second is typed.
    PressKey(Qt::Key_Q);
    EXPECT_EQ(platform::DialogText(1), "Q");
    EXPECT_EQ(platform::FocusedDialogItem(), 2);
    EXPECT_FALSE(MarkedRed(boxes[1]));
    PressKey(Qt::Key_Q);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(MarkedRed(boxes[size_t(i)]), i == 1 || i == 2) << i;
    // W in the right box: the marks go, and OK binds what the player typed.
    platform::FocusDialogItem(2);
    PressKey(Qt::Key_W);
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(MarkedRed(boxes[size_t(i)])) << i;
    for (QPushButton* b : QApplication::activeModalWidget()->findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("OK")) b->click();
  });
  QTimer::singleShot(3000, &timers, [] {
    if (QWidget* w = QApplication::activeModalWidget()) w->close();  // a fault cannot hang
  });
  Mset_Click();
  EXPECT_TRUE(played);
  EXPECT_EQ(std::vector<uint8_t>(KeyBindings, KeyBindings + 8), (std::vector<uint8_t>{37, 81, 87, 40, 88, 90, 65, 83}))
      << "Tab bound nothing; Q and W went where they were typed";
}

}  // namespace
