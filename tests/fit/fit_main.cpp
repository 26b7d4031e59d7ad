// The test program: Qt's application on the offscreen platform, for its fonts, and the faces the
// real platform draws with.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QString>
#include <string>

#include "platform/headless/headless.h"
#include "platform/qt/qt_internal.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  platform::qt::LoadFonts();
  // The game lays out its texts (a name by its letter, a word centred in its box) by the widths
  // of the faces it is measured with.
  headless::MeasureTexts([](const std::string& text, platform::Face face, float points, bool bold, bool italic) {
    return QFontMetrics(platform::qt::FontFor(face, points, bold, italic)).horizontalAdvance(QString::fromStdString(text));
  });
  return RUN_ALL_TESTS();
}
