// The title window: a drawn picture that fades in through five dither masks, four entries
// (new game, continue, help, quit), the slot list with its summaries, the difficulty choice
// and the fade-out with "NOW LOADING" before the main window takes over. The window runs on
// events: it waits here, processing them, until a game is chosen. Besides the mouse and the
// function keys, the game's buttons choose (and so a pad, which presses them): the directions
// move a mark, confirm takes what is marked, cancel goes back to the four entries.
#include <algorithm>
#include <iterator>
#include <string>

#include "core/clock.h"
#include "core/presses.h"
#include "core/state.h"
#include "core/text.h"
#include "data/gamedata.h"
#include "data/saves.h"
#include "game/mainloop.h"
#include "game/title.h"
#include "platform/surface.h"
#include "player/buttons.h"
#include "ui/ui.h"

using platform::Ctl;
using platform::Face;
using platform::Rgb;
using platform::Rop;
using platform::Surf;

namespace {

constexpr float kTitlePoints = 14.25f;
constexpr uint32_t kOrange = Rgb(255, 170, 50);
constexpr uint32_t kButtonFill = Rgb(255, 200, 100);
constexpr int kKeyF1 = 112;

// The four menu labels Label2(0..3) and their resting tops.
constexpr Ctl kMenuLabels[4] = {Ctl::TitleLabel2_0, Ctl::TitleLabel2_1, Ctl::TitleLabel2_2, Ctl::TitleLabel2_3};
struct LabelPlace {
  int left, top, width, height;
};
constexpr LabelPlace kMenuPlaces[4] = {
    {112, 152, 161, 33}, {112, 200, 161, 33}, {112, 248, 161, 33}, {328, 264, 65, 25}};
// The difficulty labels Label3(0..1), EASY above NORMAL.
constexpr Ctl kLevelLabels[2] = {Ctl::TitleLabel3_0, Ctl::TitleLabel3_1};
constexpr LabelPlace kLevelPlaces[2] = {{112, 104, 169, 41}, {112, 152, 169, 41}};
// The window's transparent labels in bold Mincho: the title, the four entries, and the two
// difficulties, hidden until a new game asks for one.
struct TitleLabelRow {
  Ctl ctl;
  const char* caption;
  float points;
  LabelPlace place;
  bool visible;
};
constexpr TitleLabelRow kTitleLabels[] = {
    {Ctl::TitleLabel1, "WAR Tarvane", 48.0f, {24, 48, 345, 73}, true},
    {kMenuLabels[0], N_("最初から"), 20.25f, kMenuPlaces[0], true},
    {kMenuLabels[1], N_("続きから"), 20.25f, kMenuPlaces[1], true},
    {kMenuLabels[2], N_("ゲームの説明"), 18.0f, kMenuPlaces[2], true},
    {kMenuLabels[3], N_("終了"), 18.0f, kMenuPlaces[3], true},
    {kLevelLabels[0], "EASY", 27.75f, kLevelPlaces[0], false},
    {kLevelLabels[1], "NORMAL", 27.75f, kLevelPlaces[1], false},
};
constexpr uint32_t kLiftedGrey = Rgb(128, 128, 128);
constexpr uint32_t kMarkRed = Rgb(210, 30, 30);
constexpr int kBackRow = 5;  // "戻  る" below the four rows of the slot list

// What the window does once the event that is being handled returns.
enum class TitleNext { Stay, Reload, Start };

int16_t ContinueMode = 0;     // -1 after "続きから"
int16_t SlotExists[5] = {};   // slots 1..4: -1 when the last slot list found the file
int16_t OverwriteMarked = 0;  // -1 once a slot was marked with "消す"
TitleNext Next = TitleNext::Stay;
bool Leaving = false;         // the fade-out has begun: no more input is taken
int ContinueKey = 0;          // the function key that continued a game, 0 for a click
int ShownFree = 0;            // the row the slot list shows free after "消す", 0 none
// What the buttons have marked on the screen shown: an entry 0..3, a slot row 1..4 or
// kBackRow, a difficulty 0..1; -1 while nothing is marked (until a button is used).
int Marked = -1;

std::string SlotFile(int n) { return "data/save" + std::to_string(n) + ".sav"; }

void SetTitleFont(float points) { platform::SetFont(Surf::Title, Face::Mincho, points, true); }

void PrintAt(int x, int y, const std::string& text) {
  platform::SetTextPos(Surf::Title, x, y);
  platform::Print(Surf::Title, text);
}

// Copies dither mask p with AND over the whole window, tile by tile.
void MaskWindow(int p) {
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 16; ++c)
      platform::Blit(Surf::Title, 25 * c, 30 * r, 25, 30, Surf::TitleMasks, 25 * p, 0, Rop::And);
}

