/*
 * Simulates the whole platform in memory, so that the game runs without a window, a disk or real
 * time. One State holds the clock, the input script, the files, the controls, the music and the
 * logs; the calls in headless set it up and inspect it, and the platform functions further down
 * give the game its view of the same data. Time moves forward only through Advance, which SleepMs
 * and WaitForEvents also use, and moving it delivers nothing. Due script entries run when
 * ProcessEvents is called, which hands events to the game's DispatchEvent. Reset comes before each
 * independent run.
 */
#include "game/events.h"
#include "platform/headless/headless.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/catalogue.h"
#include "platform/surface.h"

namespace headless {
namespace {

// One entry of the input script, either an event or a function to call, as isCall says. The order
// number settles which of two entries with the same time goes first.
struct Scripted {
  int32_t at;
  int order;
  bool isCall;
  platform::Event event;
  std::function<void()> call;
};

struct State {
  int32_t now = 0;
  int order = 0;
  std::vector<Scripted> script;
  bool keyDown[256] = {};
  bool tapped[256] = {};  // went down since the last snapshot
  bool clicked = false;   // a MouseDown delivered since the last snapshot
  std::vector<TextEntry> texts;
  bool inkTexts = false;  // texts fill their box on the surface
  std::vector<std::string> effects, music, written, captions, boxes, docs;
  std::map<std::string, std::vector<uint8_t>> files;
  std::map<std::string, int32_t> fileTimes;
  // Has no starting value here, like menuEnabled; Reset fills both with true, since State{} alone
  // leaves them false.
  bool visible[size_t(platform::Ctl::Count)];
  int scroll[size_t(platform::Ctl::Count)] = {};
  std::string labels[size_t(platform::Ctl::Count)];
  uint32_t labelColors[size_t(platform::Ctl::Count)] = {};
  bool menuEnabled[size_t(platform::Menu::Count)];
  bool menuChecked[size_t(platform::Menu::Count)] = {};
  std::string caption;
  std::vector<uint32_t> shapeRings = {0xFF0000};
  bool musicOpen = false, musicPlaying = false;
  int32_t musicLength = 0, musicStarted = 0;
  int pointerX = 0, pointerY = 0;
  int screenWidth = 1280;
  bool maximised = false;
  bool anotherInstance = false;
  bool writesFail = false;
  platform::PlayerSettings settings;
  bool windowsBuilt = false;
  platform::WindowsForm windows;  // as the game described them
  struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
  } rects[size_t(platform::Ctl::Count)];
  int refreshes[size_t(platform::Surf::Count)] = {};
  std::function<void(platform::Surf)> onRefresh;
  std::function<void(const std::string&)> onFileWritten;
};

// Built on first use, so it does not depend on the order in which source files initialise their
// globals.
State& S() {
  static State s;
  return s;
}

TextMeasure gTextMeasure;  // kept across Reset

// The key tables change before the game hears of the event, so a handler that takes a snapshot
// already sees the key. A release clears keyDown but leaves tapped, and a key code outside 0 to
// 255 is still dispatched, just not recorded.
void Deliver(const platform::Event& e) {
  State& s = S();
  if (e.kind == platform::EventKind::KeyDown && e.key >= 0 && e.key < 256) {
    s.keyDown[e.key] = true;
    s.tapped[e.key] = true;
  }
  if (e.kind == platform::EventKind::KeyUp && e.key >= 0 && e.key < 256) s.keyDown[e.key] = false;
  if (e.kind == platform::EventKind::MouseDown) s.clicked = true;
  DispatchEvent(e);
}

}  // namespace

// Assigning a new State drops the pending script, files, logs and hooks together. Surfaces,
// catalogues and dialogs keep their state elsewhere and need their own resets.
void Reset() {
  State& s = S();
  s = State{};
  std::fill(std::begin(s.visible), std::end(s.visible), true);
  std::fill(std::begin(s.menuEnabled), std::end(s.menuEnabled), true);
  platform::ResetSurfaces();
  platform::ForgetCatalogues();
  ResetDialogs();
}

