// The test program: Qt's application (offscreen unless told otherwise) and the real platform.
#include <QApplication>

#include "gamepad/pad_fixture.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  QApplication app(argc, argv);
  StartRealPlatform();
  return RUN_ALL_TESTS();
}
