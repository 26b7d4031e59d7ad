// Program entry of the real game: starts the Qt + SDL platform, then the game's Main.
#include "platform/qt/qt_platform.h"

int main(int argc, char** argv) { return platform::qt::Run(argc, argv); }
