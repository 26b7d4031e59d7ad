// The main window's layout and the small window services the screens share: the colour
// schemes of the side windows, the map controls shown and hidden as a group, the
// right-aligned number printer, the cursor-frame colour and the hidden statistics caption.
#include "display/layout.h"

#include "display/colour_marks.h"
#include "display/threat_marks.h"
#include "display/walk.h"
#include "display/wholemap.h"

#include <algorithm>

#include "core/state.h"
#include "core/text.h"
#include "display/renderer.h"
#include "platform/surface.h"

using platform::Ctl;
using platform::Face;
using platform::Menu;
using platform::Rgb;
using platform::Surf;

platform::Surf TextDC = platform::Surf::Picture5;
uint32_t Picture5FillColor = 0;

namespace {

constexpr uint32_t kCursorRed = Rgb(255, 0, 0);
bool gCursorRed = true;  // the cursor frame's border is red (else the window colour)

using platform::Align;
using platform::ControlKind;

// The main window's controls in pixels of their parent, in the order they stand from the
// back to the front: the map view with the cursor frame in it and its scroll bars, the
// terrain frame with its picture and labels, the side windows. The frame, the colour label and
// the side windows wait hidden until the main window's start shows them.
struct ControlRow {
  Ctl ctl;
  ControlKind kind;
  Ctl parent;  // Ctl::Count: the window itself
  int left, top, width, height;
  const char* caption;  // labels and the frame: set by the layout when not empty
  Align align;
  bool visible;
};
constexpr Ctl kWindow = Ctl::Count;
constexpr int kClientWidth = 791, kClientHeight = 543;  // below the menu bar
constexpr ControlRow kControls[] = {
    {Ctl::Picture1, ControlKind::Picture, kWindow, 0, 0, 576, 512, "", Align::Left, true},
    {Ctl::Shape1, ControlKind::CursorFrame, Ctl::Picture1, 0, 0, 32, 32, "", Align::Left, true},
    {Ctl::HScroll1, ControlKind::ScrollBar, kWindow, 0, 512, 577, 16, "", Align::Left, true},
    {Ctl::VScroll1, ControlKind::ScrollBar, kWindow, 576, 0, 16, 513, "", Align::Left, true},
    {Ctl::Frame1, ControlKind::Frame, kWindow, 600, 0, 177, 121, N_("地形情報"), Align::Left, false},
    {Ctl::Picture3, ControlKind::Picture, Ctl::Frame1, 8, 48, 68, 68, "", Align::Left, true},
    {Ctl::Label3, ControlKind::Label, Ctl::Frame1, 16, 16, 53, 14, N_("座標 横 -"), Align::Left, true},
    {Ctl::Label5, ControlKind::Label, Ctl::Frame1, 64, 16, 17, 14, "", Align::Right, true},
    {Ctl::Label4, ControlKind::Label, Ctl::Frame1, 88, 16, 27, 14, N_("縦 -"), Align::Left, true},
    {Ctl::Label6, ControlKind::Label, Ctl::Frame1, 112, 16, 19, 14, "", Align::Centre, true},
    {Ctl::Label1, ControlKind::Label, Ctl::Frame1, 16, 32, 49, 14, "", Align::Centre, true},
    {Ctl::Label2, ControlKind::Label, Ctl::Frame1, 88, 40, 62, 14, N_("必要移動力"), Align::Left, true},
    {Ctl::Label7, ControlKind::Label, Ctl::Frame1, 80, 56, 83, 14, "", Align::Centre, true},
    {Ctl::Label8, ControlKind::Label, Ctl::Frame1, 96, 80, 54, 14, N_("地形効果"), Align::Left, true},
    {Ctl::Label10, ControlKind::Label, Ctl::Frame1, 104, 96, 22, 14, "", Align::Right, true},
    {Ctl::Label9, ControlKind::Label, Ctl::Frame1, 128, 96, 14, 14, "%", Align::Left, true},
    {Ctl::Label11, ControlKind::Label, kWindow, 672, 128, 37, 14, N_("情　報"), Align::Left, false},
    {Ctl::Picture5, ControlKind::Picture, kWindow, 600, 144, 179, 189, "", Align::Left, false},
    {Ctl::Picture6, ControlKind::Picture, kWindow, 600, 336, 179, 184, "", Align::Left, false},
};

// The surface each picture shows.
Surf SurfaceOf(Ctl c) {
  switch (c) {
    case Ctl::Picture1: return Surf::Picture1;
    case Ctl::Picture3: return Surf::Picture3;
    case Ctl::Picture5: return Surf::Picture5;
    case Ctl::Picture6: return Surf::Picture6;
    default: return Surf::Count;
  }
}

struct Scheme {
  uint32_t back, fill;
};
// Background of the message and detail windows, and the message window's frame colour.
constexpr Scheme kSchemes[5] = {
    {Rgb(255, 255, 128), Rgb(255, 0, 0)},   {Rgb(106, 237, 240), Rgb(0, 0, 255)},
    {Rgb(128, 255, 128), Rgb(0, 128, 0)},   {Rgb(254, 196, 255), Rgb(152, 39, 143)},
    {Rgb(209, 209, 209), Rgb(0, 0, 0)},
};

// The map view's own texts (loading, saved, banners, chapter titles) are large white Mincho.
void UseMapViewFont() {
  platform::SetFont(Surf::Picture1, Face::Mincho, 36, true);
  platform::SetTextColor(Surf::Picture1, Rgb(255, 255, 255));
}

}  // namespace