// Pale yellow bands fading toward white downward.
void DrawBackground() {
  platform::SetPenWidth(Surf::Title, 10);
  for (int i = 0; i <= 30; ++i) platform::Line(Surf::Title, 0, 10 * i, 400, 10 * i, Rgb(255, 240, 7 * i));
}

void DrawTitlePicture() {
  DrawBackground();
  platform::BoxFill(Surf::Title, 30, 30, 370, 130, Rgb(255, 255, 50));
  // A green wedge behind each of the first three entries, an orange one behind "終了".
  for (int i = 0; i <= 10; ++i) {
    const uint32_t green = Rgb(150, 255, 150 - 15 * i);
    platform::Line(Surf::Title, 120, 150, 270 - 5 * i, 150 + 3 * i, green);
    platform::Line(Surf::Title, 120, 200, 270 - 5 * i, 200 + 3 * i, green);
    platform::Line(Surf::Title, 120, 250, 270 - 5 * i, 250 + 3 * i, green);
    platform::Line(Surf::Title, 330, 270, 380 - i, 270 + i, Rgb(255, 150, 150 - 15 * i));
  }
  platform::SetPenWidth(Surf::Title, 2);
  platform::BoxOutline(Surf::Title, 1, 1, 399, 299, Rgb(150, 70, 10));
  platform::SetPenWidth(Surf::Title, 4);
  platform::BoxOutline(Surf::Title, 9, 9, 391, 291, kOrange);
  platform::BoxOutline(Surf::Title, 4, 4, 396, 296, Rgb(255, 120, 50));
  platform::SetPenWidth(Surf::Title, 5);
  platform::Refresh(Surf::Title);
}

// A label lifted by three pixels and greyed is the one the pointer (or a button) is on.
void LiftLabel(Ctl c, const LabelPlace& p, bool lifted) {
  platform::MoveControl(c, p.left, p.top - (lifted ? 3 : 0), p.width, p.height);
  platform::SetLabelColor(c, lifted ? kLiftedGrey : 0);
}

void PutMenuLabelsBack() {
  for (int i = 0; i < 4; ++i) LiftLabel(kMenuLabels[i], kMenuPlaces[i], false);
}

void WindowLoad() {
  NewGameMode = 0;
  ContinueMode = 0;
  Leaving = false;
  Marked = -1;
  // The check looks in the data folder the game reads from, beside the program.
  if (!LoadItemTable()) EndForContentFault();
  platform::SetBackColor(Surf::Title, 0);
  platform::SetTextColor(Surf::Title, 0);
  SetTitleFont(kTitlePoints);
  platform::BoxFill(Surf::Title, 0, 0, 399, 299, 0);
  platform::ShowControl(Ctl::TitleLabel1, true);
  for (Ctl c : kMenuLabels) platform::ShowControl(c, true);
  platform::ShowControl(Ctl::TitleLabel3_0, false);
  platform::ShowControl(Ctl::TitleLabel3_1, false);
  PutMenuLabelsBack();
  for (int p = 0; p <= 4; ++p) {
    MaskWindow(p);
    platform::ShowControl(Ctl::TitleWindow, true);
    platform::Refresh(Surf::Title);
    platform::ProcessEvents();
    DrawTitlePicture();
  }
}

