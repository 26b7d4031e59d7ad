// The player phase's state machine: one button press at a time, in whichever menu, list or
// target choice is open, or on the map. Also the cursor step and the map view's mouse.
#include "player/controller.h"

#include <cstdlib>
#include <string>

#include "audio/audio.h"
#include "chapter/saving.h"
#include "core/state.h"
#include "core/text.h"
#include "display/camera.h"
#include "display/layout.h"
#include "display/renderer.h"
#include "display/threat_marks.h"
#include "display/walk.h"
#include "display/wholemap.h"
#include "enemy/threat.h"
#include "enemy/turnflow.h"
#include "platform/platform.h"
#include "platform/surface.h"
#include "player/attack.h"
#include "player/buttons.h"
#include "player/commands.h"
#include "player/items.h"
#include "player/map_events.h"
#include "player/menus.h"
#include "player/movement.h"

int16_t ConfirmLatch;
uint8_t TradeMade;
int16_t MouseRefX, MouseRefY;
bool ConfirmReleased;

namespace {

using platform::Surf;

int CursorCellX() { return (CursorPx + ScrollPx) / 32; }
int CursorCellY() { return (CursorPy + ScrollPy) / 32; }

void ClearMessageWindow() { platform::Clear(Surf::Picture5); }

void MoveShape() { platform::MoveControl(platform::Ctl::Shape1, CursorPx, CursorPy, 32, 32); }

void MapMenuButton(int16_t key) {
  if (FreshConfirm(key)) {
    ConfirmLatch = -1;
    UiFlags[UiMapMenu] = 0;
    PlaySoundEffect(Sfx::Confirm);
    RunMapCommand(MenuCursor);
    return;
  }
  if (Is(key, kCancel)) {
    PlaySoundEffect(Sfx::Cancel);
    UiFlags[UiMapMenu] = 0;
    MenuCursor = 0;
    ClearMessageWindow();
    return;
  }
  if (Is(key, kUp) || Is(key, kDown)) MoveMenuCursor(Is(key, kDown), MenuCount);
  DrawOpenMenu();
}

void CommandMenuButton(int16_t key) {
  if (FreshConfirm(key)) {
    ConfirmLatch = -1;
    UiFlags[UiCommandMenu] = 0;
    PlaySoundEffect(Sfx::Confirm);
    RunUnitCommand(MenuCursor);
    return;
  }
  if (Is(key, kCancel)) {
    PlaySoundEffect(Sfx::Cancel);
    UiFlags[UiCommandMenu] = 0;
    MenuCursor = 0;
    ClearMessageWindow();
    if (TradeMade == 0) {
      // The walk is undone: the unit is back on its old cell and may be selected again.
      UiFlags[UiMapMenu] = 0;
      if (UnitOnMap(SelectedUnit))
        MapLayers[UnitTable[SelectedUnit].Y][UnitTable[SelectedUnit].X][1] = uint8_t(SelectedUnit);
      RedrawMap();
    } else {
      // Items changed hands: the action cannot be undone, it ends where the unit stands.
      CursorOnActingUnit();
      EndUnitAction(SelectedUnit);
    }
    return;
  }
  if (Is(key, kUp) || Is(key, kDown)) MoveMenuCursor(Is(key, kDown), MenuCount);
  DrawOpenMenu();
}

void SelectUnit(int u) {
  if (platform::IsMenuEnabled(platform::Menu::Msave)) {
    QuickSave();
    platform::EnableMenu(platform::Menu::Msave, false);
  }
  TradeMade = 0;
  SelectedUnit = int16_t(u);
  UnitRecord& r = UnitTable[u];
  if (r.Acted == 0 && r.Side == 1) {
    ShowRange = -1;
    RangeStick = 0;
  }
  // Looking at an enemy shows what it can really reach: its own Move caps the cost of a cell.
  // With the threat view on, the cells it alone can strike in the coming phase go under them.
  if (r.Side == 2 && ThreatMarksShown()) {
    ShowEnemyReach(u);
    RedrawMap();
  }
  ShowMoveRange(r);
  PlaySoundEffect(Sfx::Select);
}

void MapStateButton(int16_t key) {
  int cx = CursorCellX(), cy = CursorCellY();
  int unit = UnitAt(cx, cy);

  if (FreshConfirm(key) && unit == 0 && ShowRange == 0) {
    ConfirmLatch = -1;
    PlaySoundEffect(Sfx::Confirm);
    OpenMapMenu();
    return;
  }
  if (Is(key, kNext) && ShowRange == 0) {
    NextReadyUnit();
    if (UiFlags[UiMapMenu] == -1 && MenuCursor == MapMenuRow(MapCommand::EndTurn)) {
      ClearMessageWindow();
      OpenMapMenu();
    }
  }
  if (Is(key, kConfirm) && ShowRange == -1) {
    const bool reached = MapGrid[cx][cy].StepDx != 0 || MapGrid[cx][cy].StepDy != 0;
    if (FreshConfirm(key) && unit == 0 && reached) {
      ConfirmLatch = -1;
      PlaySoundEffect(Sfx::Confirm);
      WalkPath(int16_t(cx), int16_t(cy), uint8_t(SelectedUnit));
    } else if (FreshConfirm(key) && unit == SelectedUnit) {
      ConfirmLatch = -1;
      StayFlag = -1;
      PlaySoundEffect(Sfx::Confirm);
      WalkPath(int16_t(cx), int16_t(cy), uint8_t(SelectedUnit));
    } else if (FreshConfirm(key)) {
      // A cell out of reach, or taken by another unit: said until the next press.
      ConfirmLatch = -1;
      PlaySoundEffect(Sfx::Cancel);
      platform::PrintAt(Surf::Picture5, 5, 5, Tr("そこへは移動できません。"));
    } else {
      ConfirmLatch = -1;
    }
    return;
  }
  if (FreshConfirm(key) && unit != 0 && ShowRange == 0) {
    ConfirmLatch = -1;
    SelectUnit(unit);
  }

  if (Is(key, kLeft)) MoveCursor(0);
  if (Is(key, kUp)) MoveCursor(1);
  if (Is(key, kRight)) MoveCursor(2);
  if (Is(key, kDown)) MoveCursor(3);
  if (Is(key, kAccel)) FramePeriod = 25;
  if (Is(key, kCancel)) {
    ShowRange = 0;
    RedrawMap();
  }
}

// Mouse and button input is dropped while a walk plays or the enemy moves: it must not start
// another action in the middle of one. After the leader's defeat only the step back and the
// load (F3, F4) lead on; the buttons must not bring the map back under the game-over picture.
bool InputBlocked() { return WalkInProgress || EnemyPhase != 0 || GameOver == 1; }

}  // namespace