int32_t Now() { return S().now; }
// A negative step counts as 0, so the clock never runs backwards.
void Advance(int32_t ms) { S().now += std::max(ms, 0); }

// The time is a point on the clock, not a delay from now. An entry whose time has already passed
// goes out at the next ProcessEvents.
void EventAt(int32_t ms, const platform::Event& e) {
  State& s = S();
  s.script.push_back({ms, s.order++, false, e, {}});
}
void KeyDownAt(int32_t ms, int vk) {
  platform::Event e{platform::EventKind::KeyDown};
  e.key = vk;
  EventAt(ms, e);
}
void KeyUpAt(int32_t ms, int vk) {
  platform::Event e{platform::EventKind::KeyUp};
  e.key = vk;
  EventAt(ms, e);
}
// TapAt(100, vk, 50) presses at 100 and releases at 150. With a hold of 0 the press still comes
// first, by its lower order number.
void TapAt(int32_t ms, int vk, int32_t holdMs) {
  KeyDownAt(ms, vk);
  KeyUpAt(ms + holdMs, vk);
}
void CallAt(int32_t ms, std::function<void()> fn) {
  State& s = S();
  s.script.push_back({ms, s.order++, true, {}, std::move(fn)});
}
// Changes the key state directly, with no event for the game. Setting a key down that is down
// already is no new press.
void SetKeyDown(int vk, bool down) {
  if (vk < 0 || vk >= 256) return;
  if (down && !S().keyDown[vk]) S().tapped[vk] = true;  // going down is a press of its own
  S().keyDown[vk] = down;
}
size_t PendingScript() { return S().script.size(); }

const std::vector<TextEntry>& Texts() { return S().texts; }
const std::vector<std::string>& Effects() { return S().effects; }
const std::vector<std::string>& MusicCommands() { return S().music; }
const std::vector<std::string>& FilesWritten() { return S().written; }
const std::vector<std::string>& Captions() { return S().captions; }
const std::vector<std::string>& MessageBoxes() { return S().boxes; }
const std::vector<std::string>& DocumentsOpened() { return S().docs; }
// Empties the logs only: files, refresh counts and the current window caption stay.
void ClearLogs() {
  State& s = S();
  s.texts.clear();
  s.effects.clear();
  s.music.clear();
  s.written.clear();
  s.captions.clear();
  s.boxes.clear();
  s.docs.clear();
}
std::vector<std::string> TextsOn(platform::Surf surf) {
  std::vector<std::string> out;
  for (const TextEntry& t : S().texts)
    if (t.surf == surf) out.push_back(t.text);
  return out;
}
bool Printed(const std::string& text) {
  for (const TextEntry& t : S().texts)
    if (t.text == text) return true;
  return false;
}

// Puts a file in place as test setup: it ignores FailWrites, is not listed in FilesWritten and
// does not call the OnFileWritten hook.
void PutFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  S().files[name] = bytes;
  S().fileTimes[name] = S().now;
}
bool HasFile(const std::string& name) { return S().files.count(name) != 0; }
std::vector<uint8_t> GetFile(const std::string& name) {
  auto it = S().files.find(name);
  return it == S().files.end() ? std::vector<uint8_t>{} : it->second;
}
// The time stamp stays behind, which is why FileModifiedText also asks whether the file exists.
void RemoveFile(const std::string& name) { S().files.erase(name); }

void LoadFolder(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // With the error code a missing folder simply loads nothing, and an error on the way ends the
  // walk with the files read so far.
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Files are named relative to the folder with forward slashes on every system, so locale/en.mo
    // under it gets just the name CatalogueFile returns.
    PutFile(fs::relative(it->path(), dir).generic_string(), bytes);
  }
}

// With a length of 0 a tune never ends by itself; see MusicStatus.
void SetMusicLength(int32_t ms) { S().musicLength = ms; }