// The summary of an existing slot: sets Chapter, Turn and EasyMode from the file, when the file
// is a save the game can load; otherwise it returns what is wrong with it and sets nothing.
std::string TakeSlotSummary(int n) {
  const SlotSummary s = ReadSlotSummary(n);
  if (!s.fault.empty()) return s.fault;
  Chapter = s.chapter;
  Turn = s.turn;
  EasyMode = s.easy;
  return "";
}

// A red frame inside the marked row, or around "戻  る".
void DrawSlotMark(int row) {
  platform::SetPenWidth(Surf::Title, 2);
  if (row == kBackRow) platform::BoxOutline(Surf::Title, 161, 256, 229, 284, kMarkRed);
  else platform::BoxOutline(Surf::Title, 55, 50 * row + 5, 345, 50 * row + 45, kMarkRed);
  platform::SetPenWidth(Surf::Title, 5);
}

// The slot list; row `forcedEmpty` (0 = none) reads as free whatever its file says. The
// buttons' mark, once they made one, is drawn on it.
void ShowSlotList(int forcedEmpty) {
  ShownFree = forcedEmpty;
  DrawBackground();
  platform::SetPenWidth(Surf::Title, 5);
  platform::BoxOutline(Surf::Title, 9, 9, 391, 291, kOrange);
  platform::BoxOutline(Surf::Title, 2, 2, 398, 298, Rgb(255, 120, 50));
  platform::ShowControl(Ctl::TitleLabel1, false);
  for (Ctl c : kMenuLabels) platform::ShowControl(c, false);
  platform::BoxOutline(Surf::Title, 50, 50, 350, 250, kOrange);
  platform::BoxOutline(Surf::Title, 50, 100, 350, 200, kOrange);
  platform::Line(Surf::Title, 50, 150, 350, 150, kOrange);
  if (NewGameMode >= 1) {
    SetTitleFont(9);
    PrintAt(50, 20, Tr("記録が無い所を選んでください。全部ある時は、"));
    PrintAt(50, 33, Tr("消すを選んでください。"));
    SetTitleFont(14);
  } else {
    PrintAt(50, 20, Tr("マウスで選んでクリックしてください。"));
  }
  for (int n = 1; n <= 4; ++n) {
    const int y0 = 15 + 50 * n;
    if (n == forcedEmpty || !platform::FileExists(SlotFile(n))) {
      SlotExists[n] = 0;
      PrintAt(70, y0, Tr("記録がありません"));
      continue;
    }
    SlotExists[n] = -1;
    PrintAt(70, y0, SlotName(n));
    SetTitleFont(12);
    if (TakeSlotSummary(n).empty()) {
      PrintAt(170, y0 - 8, TrFormat("%d章　%dターン目", {std::to_string(Chapter), std::to_string(Turn)}));
      PrintAt(330, y0 - 8, EasyMode == 1 ? "E" : "N");
    } else {
      PrintAt(170, y0 - 8, Tr("読めない記録です"));  // choosing it says why
    }
    PrintAt(170, y0 + 12, platform::FileModifiedText(SlotFile(n)));
    SetTitleFont(14);
    if (NewGameMode >= 1) {
      // The word in a size that fits its 30 x 21 box, centred in it.
      platform::BoxFill(Surf::Title, 356, y0, 385, y0 + 20, kButtonFill);
      SetTitleFont(11);
      const char* erase = Tr("消す");
      const int width = platform::TextWidth(erase, Face::Mincho, 11, true, false);
      PrintAt(356 + (30 - width) / 2, y0 + 1, erase);
      SetTitleFont(14);
    }
  }
  platform::BoxFill(Surf::Title, 165, 260, 225, 280, kButtonFill);
  PrintAt(170, 260, Tr("戻  る"));
  if (Marked >= 1) DrawSlotMark(Marked);
  platform::Refresh(Surf::Title);
}

