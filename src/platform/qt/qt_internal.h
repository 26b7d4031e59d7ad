// What the files of the real platform share among themselves (never included by game code).
#pragma once
#include <QFont>
#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

class QAction;
class QDialog;
class QMenu;
class QObject;
class QTextBrowser;
class QScreen;
class QWidget;

namespace platform::qt {

class Presenter;

// ---- The game's folders (qt_folders.cpp) ----------------------------------------------------
// The lock file of the running copy, by its game name (mapped like the saves).
inline constexpr const char* kLockFile = "tarvane.lock";
struct GameFolders {
  QString program;  // the read-only files: data/*.ite, *.uni, *.map, wav/, BGM*.mid, Help.html
  QString player;   // the saves, the settings and the lock; empty when there is no such folder
  bool portable;    // everything together in one folder, under the game's names
};
// The decision made once at start, from the executable's folder, $XDG_DATA_HOME and $HOME:
// portable when data/ is beside the executable and both are writable; otherwise the program's
// files come from the share folder of the prefix (or from a read-only copy's own folder) and
// the player's from $XDG_DATA_HOME/tarvane (by default ~/.local/share/tarvane).
GameFolders ChooseFolders(const QString& exeDir, const QString& dataHome, const QString& home);
void SetGameFolders(const GameFolders& folders);
// A portable folder: every file of the game is looked up in dir.
void SetProgramFolder(const QString& dir);
const GameFolders& CurrentFolders();
// Makes the player's folder (mode 0700) when it is missing; true when it is there.
bool MakePlayerFolder();
// The full path of a checked name, split at its "/": in the player's folder for the player's
// own files of an installed game, otherwise in the program's folder.
bool PlaceName(const QStringList& parts, QString& path);

// ---- Program folder (qt_files.cpp) ----------------------------------------------------------
// The full path of a game file name such as "data/item.ite" or "wav/決定.wav". False for a
// name that is empty, absolute, or would leave the game's folders ("..").
bool ProgramPath(const std::string& name, QString& path);
// Removes the temporary files that an interrupted write left beside the saves and the settings
// file. Called once at start, only by the copy that holds the lock.
void RemoveStaleTemporaryFiles();
// The call that puts a file's or a folder's bytes on the disk before a write counts as done
// (fsync); a test puts in one that fails. nullptr puts fsync back.
using SyncCall = int (*)(int fd);
void SetSyncCall(SyncCall call);

// ---- MIDI files (qt_midi.cpp) ---------------------------------------------------------------
// One event of a track: a channel message (status 0x80-0xEF, running status filled in, its
// data bytes), a meta event (status 0xFF, its type and data) or a system-exclusive message
// (status 0xF0 or 0xF7).
struct MidiEvent {
  uint64_t tick;
  uint8_t status, type;
  const uint8_t* data;
  size_t size;
};
// Every event of every track, track by track, each up to its end-of-track; false for anything
// it cannot read (the events up to the fault have been visited).
bool ForEachMidiEvent(const std::vector<uint8_t>& midi, const std::function<void(const MidiEvent&)>& visit);
// Playing time in ms of a standard MIDI file: the tick of the last end-of-track through the
// tempo map. 0 for anything it cannot read.
int64_t MidiLengthMs(const std::vector<uint8_t>& midi);
// What a piece plays on each channel: every program it may play a note on (the channel's first,
// 0, unless a program change surely comes before each note) and every note (key, velocity).
struct PlayedNotes {
  struct Channel {
    std::set<int> programs;
    std::set<std::pair<int, int>> notes;
  };
  std::array<Channel, 16> channels;
};
// False when the piece cannot be read or does what the notes cannot follow: a bank select or a
// system-exclusive message (which may reset the channels or make another a drum channel).
bool NotesOfPiece(const std::vector<uint8_t>& midi, PlayedNotes& out);

// ---- The soundfont a piece needs (qt_soundfont.cpp) -------------------------------------------
// A soundfont file as the synthesiser is to see it for one piece: the real file up to its preset
// data, and the preset data cut down to the presets the piece plays and, in each, to the zones
// its notes reach. The samples stay where they are in the real file, and FluidSynth reads only
// those of the zones left, so the piece sounds as it does with the whole soundfont.
class ReducedSoundFont {
 public:
  // nullptr when the file is no soundfont this reads (its preset data must come last), or lacks
  // a preset that the piece plays.
  static std::shared_ptr<const ReducedSoundFont> Make(const std::string& path, const PlayedNotes& notes);
  // The preset data of a soundfont (the body of its "pdta" list) cut down to what the notes
  // need; nullopt when it is malformed or lacks a preset they play.
  static std::optional<std::vector<uint8_t>> ReducePresetData(const std::vector<uint8_t>& pdta,
                                                              const PlayedNotes& notes);
  // The preset data of a soundfont file and where its list starts; nullopt when the file is no
  // soundfont whose preset data comes last.
  static std::optional<std::vector<uint8_t>> ReadPresetData(const std::string& path, uint64_t& at);
  const std::string& Path() const { return path_; }  // the real file
  uint64_t Size() const { return pdtaAt_ + pdta_.size(); }
  // Copies `n` bytes from `at` of the reduced file out of the real one, open as `real`, and
  // the new preset data; false past the end or when the real file cannot be read.
  bool Read(std::FILE* real, uint64_t at, size_t n, uint8_t* out) const;