void CaptionMainWindow() {
  for (const ControlRow& c : kControls)
    if (*c.caption) platform::SetCaption(c.ctl, Tr(c.caption));
}

void LayoutMainWindow() {
  for (const ControlRow& c : kControls)
    if (c.ctl != Ctl::Shape1) platform::MoveControl(c.ctl, c.left, c.top, c.width, c.height);  // Shape1: below
  CaptionMainWindow();
  platform::MoveControl(Ctl::Shape1, CursorPx, CursorPy, 32, 32);

  platform::SetBackColor(Surf::Picture1, 0);
  UseMapViewFont();
  platform::SetFont(Surf::Picture5, Face::Gothic, 9);
  platform::SetTextColor(Surf::Picture5, 0);
  platform::SetFont(Surf::Picture6, Face::Mincho, 12);
  platform::SetTextColor(Surf::Picture6, 0);
  platform::SetBackColor(Surf::Form, platform::WindowBackgroundColor());
  platform::SetFont(Surf::Form, Face::Gothic, 12);
  platform::SetTextColor(Surf::Form, 0);

  gCursorRed = true;
  ShowCursorFrame();
}

void ShowCursorFrame() {
  if (!gCursorRed) platform::SetShapeRings({platform::WindowBackgroundColor()});
  else if (ColourVisionMarks()) platform::SetShapeRings({kCueDark, kCursorRed, kCueLight});
  else platform::SetShapeRings({kCursorRed});
}

platform::WindowForm MainWindowForm() {
  platform::WindowForm w;
  w.caption = "Tarvane";
  w.width = kClientWidth;
  w.height = kClientHeight;
  w.surf = Surf::Form;
  for (const ControlRow& r : kControls) {
    platform::ControlItem c;
    c.ctl = r.ctl;
    c.kind = r.kind;
    c.parent = r.parent;
    c.x = r.left;
    c.y = r.top;
    c.w = r.width;
    c.h = r.height;
    c.visible = r.visible;
    c.surf = SurfaceOf(r.ctl);
    c.mouse = r.ctl == Ctl::Picture1;  // the map view takes the mouse; the side windows do not
    c.caption = r.caption;
    c.align = r.align;
    // The scroll bars move the camera by whole cells, four at a click beside the thumb.
    c.max = r.ctl == Ctl::HScroll1 ? kMaxScrollX / kCell : r.ctl == Ctl::VScroll1 ? kMaxScrollY / kCell : 0;
    c.pageStep = 4;
    w.controls.push_back(c);
  }
  return w;
}

void ApplyColorScheme() {
  if (ColorScheme > 4) return;
  const Scheme& s = kSchemes[ColorScheme];
  // A new background repaints the window, as a picture box does.
  for (Surf w : {Surf::Picture5, Surf::Picture6}) {
    platform::SetBackColor(w, s.back);
    platform::Clear(w);
  }
  Picture5FillColor = s.fill;
  PanelDrawn = 0;  // the unit panel under the cursor is drawn again on the new background
}

void Label11_Click() {
  ColorScheme = ColorScheme > 3 ? 0 : ColorScheme + 1;
  ApplyColorScheme();
  platform::Refresh(Surf::Picture5);
}

void Label3_Click() {
  gCursorRed = !gCursorRed;
  ShowCursorFrame();
}

void Label6_Click() {
  const int total = Turn + PastTurns;
  const int points = std::max(total, 40) - 40 + PenaltyCount1 + PenaltyCount2 / 4;
  platform::SetWindowCaption(TrFormat("%d %d %d %d 左から減点数、総ターン数、？、？",
                                      {std::to_string(points), std::to_string(total),
                                       std::to_string(PenaltyCount1), std::to_string(PenaltyCount2)}));
  platform::SleepMs(1000);
}