void ShowDifficultyChoice() {
  Marked = -1;
  DrawBackground();
  PrintAt(50, 210, Tr("マウスで好きな方を選んでください。"));
  SetTitleFont(24);
  PrintAt(110, 40, Tr("難易度設定"));
  platform::Refresh(Surf::Title);
  platform::ShowControl(Ctl::TitleLabel3_0, true);
  platform::ShowControl(Ctl::TitleLabel3_1, true);
}

void FadeOut() {
  Leaving = true;
  for (Ctl c : kMenuLabels) platform::ShowControl(c, false);
  platform::SetTextColor(Surf::Title, Rgb(255, 255, 255));
  SetTitleFont(18);
  for (int k = 4; k >= 0; --k) {
    MaskWindow(k);
    PrintAt(200, 260, "NOW LOADING");
    WaitMs(20);
    platform::Refresh(Surf::Title);
  }
  platform::SetBackColor(Surf::Title, 0);
  platform::Clear(Surf::Title);
  PrintAt(200, 260, "NOW LOADING");
  platform::Refresh(Surf::Title);
}

void ContinueSlot(int n) {
  SaveSlot = uint8_t(n);
  // A file the game cannot load (cut off, damaged, not one of its saves) starts nothing: the
  // player is told why and stays where the choice was made.
  std::string fault;
  if (!ReadSaveFile(&fault)) {
    platform::MessageBox(TrFormat("%sは読めません。\n%s", {SlotName(n), fault.empty() ? Tr("ファイルがありません") : fault}));
    ContinueKey = 0;
    return;
  }
  FadeOut();
  Next = TitleNext::Start;
}

void StartNewGame(bool easy) {
  platform::ShowControl(Ctl::TitleLabel3_0, false);
  platform::ShowControl(Ctl::TitleLabel3_1, false);
  if (easy) NewGameMode = 2;
  if (!LoadRoster(easy ? 1 : 0)) EndForContentFault();
  OptAutoCursor = 1;
  Turn = 1;
  Chapter = 1;
  if (!LoadMap(1)) EndForContentFault();
  FadeOut();
  Next = TitleNext::Start;
}

bool SlotListShown() { return ContinueMode == -1 || NewGameMode == 1; }

void TitleLabel2_Click(int index) {
  switch (index) {
    case 0:
      NewGameMode = 1;
      Marked = -1;
      ShowSlotList(0);
      break;
    case 1:
      ContinueMode = -1;
      Marked = -1;
      ShowSlotList(0);
      break;
    case 2: ShowHelp(); break;
    case 3: platform::EndProgram();
  }
}

// The pointer on an entry lifts it; the buttons then move on from there.
void TitleLabel2_MouseMove(int index) {
  LiftLabel(kMenuLabels[index], kMenuPlaces[index], true);
  Marked = index;
}

void ChooseFreeSlot(int n) {
  SaveSlot = uint8_t(n);
  ShowDifficultyChoice();
}

// The file is not deleted: the new game overwrites it when it is first saved.
void MarkSlotFree(int n) {
  OverwriteMarked = -1;
  SlotExists[n] = 0;
  ShowSlotList(n);
}

void TitleForm_MouseDown(int x, int y) {
  if (platform::IsControlVisible(Ctl::TitleLabel3_0) || !SlotListShown()) return;
  for (int n = 1; n <= 4; ++n) {
    const int y0 = 15 + 50 * n;
    const bool onRow = x >= 50 && x <= 350 && y >= 50 * n && y <= 50 * n + 50;
    if (ContinueMode == -1 && onRow && SlotExists[n] == -1) {
      ContinueSlot(n);
      return;
    }
    if (NewGameMode == 1 && onRow && SlotExists[n] == 0) {
      ChooseFreeSlot(n);
      return;
    }
    if (NewGameMode == 1 && SlotExists[n] == -1 && x >= 356 && x <= 385 && y >= y0 && y <= y0 + 20) {
      MarkSlotFree(n);
      return;
    }
  }
  if (x >= 165 && x <= 225 && y >= 260 && y <= 280) Next = TitleNext::Reload;
}