void SetScreenWidth(int px) { S().screenWidth = px; }
bool MainWindowMaximised() { return S().maximised; }
void SetAnotherInstanceRunning(bool running) { S().anotherInstance = running; }
void FailWrites(bool fail) { S().writesFail = fail; }
void ControlRect(platform::Ctl c, int& left, int& top, int& width, int& height) {
  const auto& r = S().rects[size_t(c)];
  left = r.left;
  top = r.top;
  width = r.width;
  height = r.height;
}

bool WindowsBuilt() { return S().windowsBuilt; }
const platform::WindowsForm& WindowsDescribed() { return S().windows; }

int RefreshCount(platform::Surf s) { return S().refreshes[size_t(s)]; }
void OnRefresh(std::function<void(platform::Surf)> fn) { S().onRefresh = std::move(fn); }
void OnFileWritten(std::function<void(const std::string&)> fn) { S().onFileWritten = std::move(fn); }
uint32_t ShapeColor() { return S().shapeRings.empty() ? 0 : S().shapeRings.front(); }
const std::vector<uint32_t>& ShapeRings() { return S().shapeRings; }

// The rings go where the window paints them: from the frame's edge inwards, each a pixel wide.
platform::Surface MapViewShown() {
  platform::Surface view = platform::GetSurface(platform::Surf::Picture1);
  const State::Rect& r = S().rects[size_t(platform::Ctl::Shape1)];
  if (!S().visible[size_t(platform::Ctl::Shape1)]) return view;
  const auto put = [&view](int x, int y, uint32_t rgb) {
    // Pixels outside the view are dropped, since the frame may hang over its edge.
    if (x >= 0 && y >= 0 && x < view.w && y < view.h) view.px[size_t(y) * size_t(view.w) + size_t(x)] = rgb;
  };
  for (int i = 0; i < int(S().shapeRings.size()); ++i) {
    const uint32_t rgb = S().shapeRings[size_t(i)];
    // Both corners are inclusive, hence the - 1. A frame at left 10 with width 48 has ring 0 on
    // columns 10 and 57 and ring 1 on 11 and 56.
    const int x0 = r.left + i, y0 = r.top + i, x1 = r.left + r.width - 1 - i, y1 = r.top + r.height - 1 - i;
    for (int x = x0; x <= x1; ++x) {
      put(x, y0, rgb);
      put(x, y1, rgb);
    }
    for (int y = y0; y <= y1; ++y) {
      put(x0, y, rgb);
      put(x1, y, rgb);
    }
  }
  return view;
}
void InkTexts(bool ink) { S().inkTexts = ink; }
void MeasureTexts(TextMeasure measure) { gTextMeasure = std::move(measure); }
uint32_t LabelColor(platform::Ctl c) { return S().labelColors[size_t(c)]; }
void PointerPosition(int& x, int& y) {
  x = S().pointerX;
  y = S().pointerY;
}

}  // namespace headless

