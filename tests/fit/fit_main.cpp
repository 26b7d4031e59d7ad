// The test program: Qt's application on the offscreen platform, for its fonts, and the faces the
// real platform draws with.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "platform/qt/qt_internal.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  platform::qt::LoadFonts();
  return RUN_ALL_TESTS();
}