void TitleForm_KeyDown(int key) {
  if (NewGameMode != 0 || OverwriteMarked != 0) return;
  const int n = key - kKeyF1 + 1;
  if (n < 1 || n > 4 || !platform::FileExists(SlotFile(n))) return;
  ContinueKey = key;
  ContinueSlot(n);
}

// F2 to F4 are also the main window's save, step-back and load keys, which its loop polls:
// the key that continued a game must be up, and its tap forgotten, before that loop starts,
// or F3 would at once step back into the quick-save of whatever game was played last.
void WaitForContinueKeyUp() {
  if (ContinueKey == 0) return;
  for (;;) {
    platform::KeyboardSnapshot(KeyState);
    if ((KeyState[ContinueKey & 255] & 0x80) == 0) break;
    WaitMs(10);
  }
  ContinueKey = 0;
}

int MenuLabelIndex(Ctl c) {
  for (int i = 0; i < 4; ++i)
    if (kMenuLabels[i] == c) return i;
  return -1;
}

// ---- The game's buttons ------------------------------------------------------------------

enum class Screen { Entries, Slots, Difficulty };

Screen ScreenShown() {
  if (platform::IsControlVisible(Ctl::TitleLabel3_0)) return Screen::Difficulty;
  return SlotListShown() ? Screen::Slots : Screen::Entries;
}

// What the buttons can mark on a screen, in the order the directions go through it: on the
// slot list the rows a click would take (a used row of a new game is freed as by "消す",
// and taken by the next confirm), then "戻  る".
int Choices(Screen s, int out[kBackRow]) {
  if (s == Screen::Entries) {
    for (int i = 0; i < 4; ++i) out[i] = i;
    return 4;
  }
  if (s == Screen::Difficulty) {
    out[0] = 0;
    out[1] = 1;
    return 2;
  }
  int count = 0;
  for (int n = 1; n <= 4; ++n)
    if (NewGameMode == 1 || SlotExists[n] == -1) out[count++] = n;
  out[count++] = kBackRow;
  return count;
}

void ShowMark(Screen s) {
  switch (s) {
    case Screen::Entries:
      for (int i = 0; i < 4; ++i) LiftLabel(kMenuLabels[i], kMenuPlaces[i], i == Marked);
      break;
    case Screen::Difficulty:
      for (int i = 0; i < 2; ++i) LiftLabel(kLevelLabels[i], kLevelPlaces[i], i == Marked);
      break;
    case Screen::Slots: ShowSlotList(ShownFree); break;
  }
}

int FirstChoice(Screen s) {
  int choices[kBackRow];
  Choices(s, choices);
  return choices[0];
}

// A screen reached by the buttons opens with its first choice marked.
void TakeMarked(Screen s) {
  switch (s) {
    case Screen::Entries: {
      const int entry = Marked;
      TitleLabel2_Click(entry);
      if (entry > 1) break;
      Marked = FirstChoice(Screen::Slots);
      ShowMark(Screen::Slots);
      break;
    }
    case Screen::Slots:
      if (Marked == kBackRow) {
        Next = TitleNext::Reload;
      } else if (ContinueMode == -1) {
        ContinueSlot(Marked);
      } else if (SlotExists[Marked] == 0) {
        ChooseFreeSlot(Marked);
        Marked = FirstChoice(Screen::Difficulty);
        ShowMark(Screen::Difficulty);
      } else {
        MarkSlotFree(Marked);
      }
      break;
    case Screen::Difficulty: StartNewGame(Marked == 0); break;
  }
}

