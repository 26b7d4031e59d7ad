// Trading items with an adjacent ally ("物交換"): the partner choice on the map and the
// two-column trade window, where two picks swap two slots (of one unit or of both).
#include <algorithm>
#include <string>
#include <utility>

#include "audio/audio.h"
#include "combat/panels.h"
#include "core/state.h"
#include "core/text.h"
#include "data/gamedata.h"
#include "display/layout.h"
#include "platform/platform.h"
#include "platform/surface.h"
#include "player/attack.h"
#include "player/buttons.h"
#include "player/controller.h"
#include "player/items.h"
#include "player/menus.h"
#include "rules/kinds.h"

uint8_t TradePick;
int16_t TradeCountOwn, TradeCountOther;

namespace {

using platform::Ctl;
using platform::PrintAt;
using platform::Surf;

constexpr int kRight0 = 10;  // first row of the partner's list

// The message window is wider and taller while the trade window is open.
void TradeGeometry() { platform::MoveControl(Ctl::Picture5, 540, 114, 239, 219); }
void NormalGeometry() { platform::MoveControl(Ctl::Picture5, 600, 144, 179, 189); }

// One column of the trade window: the use counts (with "E" before the equipped weapon) and
// the names; an empty row offered for giving shows the name of kind 0.
void DrawColumn(int16_t unit, int rows, int countX, int nameX) {
  const Surf w = Surf::Picture5;
  const UnitRecord& u = UnitTable[unit];
  for (int i = 0; i < rows && i < 7; ++i) {
    const ItemSlot& s = u.Items[i];
    int y = i * 20 + 60;
    if (s.ItemKind != 0) {
      const bool equipped = i == 0 && CanEquip(u, s.ItemKind);
      const bool counted = ItemOf(s.ItemKind).MaxUses != 0;
      if (counted) PrintAt(w, countX, y, std::string(equipped ? "E" : "").append(platform::NumberText(s.ItemUses)));
      else if (equipped) PrintAt(w, countX, y, "E");
    }
    PrintAt(w, nameX, y, ItemName(s.ItemKind));
  }
}

// Details of the item on a row, and the small hand beside it.
void MarkRow(int row) {
  bool left = row < kRight0;
  int16_t unit = left ? SelectedUnit : TargetUnit;
  uint8_t slot = uint8_t(left ? row : row - kRight0);
  ShowItemDetails(unit, slot);
  DrawHand(Surf::Picture5, left ? 0 : 115, (left ? row : row - kRight0) * 20 + 60, false);
}

void DrawTradeWindow() {
  const Surf w = Surf::Picture5;
  platform::SetFont(w, platform::Face::Gothic, 11);
  DrawColumn(SelectedUnit, TradeCountOwn, 102, 15);
  DrawColumn(TargetUnit, TradeCountOther, 219, 130);
  platform::BoxOutline(w, 2, 50, 232, 205, Picture5FillColor);
  platform::Line(w, 115, 50, 115, 205, Picture5FillColor);
  PrintAt(w, 2, 10, Tr("行動中のユニット"));
  PrintAt(w, 140, 10, Tr("物交換相手"));
  PrintAt(w, 10, 30, UnitName(SelectedUnit));
  PrintAt(w, 130, 30, UnitName(TargetUnit));
  if (TradePick != 0) MarkRow(TradePick - 1);
  MarkRow(MenuCursor);
  platform::SetFont(w, platform::Face::Gothic, 9);
  platform::Refresh(w);
}

void CancelTradeChoice() {
  CursorOnActingUnit();
  PlaySoundEffect(Sfx::Cancel);
  UiFlags[UiTradePartner] = 0;
  MenuCursor = 0;
  platform::Clear(Surf::Picture5);
  UiFlags[UiCommandMenu] = -1;
  // After a swap the commands may have changed ("杖" may appear, "物交換" go).
  if (TradeMade == 1)
    OpenCommandMenu(uint8_t(SelectedUnit));
  else
    DrawOpenMenu();
}

void MoveTradeCursor(int16_t key) {
  bool left = MenuCursor < kRight0;
  int rows = left ? TradeCountOwn : TradeCountOther;
  int base = left ? 0 : kRight0;
  int row = MenuCursor - base;
  if ((Is(key, kUp) || Is(key, kDown)) && rows > 0) {
    if (Is(key, kUp)) row = row <= 0 ? rows - 1 : row - 1;
    else row = row >= rows - 1 ? 0 : row + 1;
    MenuCursor = uint8_t(base + row);
  } else if (Is(key, kLeft) || Is(key, kRight)) {
    int otherRows = left ? TradeCountOther : TradeCountOwn;
    int otherBase = left ? kRight0 : 0;
    if (otherRows == 0) return;  // nothing to switch to
    int target = rows == 0 ? 0 : std::min(row, otherRows - 1);
    MenuCursor = uint8_t(otherBase + target);
  }
}

void PickRow() {
  if (TradePick == 0) {
    // First pick: the cursor jumps to the other list's first free row, one to give into.
    TradePick = uint8_t(MenuCursor + 1);
    if (MenuCursor < kRight0) {
      if (TradeCountOther >= 7) MenuCursor = 16;
      else MenuCursor = uint8_t(kRight0 + TradeCountOther++);
    } else {
      if (TradeCountOwn >= 7) MenuCursor = 6;
      else MenuCursor = uint8_t(TradeCountOwn++);
    }
    return;
  }
  int p = TradePick - 1, c = MenuCursor;
  bool pl = p < kRight0, cl = c < kRight0;
  if (pl && cl) SwapItems(SelectedUnit, SelectedUnit, uint8_t(p), uint8_t(c));
  else if (!pl && !cl) SwapItems(TargetUnit, TargetUnit, uint8_t(p - kRight0), uint8_t(c - kRight0));
  else if (!pl) SwapItems(TargetUnit, SelectedUnit, uint8_t(p - kRight0), uint8_t(c));
  else SwapItems(SelectedUnit, TargetUnit, uint8_t(p), uint8_t(c - kRight0));
}

}  // namespace