void ShowStatus() {
  ParkPointer();
  platform::SetFont(Surf::Picture5, platform::Face::Gothic, 14);
  ClearMessageWindow();
  platform::PrintAt(Surf::Picture5, 5, 5, TrFormat("%d 章", {std::to_string(Chapter)}));
  platform::PrintAt(Surf::Picture5, 5, 25, Tr("ターン数"));
  platform::SetTextPos(Surf::Picture5, 80, 25);
  platform::PrintNumber(Surf::Picture5, Turn);
  platform::SetFont(Surf::Picture5, platform::Face::Gothic, 9);
  platform::Refresh(Surf::Picture5);
  // The window is the status's until the next press: the unit panel of a unit under the
  // cursor (the map menu also opens there when no unit is left to act) is not drawn over it.
  PanelDrawn = 1;
}

void ProcessButton(int16_t key) {
  if (InputBlocked()) return;
  ClearMessageWindow();
  PanelDrawn = 0;
  ClearThreatFocus();  // one enemy's reach lasts until the next button
  // Back from the whole-map view: the map controls come back, the player-phase state stays.
  if (!platform::IsControlVisible(platform::Ctl::VScroll1)) {
    SetMapControls(2, -1);
    RedrawMap();
  }
  if (UiFlags[UiMapMenu] == -1) MapMenuButton(key);
  else if (UiFlags[UiCommandMenu] == -1) CommandMenuButton(key);
  else if (UiFlags[UiWeaponList] == -1) WeaponListButton(key);
  else if (UiFlags[UiTargetChoice] == -1) TargetChoiceButton(key);
  else if (UiFlags[UiItemList] == -1) ItemListButton(key);
  else if (UiFlags[UiTradePartner] == -1) TradeChoiceButton(key);
  else if (UiFlags[UiTradeWindow] == -1) TradeWindowButton(key);
  else if (UiFlags[UiStaffList] == -1) StaffListButton(key);
  else if (UiFlags[UiStaffTarget] == -1) StaffTargetButton(key);
  else MapStateButton(key);
  // The message window is drawn in memory: whatever this press left in it (a list, a cleared
  // menu) goes on the screen now.
  platform::Refresh(Surf::Picture5);
}

