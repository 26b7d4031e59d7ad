// Start-up, the main window's start and the paced main loop.
#pragma once
#include <cstdint>

#include "platform/platform.h"

// The buttons a new game starts with (Left, Up, Right, Down, Confirm, Cancel, Accelerate,
// Next): the arrows, X, Z, A and S. The title window is chosen from with them too.
inline constexpr uint8_t kNewGameBindings[8] = {37, 38, 39, 40, 88, 90, 65, 83};

// Both windows with the menu bar, as Main hands them to the platform.
platform::WindowsForm GameWindows();
void Main();           // program entry after the platform is up: ends at once for a second copy
void Form_Load();      // the main window's start; runs the main loop and never returns
// Form_Load up to the first chapter's title: the map built, the window shown and revealed.
void OpenMainWindow();
void MainLoopPass();   // one pass of the main loop (tests call it directly)
void ShowFps();        // frame-rate caption, once per pass
void Form_Unload();    // closes the music and ends the program
// Where the main loop sends every held game button: the player-phase controller. Tests point
// it elsewhere to watch which buttons reach the controller, and in which order.
extern void (*HeldButtonHandler)(int16_t key);