 private:
  std::string path_;
  uint64_t pdtaAt_ = 0;        // where the preset data's list starts, in both files
  uint8_t riffSize_[4] = {};   // the reduced file's size in its header
  std::vector<uint8_t> pdta_;  // the reduced preset data's whole list chunk
};

// ---- The music synthesiser (qt_synth.cpp) ---------------------------------------------------
// A MIDI piece rendered by FluidSynth into 16-bit stereo frames at `rate`, ahead of play: the
// first `atOnce` frames before Start returns, the rest on a thread of its own, up to `frames`
// or the piece's end. Each on a synthesiser of its own, freed once the piece is rendered.
class MusicRendering {
 public:
  // The soundfont cut down to what the piece plays (where its notes can be told), or whole: the
  // two sound the same, the whole one takes more memory.
  enum class Font { Reduced, Whole };
  // nullptr without a soundfont or a synthesiser.
  static std::unique_ptr<MusicRendering> Start(const std::vector<uint8_t>& midi, int rate, size_t frames,
                                               size_t atOnce, Font font = Font::Reduced);
  ~MusicRendering();  // stops the thread
  MusicRendering(const MusicRendering&) = delete;
  MusicRendering& operator=(const MusicRendering&) = delete;
  size_t Ready() const;  // frames rendered so far (any thread); they never change again
  bool Done() const;     // no more frames will come
  const int16_t* Frames() const;

