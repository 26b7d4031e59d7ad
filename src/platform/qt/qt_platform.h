// Entry of the real platform (Qt 6 Widgets + SDL2_mixer).
#pragma once

namespace platform::qt {
// Creates the application and its windows, then runs the game's Main; returns the exit code.
int Run(int argc, char** argv);
}