void SetMapControls(uint8_t mode, int16_t show) {
  const bool on = show != 0;
  EraseWholeMapLegend();
  for (Menu m : {Menu::Msave, Menu::Mreturn, Menu::Mload, Menu::Mzen, Menu::Mthreat})
    platform::EnableMenu(m, on);
  for (Ctl c : {Ctl::Shape1, Ctl::Frame1, Ctl::HScroll1, Ctl::VScroll1}) platform::ShowControl(c, on);
  if (mode != 1) {
    platform::ShowControl(Ctl::Label11, on);
    platform::ShowControl(Ctl::Picture5, on);
    platform::ShowControl(Ctl::Picture6, false);
  }
  if (mode != 2) {
    std::fill(std::begin(UiFlags), std::end(UiFlags), int16_t(0));
    MenuCursor = 0;
    StayFlag = 0;
    EnemyPhase = 0;
    CombatOver = 0;
    ShowRange = 0;
    // The message window as the last press left it (a closed menu) is what the screen shows
    // while the map is out of the player's hands.
    platform::Refresh(Surf::Picture5);
    platform::ProcessEvents();
  }
}

namespace {
bool gNoticeUp;          // a notice stands on the map view, due to go at gNoticeEnd
int32_t gNoticeEnd;
struct WaitingNotice {
  int x = 0, y = 0;
  std::string text;      // empty when none waits
} gWaiting;              // a notice given before the main window was shown
}  // namespace

void ForgetMapNotice() { gNoticeUp = false; }
bool MapNoticeShown() { return gNoticeUp; }

void PrintOnMapView(int x, int y, const std::string& text) {
  ForgetMapNotice();  // a new text (a chapter title, NOW LOADING) is not wiped by an old notice
  UseMapViewFont();
  platform::PrintAt(Surf::Picture1, x, y, text);
}

void PrintCentredOnMapView(int y, const std::string& text) {
  ForgetMapNotice();
  UseMapViewFont();
  const platform::Surface& view = platform::GetSurface(Surf::Picture1);
  const int width = platform::TextWidth(text, view.face, view.points, view.bold, view.italic);
  platform::PrintAt(Surf::Picture1, std::max(0, (view.w - width) / 2), y, text);
}

void ShowMapNotice(int x, int y, const std::string& text, const std::string& detail) {
  if (!platform::IsControlVisible(Ctl::MainWindow)) {
    gWaiting = {x, y, text};
    return;
  }
  if (x < 0) PrintCentredOnMapView(y, text);
  else PrintOnMapView(x, y, text);
  if (!detail.empty()) {
    // The smaller line below says why, centred whatever the big line's place.
    const platform::Surface& view = platform::GetSurface(Surf::Picture1);
    const int width = platform::TextWidth(detail, view.face, 18, true, false);
    platform::SetFontSize(Surf::Picture1, 18);
    platform::PrintAt(Surf::Picture1, std::max(0, (view.w - width) / 2), y + 44, detail);
    UseMapViewFont();
  }
  platform::Refresh(Surf::Picture1);
  gNoticeUp = true;
  gNoticeEnd = int32_t(uint32_t(platform::NowMs()) + kMapNoticeMs);
}

void ShowWaitingMapNotice() {
  if (gWaiting.text.empty()) return;
  const WaitingNotice w = gWaiting;
  gWaiting = {};
  ShowMapNotice(w.x, w.y, w.text);
}

void ExpireMapNotice() {
  if (!gNoticeUp || int32_t(uint32_t(platform::NowMs()) - uint32_t(gNoticeEnd)) < 0) return;
  gNoticeUp = false;
  // Only the map itself is drawn again: not over the whole-map view, the game-over picture or
  // a phase that draws its own frames.
  if (platform::IsControlVisible(Ctl::VScroll1) && GameOver == 0 && EnemyPhase == 0) RedrawMap();
}

void Text(int16_t x, int16_t y, const std::string& value) {
  TextRect[0] = 0;
  TextRect[1] = y;
  TextRect[2] = x;
  const platform::Surface& f = platform::GetSurface(TextDC);
  const int width = platform::TextWidth(value, f.face, f.points, f.bold, f.italic);
  platform::DrawText(TextDC, x - width, y, value, f.face, f.points, f.bold, f.italic, f.textColor);
}

// Numbers are printed as their plain digits (a minus sign when negative), no leading blank.
void Text(int16_t x, int16_t y, long value) { Text(x, y, std::to_string(value)); }

void ResetDisplayState() {
  TextDC = Surf::Picture5;
  Picture5FillColor = 0;
  gCursorRed = true;
  gNoticeUp = false;
  gNoticeEnd = 0;
  gWaiting = {};
  ResetThreatMarks();
  WalkInProgress = false;
}