 private:
  struct Work;
  explicit MusicRendering(std::unique_ptr<Work> w);
  std::unique_ptr<Work> w_;
};

// ---- One copy per player (qt_lock.cpp) ------------------------------------------------------
// Takes the lock of the running copy at the full path `file` (or, where that file cannot be
// made or locked, a lock of the same name's in $XDG_RUNTIME_DIR or /tmp); false when another
// copy holds it. The lock is held until the process ends.
bool TakeInstanceLock(const QString& file);

// ---- Command line (qt_cmdline.cpp) ----------------------------------------------------------
// The options of one start. Without any, the game starts as it always has.
struct CommandLine {
  int scalePercent = 0;     // --scale N: 100, 150, 200 or 300 (N = 1, 1.5, 2, 3); 0 when not given
  bool fullScreen = false;  // --fullscreen
  bool help = false;        // --help, -h
  bool version = false;     // --version
  int language = 0;         // --lang ja|en: 1 Japanese, 2 English for this run; 0 when not given
  std::string error;        // what was not understood; empty when everything was
};
// Reads the options; the first one not understood ends the reading with an error.
CommandLine ParseCommandLine(int argc, const char* const* argv);
std::string HelpText(Language l = Language::English);
std::string VersionText();
// The language a desktop asks for by its environment: the first of LANGUAGE (its first entry),
// LC_ALL, LC_MESSAGES and LANG that is set; 2 English ("en", "en_GB.UTF-8"), 1 Japanese
// ("ja_JP.UTF-8"), 0 any other or none.
int DesktopLanguage(const char* language, const char* lcAll, const char* lcMessages, const char* lang);
int DesktopLanguage();  // of this process's environment
// The language of this run: --lang, else the player's choice, else English where the desktop
// asks for it, else Japanese.
Language StartLanguage(int option, int setting, int desktop);
// --help speaks Japanese where --lang ja or a Japanese desktop asks for it, English elsewhere
// (a terminal of another language may not show Japanese).
Language HelpLanguage(int option, int desktop);
// Called first of all, before the application exists. Returns the exit status when the program
// ends here, with what to print on standard output and standard error: 0 after --help or
// --version, 2 for an option not understood, 1 when there is no display to open a window on.
// Otherwise keeps the options for StartOptions and returns nothing.
std::optional<int> ReadCommandLine(int argc, const char* const* argv, std::string& out, std::string& err);
// The options this start was given (all defaults before ReadCommandLine).
const CommandLine& StartOptions();

// ---- The player's own settings (qt_settings.cpp) -----------------------------------------------
// The file, by the game's name for it (mapped like the saves), and its keys.
inline constexpr const char* kSettingsFile = "data/settings.ini";
inline constexpr const char* kSettingsScaleKey = "display/scale";
inline constexpr const char* kSettingsFullScreenKey = "display/fullscreen";
inline constexpr const char* kSettingsThreatViewKey = "display/threatview";
inline constexpr const char* kSettingsColourVisionKey = "display/colourvisionmarks";
inline constexpr const char* kSettingsPadSwapKey = "gamepad/swapconfirmcancel";
inline constexpr const char* kSettingsMusicVolumeKey = "sound/musicvolume";
inline constexpr const char* kSettingsEffectsVolumeKey = "sound/effectsvolume";
inline constexpr const char* kSettingsFastEnemyPhaseKey = "play/fastenemyphase";
inline constexpr const char* kSettingsLanguageKey = "display/language";  // "ja" or "en"
// Reads the settings file at a full path; defaults for a missing, damaged or strange file.
PlayerSettings ReadSettingsFile(const QString& path);
// The INI text of the settings, as QSettings writes it.
QByteArray FormatSettings(const PlayerSettings& s);
// Reads the player's settings once at start (after SetGameFolders).
void LoadSettings();
// How the player is told that the settings file could not be written: once a run, the first
// time (every failure also goes to the error output). The windows set it to a message box.
void SetSettingsFailureNotice(void (*tell)(const std::string& text));
// The volumes of the settings to the music and the effect channel (qt_audio.cpp), now and for
// a device opened later; LoadSettings and SetSettings call it.
void ApplyVolumes(const PlayerSettings& s);

// ---- Event queue (qt_app.cpp) --------------------------------------------------------------
// Queues an event for the game; it is handed to DispatchEvent by the next ProcessEvents.
void PostEvent(const Event& e);
// A mouse button went down on a control: a press for PressWaiting until the next snapshot.
void NoteMouseDown();
// A test's clock: while it is on, NowMs moves only as the game waits (WaitForEvents and SleepMs
// move it on by the time asked and return at once, after the pending events), so that the passes
// of the main loop fall on exact times however busy the machine is. Off, the real clock again.
void UseSteppedClock(bool on);

// ---- Windows (qt_windows.cpp) --------------------------------------------------------------
// The window a key press belongs to: Ctl::MainWindow, Ctl::TitleWindow, or Ctl::Count when
// the widget lies in neither (a dialog, a menu), whose keys are left alone.
Ctl GameWindowOf(const QWidget* w);
// True while one of the game's two windows has the keyboard focus.
bool GameWindowFocused();
// Runs a modal dialog or message box over `owner` and then gives the keyboard back to the
// owner: with no window manager to do it, the focus would fall to the desktop and every key
// would go to whatever lies under the pointer until the player clicked the window.
int ExecOver(QDialog& modal, QWidget* owner);

// The picture of a game window (the main window's client area, the title window itself),
// nullptr for any other widget.
Presenter* WindowPicture(QWidget* window);
// Fits both game windows, where shown, to the player's view after a change of choice.
void RefitWindows();

// ---- The view: scale and full screen (qt_view.cpp) -------------------------------------------
// Puts the scale entries and the full-screen entry (F11) at the top of the view menu, each
// ticked while it is the player's choice in effect; a scale at which the main window would not
// fit its screen is greyed out. A choice is kept in the player's settings; the command line's
// choice holds for one run and is not kept.
void AddViewEntries(QMenu* menu);
// True while the player's view is the full screen.
bool FullScreenView();
// The screen a game window is on; for a window not shown yet, the screen of the game window
// that is (the main window comes where the title window was). Fitting and full screen use it.
QScreen* ScreenOf(QWidget* window);
// Where a window goes to stand in the middle of its screen's available area, its frame's
// top-left never off it.
QPoint CentredPlace(QWidget* window);
// How much larger dialogs and message boxes are shown, in logical pixels: as much as the
// picture of the game window on the screen (1 at 1x, and at 2x on a desktop that doubles).
double DialogScale();
// A font grown by a factor, whether it is sized in pixels or in points.
QFont ScaledFont(const QFont& f, double factor);
// Sizes a game window and its picture (and the main window's menus) for the player's view;
// true when the window is to be shown full screen.
bool FitToView(QWidget* window);

// ---- Language (qt_view.cpp) --------------------------------------------------------------
// Captions a menu entry with a Japanese text in the language shown, and again at every switch.
void CaptionAction(QAction* action, const std::string& japanese);
// The view menu's "言語 / Language" entry: 日本語 and English, the one shown ticked.
void AddLanguageEntries(QMenu* menu);
// Shows the game in a language from now on and keeps the choice in the player's settings.
void ChooseLanguage(Language l);

// ---- Keyboard (qt_keycodes.cpp, qt_keys.cpp) -----------------------------------------------
// The Windows virtual-key code of a Qt key (keypad: the key is on the numeric keypad; scan:
// the X key code of the physical key, 0 when unknown); 0 for a key the game has no code for.
int VirtualKeyCode(int key, bool keypad, quint32 scan);
// Watches key presses and releases of the game's windows application-wide.
void InstallKeyboard();
// A gamepad button holds a code in a window / lets go of it: the code is down while the
// keyboard or any pad holds it, with one KeyDown and one KeyUp for the game.
void PadHold(int vk, Ctl window);
void PadRelease(int vk);

// ---- Gamepads (qt_gamepad.cpp) -------------------------------------------------------------
// Starts SDL's game controllers and the timer that reads them (once the windows are built); where
// SDL cannot start them the game simply has no pads.
void InstallGamepads();
// Reads what the pads did since the last call: ProcessEvents, each button snapshot and a
// slow timer (quicker while a dialog runs its own loop) call it.
void PollGamepads();

// ---- The help window (qt_help.cpp) ---------------------------------------------------------
// The help document's window while it is the active window, nullptr otherwise.
QTextBrowser* ActiveHelp();
// A game button (0..5: left, up, right, down, confirm, cancel) in the help window: up and
// down turn a page, left and right go to the previous and next link, confirm follows it,
// cancel closes the window and gives the keys back to the game.
void ActInHelp(int button);
// The game button (0..7) a virtual-key code is bound to, -1 for none (qt_gamepad.cpp).
int GameButtonOf(int vk);

// ---- Text (qt_fonts.cpp) -------------------------------------------------------------------
void LoadFonts();
QFont FontFor(Face face, float points, bool bold, bool italic);

}  // namespace platform::qt