void OpenMapMenuByKey() {
  if (InputBlocked() || AnyUiOpen() || ShowRange != 0) return;
  if (!platform::IsControlVisible(platform::Ctl::VScroll1)) return;  // the whole-map view is up
  ClearMessageWindow();
  PanelDrawn = 0;
  PlaySoundEffect(Sfx::Confirm);
  OpenMapMenu();
  platform::Refresh(Surf::Picture5);
}

namespace {

// The cursor walks freely in the middle of the view; near an edge the view scrolls under it
// instead, until the map's edge is on the view's edge. Going left or up it walks freely from
// the fifth cell to the thirteenth and scrolls from the twelfth cell down.
constexpr int kBackFreeFirst = 4 * kCell, kBackFreeLast = 12 * kCell;
constexpr int kBackScrollLast = 11 * kCell;
// Going right or down it walks freely from the fourth cell until five cells before the far
// edge of the view, and scrolls from the fourth cell on.
constexpr int kForwardFreeFirst = 3 * kCell;

struct Axis {
  int freeLast;   // last cursor position where a forward step walks freely
  int maxScroll;  // scroll at which the map's far edge is on the view's
  int lastCell;   // cursor position of the view's last cell
};
constexpr Axis kAxisX = {kViewW - 5 * kCell, kMaxScrollX, kViewW - kCell};
constexpr Axis kAxisY = {kViewH - 5 * kCell, kMaxScrollY, kViewH - kCell};

// One step toward the start of an axis (left or up); false when the cursor is already on the
// map's first cell.
bool StepBack(int16_t& cursor, int16_t& scroll) {
  if (cursor >= kBackFreeFirst && cursor <= kBackFreeLast) cursor = int16_t(cursor - kCell);
  else if (scroll > 0 && cursor <= kBackScrollLast) scroll = int16_t(scroll - kCell);
  else if (cursor == 0) return false;
  else cursor = int16_t(cursor - kCell);
  return true;
}

// One step toward the end of an axis (right or down); false on the map's last cell.
bool StepForward(int16_t& cursor, int16_t& scroll, const Axis& a) {
  if (cursor >= kForwardFreeFirst && cursor <= a.freeLast) cursor = int16_t(cursor + kCell);
  else if (scroll < a.maxScroll && cursor >= kForwardFreeFirst) scroll = int16_t(scroll + kCell);
  else if (cursor == a.lastCell) return false;
  else cursor = int16_t(cursor + kCell);
  return true;
}

}  // namespace

void MoveCursor(int16_t direction) {
  const int16_t oldCx = CursorPx, oldCy = CursorPy, oldSx = ScrollPx, oldSy = ScrollPy;
  bool stepped = false;
  switch (direction) {
    case 0: stepped = StepBack(CursorPx, ScrollPx); break;
    case 1: stepped = StepBack(CursorPy, ScrollPy); break;
    case 2: stepped = StepForward(CursorPx, ScrollPx, kAxisX); break;
    case 3: stepped = StepForward(CursorPy, ScrollPy, kAxisY); break;
    default: break;
  }
  if (!stepped) return;
  if (ShowRange != -1) return;

  // The range stick: four presses in a row that would leave the range are refused.
  int cx = CursorCellX(), cy = CursorCellY();
  bool ownCell = ValidUnit(SelectedUnit) && cx == UnitTable[SelectedUnit].X &&
                 cy == UnitTable[SelectedUnit].Y;
  bool inRange = OnMap(cx, cy) && (MapGrid[cx][cy].StepDx != 0 || MapGrid[cx][cy].StepDy != 0);
  if (!ownCell && !inRange && RangeStick <= 3) {
    CursorPx = oldCx;
    CursorPy = oldCy;
    ScrollPx = oldSx;
    ScrollPy = oldSy;
    ++RangeStick;
    MoveShape();
    return;
  }
  if (inRange) RangeStick = 0;
  MoveShape();
}

void CursorCellChanged() {
  ClearMessageWindow();
  platform::Refresh(Surf::Picture5);
  PanelDrawn = 0;
}

