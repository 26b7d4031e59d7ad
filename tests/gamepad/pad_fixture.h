// The real platform with its windows on Qt's offscreen platform, and SDL's virtual joysticks
// standing in for pads plugged into the machine.
#pragma once
#include <gtest/gtest.h>

#include <QObject>
#include <SDL.h>
#include <Qt>
#include <array>
#include <cstdint>
#include <vector>

using Snapshot = std::array<uint8_t, 256>;

// A pad with the common layout, as SDL's game controller layer sees it: plugged in when made,
// pulled out when destroyed (or by Unplug).
class VirtualPad {
 public:
  VirtualPad();
  ~VirtualPad() { Unplug(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;
  void Button(SDL_GameControllerButton b, bool down);
  void Axis(SDL_GameControllerAxis a, int value);
  void Unplug();
  bool plugged() const { return joystick_ != nullptr; }

 private:
  SDL_Joystick* joystick_ = nullptr;
  SDL_JoystickID id_ = -1;
};

// One press of a button, read by the pad layer before it is let go (a virtual pad only reports
// what it holds when it is read).
void TapPad(VirtualPad& pad, SDL_GameControllerButton b);

// Presses pad buttons from the event loop of a modal window, the first 100 ms after the window
// became active and each next one 150 ms after the one before, and closes whatever is still open
// ten seconds after the last (or after ten seconds without an active dialog), so that a fault
// cannot hang. Its timers end with it.
struct PadSteps {
  PadSteps(VirtualPad& p, std::vector<SDL_GameControllerButton> b) : pad(p), presses(std::move(b)) {}
  VirtualPad& pad;
  std::vector<SDL_GameControllerButton> presses;
  QObject timers;
  void Start();

 private:
  void PressFrom(size_t next, int delayMs);
};

// What the game would read now: pending events processed, then the button snapshot.
Snapshot TakeSnapshot();
// Only the codes that are down.
std::vector<int> DownCodes(const Snapshot& s);
// A key pressed or released in the main window, as the window system delivers it.
void SendKey(Qt::Key key, bool down);
// The main window shown and active, as after the title.
void ActivateMainWindow();
// The game's own buttons of a new game, handed to the platform.
void UseNewGameButtons();
// The real platform on a scratch copy of the build's data: windows, keyboard and pads (after
// the QApplication is made).
void StartRealPlatform();
// Chapter 1 as a new game starts it (NORMAL, quick enemy display), its window active.
void OpenChapterOne();
