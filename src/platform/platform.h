// The one door from the game to the outside world. Game code calls only what is declared
// here; two implementations exist: the real one (src/platform/qt, Qt 6 Widgets + SDL2_mixer)
// and the headless one for tests (src/platform/headless, virtual clock and a call log).
// Which one a program gets is decided at link time.
//
// Surfaces are persistent 32-bit pixel buffers owned by platform-neutral code
// (surface.h/surface.cpp), so copies, lines, boxes and pixel reads are identical on both
// platforms. Only text rendering and presenting ("refresh") differ.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Marks a Japanese text of a table for the translation catalogue; it is translated where it is
// shown (platform::Translate, or Tr in the game).
constexpr const char* N_(const char* japanese) { return japanese; }
// The same for a text that means another thing elsewhere ("攻撃" the command, "攻撃" the
// attack value): the context tells the two apart in the catalogue.
constexpr const char* NC_(const char*, const char* japanese) { return japanese; }

namespace platform {

// ---- Surfaces, by the game's control names -------------------------------------------
enum class Surf : uint8_t {
  Picture1,    // map view 576 x 512
  PictureS,    // whole-map back buffer 1536 x 1536, never shown
  Picture2,    // terrain tile sheet 160 x 96
  Picture3,    // enlarged cell picture of the terrain frame 68 x 68
  Picture4,    // unit sprite sheet 112 x 144
  Picture5,    // message and command window 179 x 189 (239 x 219 during a trade)
  Picture6,    // detail window 179 x 184
  Picture7,    // game-over picture 180 x 80
  Form,        // the main window's own surface behind the controls, 791 x 543
  Title,       // the title window's surface 400 x 300
  TitleMasks,  // the title window's five dither masks, 125 x 30
  Count
};

// ---- Controls and menu entries --------------------------------------------------------
enum class Ctl : uint8_t {
  Picture1, Picture5, Picture6, Frame1, Picture3,
  Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10, Label11,
  HScroll1, VScroll1, Shape1,
  MainWindow, TitleWindow,
  TitleLabel1, TitleLabel2_0, TitleLabel2_1, TitleLabel2_2, TitleLabel2_3,
  TitleLabel3_0, TitleLabel3_1,
  Count
};

enum class Menu : uint8_t {
  Mgame, Msave, Mreturn, Mload, Mzen, Mquit,
  Msaveb, Msb1, Msb2, Msb3, Msb4,
  Mset,
  Mh, Mhelp, Mver,
  Md, Mseiatu, Msave2, Mretry, Mgameo, Mgamec,
  Mview,  // "表示(&V)": the platform's own scale and full-screen entries, then the game's
  Mthreat,  // "敵の攻撃範囲(F9)" in the view menu: the threat view on or off
  Mlog,     // "戦闘記録(F10)" in the view menu: the fight log's window
  Count
};

// ---- Events delivered to the game -----------------------------------------------------
// The platform calls the game's DispatchEvent (declared in core/events.h) for each event,
// only while ProcessEvents runs (or inside a modal dialog, for the dialog's own events).
enum class EventKind : uint8_t {
  KeyDown,       // key: virtual-key code (auto-repeat never delivered)
  KeyUp,         // key: virtual-key code
  MouseDown,     // ctl, button (1 left, 2 right), x, y in pixels of the control
  MouseMove,     // ctl, button state, x, y
  MouseUp,       // ctl, button, x, y
  Click,         // ctl (labels)
  MenuCommand,   // menu
  ScrollChange,  // ctl (HScroll1 / VScroll1), value
  Close,         // the player closed the main window
};

struct Event {
  EventKind kind;
  Ctl ctl = Ctl::Count;
  Menu menu = Menu::Count;
  int key = 0;
  int button = 0;
  int x = 0;
  int y = 0;
  int value = 0;
};

// ---- Text --------------------------------------------------------------------------
enum class Face : uint8_t { Gothic, Mincho };  // "ＭＳ Ｐゴシック" / "ＭＳ Ｐ明朝" (IPA P fonts)

// Pixel size of a point size at 96 dots per inch (9 pt = 12 px), whatever the screen says.
int PointsToPixels(float points);
// Height of one printed line in the given size; printing moves the text position down by it.
int LineHeight(float points);

// Draws text (UTF-8) with its top-left at (x, y) in the font and colour given, on a
// transparent background, into the surface's pixels. Logged by the headless platform.
void DrawText(Surf s, int x, int y, const std::string& text, Face face, float points,
              bool bold, bool italic, uint32_t rgb);
// Width in pixels of the text in that font.
int TextWidth(const std::string& text, Face face, float points, bool bold, bool italic);

// Puts a surface's current image on the screen (no-op for surfaces that are never shown).
void Refresh(Surf s);

// ---- Controls ------------------------------------------------------------------------
void ShowControl(Ctl c, bool visible);
bool IsControlVisible(Ctl c);
void MoveControl(Ctl c, int left, int top, int width, int height);  // also resizes its surface
void SetCaption(Ctl c, const std::string& text);   // labels
std::string Caption(Ctl c);
void SetLabelColor(Ctl c, uint32_t rgb);           // text colour of a label (black at first)
void SetScrollValue(Ctl c, int value);  // raises ScrollChange at once when the value changes
int ScrollValue(Ctl c);
// The border of the cursor frame Shape1: rings one pixel wide from its edge inwards, the first
// outermost (one or more; inside them the frame is see-through).
void SetShapeRings(const std::vector<uint32_t>& rings);
uint32_t WindowBackgroundColor();       // the system's window colour
void SetWindowCaption(const std::string& text);
std::string WindowCaption();
void ShowMainWindow(bool maximised);    // maximised on screens 800 px wide or narrower
int ScreenWidth();
void WindowPosition(int& left, int& top);     // outer top-left of the main window, in pixels
void MapViewPosition(int& left, int& top);    // top-left of the map view Picture1 on the screen
void SetPointerPosition(int screenX, int screenY);
void EnableMenu(Menu m, bool enabled);
bool IsMenuEnabled(Menu m);
void CheckMenu(Menu m, bool checked);
bool IsMenuChecked(Menu m);
void PopupGameMenu();                          // the Mgame menu at the pointer
void MessageBox(const std::string& text);      // modal, OK button
void WarningBox(const std::string& text);      // modal, warning icon, OK button, over any open dialog

// ---- The game's two windows described by data -----------------------------------------------
// The game describes its windows once, before it shows either (Main calls CreateWindows): the
// main window's menu bar as rows in display order, and the controls of the main window and of
// the title window at their pixel places. The platform builds whatever it is given and keeps
// only entries of its own beside them: the scale and full-screen entries at the top of the view
// menu `Mview`, and the gamepad's menu.
struct MenuItem {
  Menu id = Menu::Count;      // Menu::Count for a separator line
  Menu parent = Menu::Count;  // Menu::Count for an item on the bar itself; an item that is some
                              // row's parent opens a menu, any other item is a command
  std::string caption;        // "&" before the key that opens it with Alt
  int shortcut = 0;           // virtual-key code the menu itself binds (F1 = 112), 0 for none
  bool checkable = false;     // shows the tick the game sets with CheckMenu (a click never sets it)
  bool enabled = true;
  bool checked = false;
  bool visible = true;
};

enum class ControlKind : uint8_t {
  Picture,      // shows its surface's pixels
  Label,        // a caption; a left click on it is a Click event
  Frame,        // a group frame with its caption in the top border; holds controls of its own
  ScrollBar,    // values 0..max, horizontal when wider than high
  CursorFrame,  // the cursor frame Shape1: a border of rings in their colours, see-through inside
};

enum class Align : uint8_t { Left, Centre, Right };

struct ControlItem {
  Ctl ctl = Ctl::Count;
  ControlKind kind = ControlKind::Picture;
  Ctl parent = Ctl::Count;    // the control it stands in; Ctl::Count for the window itself
  int x = 0, y = 0, w = 0, h = 0;  // pixels within the parent
  bool visible = true;
  Surf surf = Surf::Count;    // pictures: the surface shown
  bool mouse = false;         // pictures: mouse presses, moves and releases become events
  std::string caption;        // labels and frames
  Face face = Face::Gothic;   // labels and frames
  float points = 9.0f;
  bool bold = false;
  Align align = Align::Left;  // labels
  int max = 0;                // scroll bars
  int pageStep = 1;           // scroll bars: the step of a click beside the thumb
};

struct WindowForm {
  std::string caption;
  int width = 0, height = 0;  // client area, fixed size (the main window's below its menu bar)
  Surf surf = Surf::Count;    // the window's own surface behind its controls
  bool clicks = false;        // a left click on the window's own surface is a Click event
  std::vector<ControlItem> controls;  // parents before the controls they hold
};

struct WindowsForm {
  WindowForm main;    // Ctl::MainWindow
  WindowForm title;   // Ctl::TitleWindow
  std::vector<MenuItem> menus;  // the main window's menu bar, in display order
};

// Builds both windows, hidden, from the game's description. Called once, before any other
// call that shows, moves or captions a control.
void CreateWindows(const WindowsForm& form);

// ---- Modal dialogs described by data ------------------------------------------------------
// The game describes a dialog (its controls at pixel places of the client area) and keeps
// all of its logic: the platform shows it modally, reports key presses in key boxes and
// button presses to the game's handlers, and returns when the game closes it or the player
// uses the close box. Used by the settings dialog and the version dialog.
enum class DialogItemKind : uint8_t {
  Label,   // caption as text
  Icon,    // the main window's icon
  Frame,   // a group frame with its caption in the top border
  Check,   // check box with caption and tooltip; value 0 or 1
  KeyBox,  // shows a text the game sets; takes no typing, reports every key pressed in it
  Button,  // push button with caption
  Level,   // a slider from 0 to 100 in steps of kVolumeStep with its percent beside it; value
};

struct DialogItem {
  DialogItemKind kind = DialogItemKind::Label;
  int x = 0, y = 0, w = 0, h = 0;  // pixels within the client area, frames included
  std::string caption;
  std::string tooltip;
  int value = 0;                 // check boxes: 0 or 1; levels: 0 to 100
  bool isDefault = false;        // buttons: pressed by Enter
  bool isCancel = false;         // buttons: pressed by Escape
  bool alert = false;            // key boxes: marked as sharing a key with another
};

constexpr int kMaxDialogItems = 64;

struct DialogForm {
  std::string caption;
  int width = 0, height = 0;     // client area, fixed size, no minimise or maximise box
  bool placed = false;           // true: outer top-left at (left, top) on the screen
  int left = 0, top = 0;         // false: centred over the main window
  int count = 0;
  DialogItem items[kMaxDialogItems];
};

struct DialogHandlers {
  void (*keyDown)(int item, int vk) = nullptr;  // a key pressed while key box `item` has the focus
  void (*click)(int item) = nullptr;            // button `item` pressed
};

// Shows the dialog modally and returns once CloseDialog ran (true) or the player closed it
// with the window's close box (false). The main window takes no input meanwhile.
bool RunDialog(const DialogForm& form, const DialogHandlers& handlers);
void CloseDialog();                                      // from inside a handler
void SetDialogText(int item, const std::string& text);  // key boxes and labels
std::string DialogText(int item);
void SetDialogAlert(int item, bool alert);               // key boxes: marks a shared key
void SetDialogValue(int item, int value);               // check boxes and levels
int DialogValue(int item);
void FocusDialogItem(int item);
int FocusedDialogItem();                                 // -1 when none

// ---- Time and input ------------------------------------------------------------------
int32_t NowMs();                 // millisecond clock
void SleepMs(int32_t ms);        // plain sleep: processes no events
void ProcessEvents();            // delivers pending events to DispatchEvent
// Blocks until an event arrives or ms have passed, whichever comes first; delivers nothing
// (ProcessEvents does). Returns at once for ms <= 0.
void WaitForEvents(int32_t ms);
// 256 bytes by virtual-key code, bit 7 set = down, bit 0 set = went down since the last
// snapshot (a new press, even when the key was also down in that one). A key that went down
// and up again since the last snapshot shows as down once, so a quick tap is never lost.
void KeyboardSnapshot(uint8_t out[256]);
// True when, since the last snapshot, a key or a pad button went down or a mouse button was
// pressed on a control (its MouseDown delivered): a press the game should answer at once.
bool PressWaiting();
// The codes of the game's eight buttons (Left, Up, Right, Down, Confirm, Cancel, Accelerate,
// Next, as bound), which input devices other than the keyboard press in the snapshot and in
// KeyDown / KeyUp. The main loop hands them over before each snapshot.
void SetButtonCodes(const uint8_t codes[8]);

// ---- Files (names relative to the program's folder, e.g. "data/item.ite") ---------------
// Reads the file into buf; a short file reads as zeros past its end, and no more than `size`
// bytes of a longer one are read. Returns false (buf all zeros) when the file does not exist or
// cannot be read. `length`, when given, receives the whole length of the file (0 when false).
bool ReadFile(const std::string& name, uint8_t* buf, size_t size, size_t* length = nullptr);
// Writes the whole file atomically (temporary file, flush, rename). False on failure.
bool WriteFile(const std::string& name, const uint8_t* data, size_t size);
// Overwrites bytes of an existing file, atomically; false when it does not exist.
bool PatchFile(const std::string& name, size_t offset, const uint8_t* data, size_t size);
bool FileExists(const std::string& name);
// Last-modified local date and time as "2026/12/18 20:18", "" when missing.
std::string FileModifiedText(const std::string& name);

// ---- Audio ------------------------------------------------------------------------------
bool MusicOpen(const std::string& name);  // a chapter MIDI file; false when it cannot be opened
std::string MusicStatus();                // "playing", "stopped", or "" when nothing is open
void MusicSeekStart();
void MusicPlay();
void MusicClose();
void PlayEffect(const std::string& name);  // a WAV file, cutting the effect still sounding

// ---- The player's own settings ------------------------------------------------------------
// Choices that belong to the player, not to a save (the saves keep their fixed format): kept by
// the real platform in one small settings file of the game's own beside the saves, in memory on
// the headless platform. Every value is checked when it is read; a missing or damaged file, or
// a value out of range, gives the default, so the game looks as it always did until the player
// turns something on.
struct PlayerSettings {
  int scalePercent = 0;         // window scale: 0 = the largest that fits, or 100, 150, 200, 300
  bool fullScreen = false;      // the picture on the whole screen
  bool threatView = false;      // every cell the enemy can strike next phase is marked
  bool padSwapButtons = false;  // gamepad: east button confirms, south cancels
  // How loud the music and the effects play, in percent: 0 to 100 in steps of kVolumeStep,
  // each step 3 dB (0 is silent). Applied at once, also to a piece already playing; the game's
  // own on/off options still silence either whatever its volume.
  int musicVolume = 100;
  int effectsVolume = 100;
  bool fastEnemyPhase = false;  // the enemy phase always hurried, as with accelerate held
  // The cursor frame, the whole map's unit squares and the threat view's hatching carry a light
  // and a dark line that tell them from every terrain whatever the player's colour vision.
  bool colourVisionMarks = false;
  int language = 0;             // 0 not chosen yet (the desktop's), 1 Japanese, 2 English
};
constexpr int kVolumeStep = 10;
// The settings as read at start (or as last set).
const PlayerSettings& Settings();
// Takes new settings and writes them to the file at once; false when the file could not be
// written (the new values still hold for this run).
bool SetSettings(const PlayerSettings& s);

// ---- Language -----------------------------------------------------------------------------
// The Japanese texts are the message ids: every text a player reads goes through Translate,
// which gives it back unchanged while Japanese is shown or when the catalogue has no entry.
// English comes from the compiled catalogue locale/en.mo (GNU gettext's .mo format); the real
// platform picks the language at start (--lang, the player's choice, the desktop's language).
enum class Language : uint8_t { Japanese, English };
Language CurrentLanguage();
// Shows every text in `l` from now on; false (and Japanese) when its catalogue is missing or
// damaged. Changes no setting: the caller keeps the player's choice.
bool UseLanguage(Language l);
// The text in the current language, of the catalogue's entry for `japanese` in `context` (none
// when null). The pointer stays valid for the whole run.
const char* Translate(const char* japanese, const char* context = nullptr);

// ---- Shell and program ---------------------------------------------------------------
// True when another copy of the game is already running (a lock file beside the game).
bool AnotherInstanceRunning();
// Shows an HTML document of the game's (Help.html) in a window of the game's own, which
// follows the links inside it and needs no browser; the game goes on meanwhile. Shown again,
// it comes to the front. The caller checks that the file exists.
void ShowDocument(const std::string& name);
[[noreturn]] void EndProgram();             // closes the window and ends the process

}  // namespace platform