void NextReadyUnit() {
  if (NextUnitStart == 0) NextUnitStart = 1;
  int start = NextUnitStart <= kUnitCount ? NextUnitStart : kUnitCount;
  int found = 0;
  for (int pass = 0; pass < 2 && found == 0; ++pass) {
    int from = pass == 0 ? start : 1;
    int to = pass == 0 ? kUnitCount : start;
    for (int i = from; i <= to; ++i) {
      const UnitRecord& r = UnitTable[i];
      if (UnitOnMap(i) && r.Side == 1 && r.Acted == 0) {
        found = i;
        break;
      }
    }
  }
  if (found == 0) {
    UiFlags[UiMapMenu] = -1;
    MenuCursor = MapMenuRow(MapCommand::EndTurn);  // the map menu opens on "ターン終了"
    return;
  }
  CentreOnUnit(uint8_t(found));
  RedrawMap();
  NextUnitStart = uint8_t(found + 1);
}

void Picture1_MouseDown(int button, int, int) {
  if (OptMouse != 1 || InputBlocked()) return;
  if (button == 1) {
    ProcessButton(KeyBindings[kConfirm]);
    ConfirmLatch = 0;  // every click is a fresh confirm
  } else if (button == 2) {
    if (AnyUiOpen()) {
      ProcessButton(KeyBindings[kCancel]);
      return;
    }
    ProcessButton(KeyBindings[kNext]);
    // The pointer goes onto the cursor cell, 16 and 8 pixels into it, measured from the map
    // view itself: the window's own frame and caption differ from one desktop to another.
    int left = 0, top = 0;
    platform::MapViewPosition(left, top);
    platform::SetPointerPosition(left + CursorPx + 16, top + CursorPy + 8);
  }
}

void Picture1_MouseMove(int, int x, int y) {
  if (OptMouse != 1 || InputBlocked()) return;
  // Positions outside the view (a drag past its edge) keep the cursor on the edge cell.
  int cellPx = (x < 0 ? 0 : x > 575 ? 575 : x) / 32 * 32;
  int cellPy = (y < 0 ? 0 : y > 511 ? 511 : y) / 32 * 32;
  if (UiFlags[UiTargetChoice] == 0 && UiFlags[UiTradePartner] == 0 && UiFlags[UiStaffTarget] == 0) {
    const bool otherCell = cellPx != CursorPx || cellPy != CursorPy;
    CursorPx = int16_t(cellPx);
    CursorPy = int16_t(cellPy);
    MoveShape();
    // Onto another cell inside the view, as a step: the panel follows the unit under the pointer.
    // A position past the edge (a drag, or the pointer parked beside the view for the status
    // display) only keeps the cursor on the edge cell.
    const bool inView = x >= 0 && x <= 575 && y >= 0 && y <= 511;
    if (otherCell && inView && !AnyUiOpen()) CursorCellChanged();
  }
  int dx = cellPx - MouseRefX, dy = cellPy - MouseRefY;
  if (std::abs(dx) < 40 && std::abs(dy) < 40) return;
  if (std::abs(dx) < std::abs(dy))
    ProcessButton(KeyBindings[dy < 1 ? kUp : kDown]);
  else
    ProcessButton(KeyBindings[dx < 1 ? kLeft : kRight]);
  MouseRefX = CursorPx;
  MouseRefY = CursorPy;
}

void Picture1_MouseUp(int button, int, int) {
  if (button == 2 && OptMouse == 0) platform::PopupGameMenu();
}

void Picture1_KeyDown(int16_t key) {
  if (Is(key, kConfirm)) ConfirmReleased = false;
}

void Picture1_KeyUp(int16_t key) {
  if (Is(key, kConfirm)) {
    ConfirmLatch = 0;
    ConfirmReleased = true;
  }
  if (Is(key, kAccel)) FramePeriod = 100;
}

void Form_MouseUp(int button, int, int) {
  if (button == 2) platform::PopupGameMenu();
}

void ResetPlayerState() {
  ConfirmLatch = 0;
  TradeMade = 0;
  MouseRefX = MouseRefY = 0;
  ConfirmReleased = false;
  for (const char*& item : MenuItems) item = "";
  MenuCount = 0;
  WeaponReach = 0;
  for (uint8_t& s : ListSlots) s = 0;
  TradePick = 0;
  TradeCountOwn = TradeCountOther = 0;
}