void TitleButton(int button) {
  const Screen s = ScreenShown();
  if (button == kCancel) {
    if (s == Screen::Entries) return;
    for (int i = 0; i < 2; ++i) LiftLabel(kLevelLabels[i], kLevelPlaces[i], false);
    Next = TitleNext::Reload;
    return;
  }
  int choices[kBackRow];
  const int count = Choices(s, choices);
  const int at = int(std::find(choices, choices + count, Marked) - choices);
  if (at == count) {
    Marked = choices[0];  // the first press shows the mark before anything is taken
    ShowMark(s);
    return;
  }
  if (button == kConfirm) {
    TakeMarked(s);
    return;
  }
  const int step = button == kLeft || button == kUp ? count - 1 : 1;
  Marked = choices[(at + step) % count];
  ShowMark(s);
}

// The buttons as a new game binds them, read from the same snapshot the main loop reads. They
// act once per press; a held direction does not repeat.
void ReadTitleButtons() {
  platform::SetButtonCodes(kNewGameBindings);
  platform::KeyboardSnapshot(KeyState);
  const int32_t now = platform::NowMs();
  for (int b : {kLeft, kUp, kRight, kDown, kConfirm, kCancel})
    if (KeyActs(kNewGameBindings[b], false, now) && !Leaving && Next == TitleNext::Stay) TitleButton(b);
}

}  // namespace

platform::WindowForm TitleWindowForm() {
  platform::WindowForm w;
  w.caption = "Tarvane";
  w.width = 400;
  w.height = 300;
  w.surf = Surf::Title;
  w.clicks = true;
  for (const TitleLabelRow& r : kTitleLabels) {
    platform::ControlItem c;
    c.ctl = r.ctl;
    c.kind = platform::ControlKind::Label;
    c.x = r.place.left;
    c.y = r.place.top;
    c.w = r.place.width;
    c.h = r.place.height;
    c.visible = r.visible;
    c.caption = r.caption;
    c.face = Face::Mincho;
    c.points = r.points;
    c.bold = true;
    w.controls.push_back(c);
  }
  return w;
}

void TitleForm_Load() {
  platform::SetButtonCodes(kNewGameBindings);
  do {
    Next = TitleNext::Stay;  // an event handled during the fade-in may already decide
    ContinueKey = 0;
    WindowLoad();
    while (Next == TitleNext::Stay) {
      WaitMs(10);
      ReadTitleButtons();
    }
  } while (Next == TitleNext::Reload);
  WaitForContinueKeyUp();
  Form_Load();
}

void DispatchTitleEvent(const platform::Event& e) {
  if (Leaving || Next != TitleNext::Stay) return;
  using platform::EventKind;
  const int label = MenuLabelIndex(e.ctl);
  switch (e.kind) {
    case EventKind::Click:
      if (label >= 0) TitleLabel2_Click(label);
      else if (e.ctl == Ctl::TitleLabel3_0) StartNewGame(true);
      else if (e.ctl == Ctl::TitleLabel3_1) StartNewGame(false);
      break;
    case EventKind::MouseMove:
      if (label >= 0) {
        TitleLabel2_MouseMove(label);
      } else if (e.ctl == Ctl::TitleWindow) {
        PutMenuLabelsBack();
        if (ScreenShown() == Screen::Entries) Marked = -1;
      }
      break;
    case EventKind::MouseDown:
      if (e.ctl == Ctl::TitleWindow && e.button == 1) TitleForm_MouseDown(e.x, e.y);
      break;
    case EventKind::KeyDown:
      if (e.ctl == Ctl::TitleWindow) TitleForm_KeyDown(e.key);
      break;
    default: break;
  }
}

void ResetTitleState() {
  ContinueMode = 0;
  std::fill(std::begin(SlotExists), std::end(SlotExists), int16_t(0));
  OverwriteMarked = 0;
  Next = TitleNext::Stay;
  Leaving = false;
  ContinueKey = 0;
  ShownFree = 0;
  Marked = -1;
}
