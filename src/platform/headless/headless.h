// The test platform: a virtual clock that sleeps and waits advance at once, a script of input
// delivered when events are processed at its time, and a log of everything the game did to
// the outside world (texts printed, effects played, music commands, files written).
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/surface.h"

namespace headless {

struct TextEntry {
  platform::Surf surf;
  int x, y;
  platform::Face face;
  float points;
  bool bold, italic;
  uint32_t rgb;
  std::string text;
  int32_t atMs;
  int surfaceWidth;  // the surface's width when the text was drawn
};

// Thrown by EndProgram so that a test can watch the program end.
struct ProgramEnded {};

// Puts the platform back to its start: clock 0, no script, empty logs and files, all
// controls visible, all menus enabled, surfaces reset.
void Reset();

// Virtual clock.
int32_t Now();
void Advance(int32_t ms);

// Script: each entry is delivered by ProcessEvents once the clock reaches its time.
void KeyDownAt(int32_t ms, int vk);
void KeyUpAt(int32_t ms, int vk);
void TapAt(int32_t ms, int vk, int32_t holdMs = 50);  // down, then up holdMs later
void EventAt(int32_t ms, const platform::Event& e);
// Runs a function when events are processed at or after the given time (for checks mid-action).
void CallAt(int32_t ms, std::function<void()> fn);
// Keys held right now, as the keyboard snapshot sees them (set directly, no event); a key
// that goes down here is a new press for the next snapshot, as after a KeyDown event.
void SetKeyDown(int vk, bool down);
size_t PendingScript();

// Logs.
const std::vector<TextEntry>& Texts();
const std::vector<std::string>& Effects();       // file names given to PlayEffect
const std::vector<std::string>& MusicCommands(); // "open NAME", "status", "seek", "play", "close"
const std::vector<std::string>& FilesWritten();  // names given to WriteFile/PatchFile
const std::vector<std::string>& Captions();      // every window caption set
const std::vector<std::string>& MessageBoxes();
const std::vector<std::string>& DocumentsOpened();  // names given to ShowDocument
void ClearLogs();
// Texts printed on one surface, in order.
std::vector<std::string> TextsOn(platform::Surf s);
bool Printed(const std::string& text);

// Files live in memory, by the name the game uses ("data/item.ite").
void PutFile(const std::string& name, const std::vector<uint8_t>& bytes);
bool HasFile(const std::string& name);
std::vector<uint8_t> GetFile(const std::string& name);
void RemoveFile(const std::string& name);
// Loads every file of a real folder (the build output) into the in-memory files.
void LoadFolder(const std::string& dir);

// Music device model: the piece "ends" this many ms after play (0 = never).
void SetMusicLength(int32_t ms);

// Refreshes: how often each surface was put on the screen since Reset, and a function run at
// every refresh (for tests that look at the frames of an animation; empty to remove it).
int RefreshCount(platform::Surf s);
void OnRefresh(std::function<void(platform::Surf)> fn);
// A function run after every file written or patched, with its name (empty to remove it).
void OnFileWritten(std::function<void(const std::string&)> fn);
// From now on a printed text also fills its box (its width, one em high) on the surface in
// its colour, so that a test can see by the pixels where texts were left (off after Reset).
void InkTexts(bool ink);
// Text colour of a label as SetLabelColor left it (black until set).
uint32_t LabelColor(platform::Ctl c);
// The rings of the cursor frame Shape1, outermost first (one red ring until set), and the
// outermost one's colour (0 with none).
const std::vector<uint32_t>& ShapeRings();
uint32_t ShapeColor();
// The map view as the window shows it: Picture1 with the cursor frame painted over it where
// the frame stands, while it is visible.
platform::Surface MapViewShown();
// Where SetPointerPosition last put the mouse pointer, in screen pixels ((0, 0) until then).
void PointerPosition(int& x, int& y);

// The main window: the screen width the game sees (1280 unless set), whether the window was
// shown maximised, and a second copy of the game said to be running (false unless set).
void SetScreenWidth(int px);
bool MainWindowMaximised();
void SetAnotherInstanceRunning(bool running);
// From now on WriteFile and PatchFile fail (a full disk): they return false and change nothing.
void FailWrites(bool fail);
// The windows as the game described them to CreateWindows (empty until it ran since Reset).
bool WindowsBuilt();
const platform::WindowsForm& WindowsDescribed();
// Where MoveControl last put a control, or its described place (all zero before either).
void ControlRect(platform::Ctl c, int& left, int& top, int& width, int& height);

// Modal dialogs (dialogs.cpp). Each RunDialog takes the next function queued here and runs it
// while the dialog is open: it may press keys in the focused key box, click items and look at
// the texts. A dialog still open when the function returns is closed with the close box; with
// nothing queued, a dialog is closed with the close box at once.
void OnNextDialog(std::function<void()> fn);
void PressDialogKey(int vk);     // a key pressed in the key box that has the focus
void ClickDialogItem(int item);  // a button is pressed; a check box toggles
bool DialogOpen();
int DialogsShown();
const platform::DialogForm& LastDialog();  // the form of the last dialog shown
void ResetDialogs();

// Text widths by another measure than the even ones of this platform (half an em for ASCII, an
// em for the rest): a test that holds the texts against the real platform's faces lays them
// out by those faces. Kept across Reset; an empty function gives the even widths again.
using TextMeasure = std::function<int(const std::string&, platform::Face, float points, bool bold, bool italic)>;
void MeasureTexts(TextMeasure measure);

// Writes a surface as a PNG file on the real disk, for a human look.
bool SavePng(platform::Surf s, const std::string& path);

}  // namespace headless
