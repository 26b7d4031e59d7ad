// A unit's seven item slots kept in order with the equipped weapon first, and the item list
// ("持ち物"): equip a weapon or use a healing item.
#include "player/items.h"

#include <string>
#include <utility>

#include "audio/audio.h"
#include "combat/panels.h"
#include "core/state.h"
#include "core/text.h"
#include "data/gamedata.h"
#include "platform/platform.h"
#include "platform/surface.h"
#include "player/buttons.h"
#include "player/controller.h"
#include "player/map_events.h"
#include "player/menus.h"
#include "rules/kinds.h"

namespace {

using platform::Surf;

void DrawItemList(int16_t unit, int rows) {
  const UnitRecord& u = UnitTable[unit];
  platform::SetFont(Surf::Picture5, platform::Face::Gothic, 14);
  if (CanEquip(u, u.Items[0].ItemKind)) {
    platform::PrintAt(Surf::Picture5, 162, 5, Tr("Ｅ"));
  }
  for (int i = 0; i < rows; ++i) {
    const ItemSlot& s = u.Items[i];
    const bool counted = ItemOf(s.ItemKind).MaxUses != 0;
    const std::string uses = counted ? platform::NumberText(s.ItemUses) : "∞";
    platform::PrintAt(Surf::Picture5, 145, i * 25 + 5, uses);
    platform::PrintAt(Surf::Picture5, 35, i * 25 + 5, ItemName(s.ItemKind));
  }
  platform::SetFont(Surf::Picture5, platform::Face::Gothic, 9);
  int16_t shown = unit;
  uint8_t slot = MenuCursor;
  ShowItemDetails(shown, slot);
  DrawHand(Surf::Picture5, 0, MenuCursor * 25, true);
  platform::Refresh(Surf::Picture5);
}

void BackToCommandMenu() {
  platform::ShowControl(platform::Ctl::Picture6, false);
  UiFlags[UiItemList] = 0;
  ReturnToCommandMenu();
}

// Uses the item under the cursor. Returns true when the use spent the action.
bool UseItem(int16_t unit) {
  UnitRecord& u = UnitTable[unit];
  ItemSlot& s = u.Items[MenuCursor];
  // Every choice that does nothing says why; the list is drawn again after it.
  if (ItemOf(s.ItemKind).ItemType >= 1 && ItemOf(s.ItemKind).ItemType <= 7) {
    if (CanEquip(u, s.ItemKind)) {
      PlaySoundEffect(Sfx::Confirm);
      std::swap(u.Items[0], s);
    } else {
      SayRefused(N_("装備できません。"));
    }
    return false;
  }
  if ((s.ItemKind != kVulnerary && s.ItemKind != kElixir) || s.ItemUses < 1) {
    SayRefused(N_("ここでは使えません。"));
    return false;
  }
  if (u.Hp >= u.MaxHp) {
    SayRefused(N_("ダメージをくらっていません。"));
    return false;
  }
  PlaySoundEffect(Sfx::Confirm);  // the choice taken, at once cut by the healing sound
  PlaySoundEffect(Sfx::Heal);
  if (s.ItemKind == kElixir)
    u.Hp = u.MaxHp;
  else
    u.Hp = uint8_t(u.Hp + 20 > u.MaxHp ? u.MaxHp : u.Hp + 20);
  if (--s.ItemUses == 0) {
    s.ItemKind = 0;
    TidyItems(unit);
  }
  platform::ShowControl(platform::Ctl::Picture6, false);
  UiFlags[UiItemList] = 0;
  platform::Clear(Surf::Picture5);
  EndUnitAction(unit);
  return true;
}

}  // namespace

int16_t CountItems(int16_t unit) {
  int16_t n = 0;
  if (ValidUnit(unit))
    for (const ItemSlot& s : UnitTable[unit].Items)
      if (s.ItemKind != 0) ++n;
  return n;
}

void TidyItems(int16_t unit) {
  if (!ValidUnit(unit)) return;
  ItemSlot* items = UnitTable[unit].Items;
  // Close the gaps, keeping the order.
  int free = 0;
  for (int s = 0; s < 7; ++s) {
    if (items[s].ItemKind == 0) continue;
    if (s != free) {
      items[free] = items[s];
      items[s] = ItemSlot{};
    }
    ++free;
  }
  // The first weapon the unit can wield goes to slot 0.
  for (int s = 0; s < 7 && items[s].ItemKind != 0; ++s)
    if (CanEquip(UnitTable[unit], items[s].ItemKind)) {
      if (s > 0) std::swap(items[0], items[s]);
      break;
    }
}

void OpenItemList() {
  platform::ShowControl(platform::Ctl::Picture6, true);
  UiFlags[UiItemList] = -1;
  MenuCursor = 0;
  ItemListButton(-1);  // no key: the list is drawn at once
}

void ItemListButton(int16_t key) {
  int16_t unit = SelectedUnit;
  if (!ValidUnit(unit)) return;
  int rows = CountItems(unit);
  bool fresh = FreshConfirm(key);
  if (!fresh && (Is(key, kUp) || Is(key, kDown))) MoveMenuCursor(Is(key, kDown), rows);
  if (rows == 0) {
    platform::SetFont(Surf::Picture5, platform::Face::Gothic, 14);
    platform::PrintAt(Surf::Picture5, 0, 0, Tr("アイテムがありません"));
    platform::Refresh(Surf::Picture5);
    platform::SleepMs(500);
    platform::SetFont(Surf::Picture5, platform::Face::Gothic, 9);
    BackToCommandMenu();
    return;
  }
  if (MenuCursor >= rows) MenuCursor = uint8_t(rows - 1);
  if (fresh) {
    ConfirmLatch = -1;
    if (UseItem(unit)) return;
  }
  if (Is(key, kCancel)) {
    PlaySoundEffect(Sfx::Cancel);
    BackToCommandMenu();
    return;
  }
  DrawItemList(unit, CountItems(unit));
}