// ---- The platform interface on the headless side -----------------------------------------
namespace platform {
using headless::S;
using headless::State;

void DrawText(Surf s, int x, int y, const std::string& text, Face face, float points, bool bold,
              bool italic, uint32_t rgb) {
  // Every text is logged, even an empty one, with the clock and the surface's width at the moment
  // of drawing.
  S().texts.push_back({s, x, y, face, points, bold, italic, rgb, text, S().now, platform::GetSurface(s).w});
  // The box has inclusive corners, so an empty text of width 0 would end at x - 1, left of its
  // start; it is skipped.
  if (S().inkTexts && !text.empty())
    BoxFill(s, x, y, x + TextWidth(text, face, points, bold, italic) - 1, y + PointsToPixels(points) - 1, rgb);
}

int TextWidth(const std::string& text, Face face, float points, bool bold, bool italic) {
  // A measure set by the test takes over completely. The built-in rule below ignores face, bold
  // and italic, so widths do not depend on installed fonts.
  if (headless::gTextMeasure) return headless::gTextMeasure(text, face, points, bold, italic);
  // Half an em for ASCII, a full em for everything else (counted per UTF-8 sequence).
  int px = PointsToPixels(points), w = 0;
  // Steps by whole UTF-8 sequences, whose length the first byte tells. At 16 pixels an ASCII
  // letter followed by a three-byte kana gives 8 + 16 = 24.
  for (size_t i = 0; i < text.size();) {
    unsigned char c = text[i];
    int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    w += c < 0x80 ? px / 2 : px;
    i += len;
  }
  return w;
}

void Refresh(Surf s) {
  // Counted before the hook runs, so RefreshCount called from inside the hook includes this
  // refresh.
  ++S().refreshes[size_t(s)];
  if (S().onRefresh) S().onRefresh(s);
}

// The controls take their places, captions and visibility, the menu entries their states, as
// on the real platform; once per run (until Reset), as there.
void CreateWindows(const WindowsForm& form) {
  State& s = S();
  if (s.windowsBuilt) return;
  s.windowsBuilt = true;
  s.windows = form;
  for (const WindowForm* w : {&form.main, &form.title})
    for (const ControlItem& c : w->controls) {
      // An id outside the enumeration has no slot in the arrays, so such a control is skipped here
      // and found only in the stored form.
      if (size_t(c.ctl) >= size_t(Ctl::Count)) continue;
      // Written straight into the table, not through MoveControl, so the surfaces of Picture5 and
      // Picture6 are not resized here.
      s.rects[size_t(c.ctl)] = {c.x, c.y, c.w, c.h};
      s.visible[size_t(c.ctl)] = c.visible;
      s.labels[size_t(c.ctl)] = c.caption;
    }
  // Both windows start hidden, whatever Reset or the form's controls put in their slots.
  s.visible[size_t(Ctl::MainWindow)] = s.visible[size_t(Ctl::TitleWindow)] = false;
  for (const MenuItem& m : form.menus) {
    if (size_t(m.id) >= size_t(Menu::Count)) continue;
    s.menuEnabled[size_t(m.id)] = m.enabled;
    s.menuChecked[size_t(m.id)] = m.checked;
  }
}

void ShowControl(Ctl c, bool v) { S().visible[size_t(c)] = v; }
bool IsControlVisible(Ctl c) { return S().visible[size_t(c)]; }
void MoveControl(Ctl c, int l, int t, int w, int h) {
  S().rects[size_t(c)] = {l, t, w, h};
  // These two pictures have surfaces that follow the size of their control.
  if (c == Ctl::Picture5) ResizeSurface(Surf::Picture5, w, h);
  if (c == Ctl::Picture6) ResizeSurface(Surf::Picture6, w, h);
}
void SetCaption(Ctl c, const std::string& t) { S().labels[size_t(c)] = t; }
std::string Caption(Ctl c) { return S().labels[size_t(c)]; }
void SetLabelColor(Ctl c, uint32_t rgb) { S().labelColors[size_t(c)] = rgb; }
void SetScrollValue(Ctl c, int v) {
  int& cur = S().scroll[size_t(c)];
  // Only a change raises an event. This also stops a handler that sets the same value again from
  // calling itself without end.
  if (cur == v) return;
  // Stored before the dispatch, so a handler that asks ScrollValue gets the new position. The
  // event skips the script and is handled before this function returns.
  cur = v;
  Event e{EventKind::ScrollChange};
  e.ctl = c;
  e.value = v;
  DispatchEvent(e);
}
int ScrollValue(Ctl c) { return S().scroll[size_t(c)]; }
void SetShapeRings(const std::vector<uint32_t>& rings) { S().shapeRings = rings; }
uint32_t WindowBackgroundColor() { return 0xFFFFFF; }
void SetWindowCaption(const std::string& t) {
  S().caption = t;
  S().captions.push_back(t);
}
std::string WindowCaption() { return S().caption; }
void ShowMainWindow(bool maximised) {
  S().visible[size_t(Ctl::MainWindow)] = true;
  S().maximised = maximised;
}
int ScreenWidth() { return S().screenWidth; }
// A fixed corner that MapViewPosition builds on: 100 + 4 across and 50 + 47 down give its 104 and
// 97.
void WindowPosition(int& l, int& t) { l = 100; t = 50; }
// The map view sits where a window with a 4-pixel border, a caption and a menu bar puts it.
void MapViewPosition(int& l, int& t) { l = 104; t = 97; }
void SetPointerPosition(int x, int y) {
  S().pointerX = x;
  S().pointerY = y;
}
void EnableMenu(Menu m, bool e) { S().menuEnabled[size_t(m)] = e; }
bool IsMenuEnabled(Menu m) { return S().menuEnabled[size_t(m)]; }
void CheckMenu(Menu m, bool c) { S().menuChecked[size_t(m)] = c; }
bool IsMenuChecked(Menu m) { return S().menuChecked[size_t(m)]; }
void PopupGameMenu() {}
// Returns at once instead of waiting for the player; messages and warnings share one log, in the
// order shown.
void MessageBox(const std::string& text) { S().boxes.push_back(text); }
void WarningBox(const std::string& text) { S().boxes.push_back(text); }

int32_t NowMs() { return S().now; }
void SleepMs(int32_t ms) { headless::Advance(ms); }

// The clock moves on to the next scripted entry, or by ms when none comes sooner.
void WaitForEvents(int32_t ms) {
  if (ms <= 0) return;
  int32_t until = S().now + ms;
  // An overdue entry counts as due now, so the clock then stays put. At 100 with a wait of 50, an
  // entry at 120 stops the clock at 120, one at 80 leaves it at 100, and with none it reaches 150.
  for (const auto& e : S().script) until = std::min(until, std::max(e.at, S().now));
  headless::Advance(until - S().now);
}

void ProcessEvents() {
  // Events handled here may process events again (a handler that waits); each scripted entry
  // is taken off the script before it runs, so it is delivered exactly once.
  for (;;) {
    auto& sc = S().script;
    // The script is kept in the order it was written, not by time, so the earliest entry is
    // searched for anew on each pass. Entries that a handler adds for the present moment therefore
    // still run in this call.
    auto it = std::min_element(sc.begin(), sc.end(), [](const auto& a, const auto& b) {
      return a.at != b.at ? a.at < b.at : a.order < b.order;
    });
    if (it == sc.end() || it->at > S().now) break;
    // Moved into a local first, because the handler may add entries and the vector may then move
    // its storage.
    headless::Scripted item = std::move(*it);
    sc.erase(it);
    if (item.isCall) item.call();
    else headless::Deliver(item.event);
  }
}

void KeyboardSnapshot(uint8_t out[256]) {
  State& s = S();  // once: the enemy phase looks at the keys on every step of every walk
  for (int i = 0; i < 256; ++i) {
    // 0x80 means down, 0x01 pressed since the last snapshot. A key tapped and released in between
    // reads 0x81 once and 0 afterwards; one still held reads 0x81, then 0x80.
    out[i] = uint8_t((s.keyDown[i] || s.tapped[i] ? 0x80 : 0) | (s.tapped[i] ? 0x01 : 0));
    s.tapped[i] = false;
  }
  s.clicked = false;
}

// Only looks: a press keeps this true, even after the key is released, until KeyboardSnapshot
// clears it.
bool PressWaiting() {
  return S().clicked || std::find(std::begin(S().tapped), std::end(S().tapped), true) != std::end(S().tapped);
}

void SetButtonCodes(const uint8_t*) {}  // the script presses the codes themselves

bool ReadFile(const std::string& name, uint8_t* buf, size_t size, size_t* length) {
  // Cleared first, so a missing file leaves zeros in the buffer and a short one leaves zeros after
  // its data.
  std::memset(buf, 0, size);
  if (length) *length = 0;
  auto it = S().files.find(name);
  if (it == S().files.end()) return false;
  // The size of the whole file, not of the part copied. UseLanguage relies on this: it reads one
  // byte to learn how large a buffer it needs.
  if (length) *length = it->second.size();
  const size_t n = std::min(size, it->second.size());
  if (n > 0) std::memcpy(buf, it->second.data(), n);  // an empty file has no data to copy
  return true;
}
bool WriteFile(const std::string& name, const uint8_t* data, size_t size) {
  // A refused write leaves the old contents, the log and the time stamp untouched.
  if (S().writesFail) return false;
  S().files[name].assign(data, data + size);
  S().fileTimes[name] = S().now;
  S().written.push_back(name);
  // Called last, so the hook can already read the new contents.
  if (S().onFileWritten) S().onFileWritten(name);
  return true;
}
bool PatchFile(const std::string& name, size_t offset, const uint8_t* data, size_t size) {
  auto it = S().files.find(name);
  if (it == S().files.end() || S().writesFail) return false;
  // Writing past the end grows the file with zeros between: 4 bytes at offset 12 of a 10-byte file
  // make 16 bytes, with bytes 10 and 11 zero. A missing file is not created.
  if (it->second.size() < offset + size) it->second.resize(offset + size, 0);
  std::memcpy(it->second.data() + offset, data, size);
  S().written.push_back(name);
  if (S().onFileWritten) S().onFileWritten(name);
  return true;
}
bool FileExists(const std::string& name) { return S().files.count(name) != 0; }
std::string FileModifiedText(const std::string& name) {
  auto it = S().fileTimes.find(name);
  if (it == S().fileTimes.end() || !FileExists(name)) return "";
  // The seconds run from 10 to 59 and so always have two digits: a file stamped at 3500 ms shows
  // 13, and one at 50000 ms is back at 10.
  return "2026/12/18 12:00:" + std::to_string(10 + (it->second / 1000) % 50);
}

bool MusicOpen(const std::string& name) {
  // Logged before the check, so failed attempts show too. A failed open leaves the music state as
  // it was.
  S().music.push_back("open " + name);
  if (!FileExists(name)) return false;
  S().musicOpen = true;
  S().musicPlaying = false;
  return true;
}
std::string MusicStatus() {
  State& s = S();
  s.music.push_back("status");
  if (!s.musicOpen) return "";
  // The end of a tune is noticed only when the status is asked for. With length 3000 and a start
  // at 1000 it still plays at 3999 and has stopped at 4000.
  if (s.musicPlaying && s.musicLength > 0 && s.now - s.musicStarted >= s.musicLength) s.musicPlaying = false;
  return s.musicPlaying ? "playing" : "stopped";
}
// Needs no state of its own, since MusicPlay counts from the beginning each time.
void MusicSeekStart() { S().music.push_back("seek"); }
void MusicPlay() {
  State& s = S();
  s.music.push_back("play");
  if (!s.musicOpen) return;
  s.musicPlaying = true;
  s.musicStarted = s.now;
}
void MusicClose() {
  S().music.push_back("close");
  S().musicOpen = S().musicPlaying = false;
}
void PlayEffect(const std::string& name) { S().effects.push_back(name); }

const PlayerSettings& Settings() { return S().settings; }
// The settings stay in memory; a failing disk (FailWrites) refuses them like any other file.
bool SetSettings(const PlayerSettings& settings) {
  // Kept even when the result is false, so Settings returns the new values either way.
  S().settings = settings;
  return !S().writesFail;
}

bool AnotherInstanceRunning() { return S().anotherInstance; }
void ShowDocument(const std::string& name) { S().docs.push_back(name); }
// Throws instead of exiting, which unwinds the game's calls back to a test that catches
// ProgramEnded and lets it go on to inspect the state.
[[noreturn]] void EndProgram() { throw headless::ProgramEnded{}; }

}  // namespace platform