void SwapItems(int16_t a, int16_t b, uint8_t sa, uint8_t sb) {
  if (!ValidUnit(a) || !ValidUnit(b) || sa > 6 || sb > 6) return;
  std::swap(UnitTable[a].Items[sa], UnitTable[b].Items[sb]);
  TidyItems(a);
  TidyItems(b);
  TradeCountOwn = CountItems(SelectedUnit);
  TradeCountOther = CountItems(TargetUnit);
  if (TradeCountOwn == 0) {
    MenuCursor = kRight0;
  } else if (TradeCountOther == 0) {
    MenuCursor = 0;
  } else {
    // Back to the row picked first, or the end of its list if the list became shorter.
    int first = TradePick == 0 ? MenuCursor : TradePick - 1;
    if (first < kRight0)
      MenuCursor = uint8_t(std::min<int>(first, TradeCountOwn - 1));
    else
      MenuCursor = uint8_t(kRight0 + std::min<int>(first - kRight0, TradeCountOther - 1));
  }
  TradePick = 0;
  TradeMade = 1;
}

void OpenTradeChoice() {
  MenuCursor = 0;
  SelectFirstTarget(1, 1, UiTradePartner);
}

void TradeChoiceButton(int16_t key) {
  CycleTarget(key, 1, 1, UiTradePartner);
  if (FreshConfirm(key)) {
    int partner = UnitAt((CursorPx + ScrollPx) / 32, (CursorPy + ScrollPy) / 32);
    if (partner == 0) return;
    ConfirmLatch = -1;
    PlaySoundEffect(Sfx::Confirm);
    UiFlags[UiTradePartner] = 0;
    UiFlags[UiTradeWindow] = -1;
    TradePick = 0;
    TargetUnit = int16_t(partner);
    TradeCountOwn = CountItems(SelectedUnit);
    TradeCountOther = CountItems(TargetUnit);
    if (TradeCountOwn == 0 && TradeCountOther == 0) {
      PrintAt(Surf::Picture5, 0, 0, Tr("交換するアイテムがありません"));
      platform::Refresh(Surf::Picture5);
      platform::SleepMs(1000);
      CursorOnActingUnit();
      UiFlags[UiTradeWindow] = 0;
      ReturnToCommandMenu();
      return;
    }
    TradeGeometry();
    platform::Clear(Surf::Picture5);
    platform::Clear(Surf::Picture6);
    platform::ShowControl(Ctl::Picture6, true);
    if (TradeCountOwn == 0) MenuCursor = kRight0;
    DrawTradeWindow();
    return;
  }
  if (Is(key, kCancel)) CancelTradeChoice();
}

void TradeWindowButton(int16_t key) {
  if (FreshConfirm(key)) {
    ConfirmLatch = -1;
    PlaySoundEffect(Sfx::Confirm);
    PickRow();
  } else if (Is(key, kCancel)) {
    platform::ShowControl(Ctl::Picture5, false);
    NormalGeometry();
    platform::ShowControl(Ctl::Picture5, true);
    platform::ShowControl(Ctl::Picture6, false);
    PlaySoundEffect(Sfx::Cancel);
    UiFlags[UiTradeWindow] = 0;
    platform::Clear(Surf::Picture5);
    MenuCursor = 0;
    CancelTradeChoice();  // straight back to the command menu
    return;
  } else {
    MoveTradeCursor(key);
  }
  DrawTradeWindow();
}
