// The "攻撃" and "杖" commands: the weapon list, the attack target choice with the forecast and
// the fight, the staff list and the staff target with the heal.
#include "player/attack.h"

#include <algorithm>
#include <string>

#include "audio/audio.h"
#include "combat/experience.h"
#include "combat/fight_log.h"
#include "combat/forecast.h"
#include "combat/panels.h"
#include "combat/resolution.h"
#include "core/neighbours.h"
#include "core/state.h"
#include "core/text.h"
#include "data/gamedata.h"
#include "display/renderer.h"
#include "enemy/gameover.h"
#include "platform/surface.h"
#include "player/buttons.h"
#include "player/controller.h"
#include "player/items.h"
#include "player/map_events.h"
#include "player/menus.h"
#include "rules/kinds.h"

using platform::PrintAt;
using platform::SetFontSize;
using platform::Surf;

// Four button handlers walk the player through two flows, weapon list to target to fight and staff
// list to target to heal, with UiFlags saying which step is open. ListSlots maps the rows of the
// open list to item slots, and MenuCursor picks the row. The weapon list, on confirm, swaps the
// chosen weapon into slot 0, and the target step reads its range from there. The staff list leaves
// the items in place, so its target step finds the staff through ListSlots and MenuCursor again.
uint8_t ListSlots[8];

namespace {

uint8_t ListCount;  // rows of the open weapon or staff list

// A fresh confirm press, taken: it acts once until the key is released.
bool TakeConfirm(int16_t key) {
  if (!FreshConfirm(key)) return false;
  ConfirmLatch = -1;
  return true;
}

// Both bounds are inclusive indexes into NeighbourUnits. ValidUnit comes first so that an entry
// without a unit is not used to index UnitTable.
bool EnemyAround(int from, int to) {
  for (int i = from; i <= to; ++i) {
    int n = NeighbourUnits[i];
    if (ValidUnit(n) && UnitTable[n].Side == 2) return true;
  }
  return false;
}

// Weapons the unit can wield that reach an enemy from where it stands.
void BuildWeaponList() {
  const UnitRecord& u = UnitTable[SelectedUnit];
  // The distance at which no enemy stands: a weapon that reaches only there is left out.
  int emptyDistance = 0;
  if (!EnemyAround(0, 3)) emptyDistance = 1;
  if (!EnemyAround(4, 11)) emptyDistance = 2;
  ListCount = 0;
  for (int s = 0; s < 7; ++s) {
    const uint8_t kind = u.Items[s].ItemKind;
    if (!IsWeaponKind(kind) || !CanWield(u, kind)) continue;
    const uint8_t range = ItemOf(kind).Range;
    // WeaponReach 1 or 2 drops weapons of the other single range, while 12 leaves the choice to
    // emptyDistance. With reach 12 and enemies only in entries 4 to 11, emptyDistance is 1, so a
    // Range 1 weapon is left out and a Range 2 weapon is listed.
    if (range == 2 && WeaponReach == 1) continue;
    if (range == 1 && WeaponReach == 2) continue;
    if (range == emptyDistance && WeaponReach == 12) continue;
    // Seven item slots at most are stored, so the eight entries of ListSlots cannot overflow.
    ListSlots[ListCount++] = uint8_t(s);
  }
}

void BuildStaffList() {
  const UnitRecord& u = UnitTable[SelectedUnit];
  ListCount = 0;
  for (int s = 0; s < 7; ++s) {
    const uint8_t kind = u.Items[s].ItemKind;
    if (IsStaffKind(kind) && CanWield(u, kind)) ListSlots[ListCount++] = uint8_t(s);
  }
}

// Wraps at both ends: with three rows, up from row 0 gives row 2 and down from row 2 gives row 0.
// The early return for an empty list matters because ListCount - 1 would become 255 when cast to
// uint8_t.
void MoveListCursor(int16_t key) {
  if (ListCount == 0) return;
  if (MenuCursor >= ListCount) MenuCursor = 0;
  if (Is(key, kUp)) MenuCursor = MenuCursor == 0 ? uint8_t(ListCount - 1) : uint8_t(MenuCursor - 1);
  if (Is(key, kDown)) MenuCursor = MenuCursor + 1 >= ListCount ? 0 : uint8_t(MenuCursor + 1);
}

// Rows are 25 pixels apart, with the text 5 pixels below the hand: row 2 has its hand at y 50 and
// its name at y 55. An empty list still shows the hand but has no item whose details could be
// shown.
void DrawList() {
  const Surf w = Surf::Picture5;
  const UnitRecord& u = UnitTable[SelectedUnit];
  SetFontSize(w, 14);
  for (int r = 0; r < ListCount; ++r) PrintAt(w, 35, r * 25 + 5, ItemName(u.Items[ListSlots[r]].ItemKind));
  SetFontSize(w, 9);
  DrawHand(w, 0, MenuCursor * 25, true);
  if (ListCount == 0) return;
  int16_t unit = SelectedUnit;
  uint8_t slot = ListSlots[std::min<int>(MenuCursor, ListCount - 1)];
  ShowItemDetails(unit, slot);
}

// Gives the chosen weapon's range only once WeaponListButton has swapped that weapon into slot 0.
uint8_t EquippedRange() { return ItemOf(UnitTable[SelectedUnit].Items[0].ItemKind).Range; }

void DrawWeaponList() {
  BuildWeaponList();
  // A rebuilt list can be shorter than the one the cursor was moved in.
  if (MenuCursor >= ListCount) MenuCursor = 0;
  DrawList();
}

}  // namespace

void OpenWeaponList() {
  platform::Clear(Surf::Picture6);
  platform::ShowControl(platform::Ctl::Picture6, true);
  MenuCursor = 0;
  UiFlags[UiWeaponList] = -1;
  DrawWeaponList();
}

void WeaponListButton(int16_t key) {
  if (!ValidUnit(SelectedUnit)) return;
  // Rebuilt on each press, so the row under the cursor is matched to the slots as they are now.
  BuildWeaponList();
  if (TakeConfirm(key)) {
    // The press is already used up here, and the list stays open.
    if (ListCount == 0) return;
    if (MenuCursor >= ListCount) MenuCursor = 0;
    UnitRecord& u = UnitTable[SelectedUnit];
    const uint8_t s = ListSlots[MenuCursor];
    PlaySoundEffect(Sfx::Confirm);
    // This must come before the swap: afterwards slot s holds the previously equipped item.
    ComputeCombatValues(SelectedUnit, u.Items[s].ItemKind);
    UiFlags[UiWeaponList] = 0;
    std::swap(u.Items[s], u.Items[0]);  // the chosen weapon is now equipped
    SelectFirstTarget(EquippedRange(), 2, UiTargetChoice);
    return;
  }
  if (Is(key, kCancel)) {
    PlaySoundEffect(Sfx::Cancel);
    UiFlags[UiWeaponList] = 0;
    std::fill(std::begin(ListSlots), std::end(ListSlots), uint8_t(0));
    ReturnToCommandMenu();
    return;
  }
  MoveListCursor(key);
  DrawList();
}

void TargetChoiceButton(int16_t key) {
  if (!ValidUnit(SelectedUnit)) return;
  ShowCombatForecast();
  if (TakeConfirm(key)) {
    // Only an enemy on the map can be fought; the cursor never rests elsewhere in this state.
    if (!UnitOnMap(TargetUnit) || UnitTable[TargetUnit].Side != 2) return;
    UiFlags[UiTargetChoice] = 0;
    // Kept before the exchange, so the action is ended for the unit that attacked even if
    // SelectedUnit changes meanwhile.
    const int16_t attacker = SelectedUnit;
    if (RunExchange()) {
      EndUnitAction(attacker);
      platform::Clear(Surf::Picture5);
    }
    CombatOver = 0;
    CursorOnActingUnit();
    // Game over returns before the map is redrawn, so the map is not drawn over that screen.
    if (GameOver == 1) {
      ShowGameOver();
      return;
    }
    RedrawMap();
    return;
  }
  CycleTarget(key, EquippedRange(), 2, UiTargetChoice);
  if (!Is(key, kCancel)) return;
  // Back to the weapon list on its first row; the weapon stays equipped.
  PlaySoundEffect(Sfx::Cancel);
  platform::Clear(Surf::Picture5);
  platform::Clear(Surf::Picture6);
  UiFlags[UiTargetChoice] = 0;
  MenuCursor = 0;
  PlaySoundEffect(Sfx::Cancel);
  UiFlags[UiWeaponList] = -1;
  DrawWeaponList();
}

void OpenStaffList() {
  MenuCursor = 0;
  UiFlags[UiStaffList] = -1;
  BuildStaffList();
  DrawList();
}

void StaffListButton(int16_t key) {
  if (!ValidUnit(SelectedUnit)) return;
  BuildStaffList();
  if (TakeConfirm(key)) {
    if (ListCount == 0) return;
    if (MenuCursor >= ListCount) MenuCursor = 0;
    PlaySoundEffect(Sfx::Confirm);
    UiFlags[UiStaffList] = 0;
    // Reach 1 and side 1 are the same values StaffTargetButton passes to CycleTarget; the two
    // calls must agree.
    SelectFirstTarget(1, 1, UiStaffTarget);
    // No ally beside the unit after all: back to the command menu rather than to nowhere.
    if (UiFlags[UiStaffTarget] == 0) ReturnToCommandMenu();
    return;
  }
  if (Is(key, kCancel)) {
    PlaySoundEffect(Sfx::Cancel);
    UiFlags[UiStaffList] = 0;
    ReturnToCommandMenu();
    return;
  }
  MoveListCursor(key);
  DrawList();
}

// Confirm heals the unit under the map cursor and ends the healer's action; cancel, or a target
// already at full health, leads back to the command menu with the action unspent. Other keys move
// between targets.
void StaffTargetButton(int16_t key) {
  if (!ValidUnit(SelectedUnit)) return;
  if (TakeConfirm(key)) {
    // Scroll and cursor are in pixels and a cell is 32 wide: 64 + 32 gives column 3. The cell
    // decides who is healed, and TargetUnit is then set to match.
    const int t = UnitAt((ScrollPx + CursorPx) / 32, (ScrollPy + CursorPy) / 32);
    if (t == 0) return;
    PlaySoundEffect(Sfx::Confirm);
    TargetUnit = int16_t(t);
    UnitRecord& target = UnitTable[t];
    UnitRecord& healer = UnitTable[SelectedUnit];
    if (target.Hp >= target.MaxHp) {
      platform::Print(Surf::Picture5, Tr("ダメージをくらっていません。"));
      platform::Refresh(Surf::Picture5);
      platform::SleepMs(1000);
      CursorOnActingUnit();
      UiFlags[UiStaffTarget] = 0;
      ReturnToCommandMenu();
      return;
    }
    PlaySoundEffect(Sfx::Heal);
    // The row chosen in the staff list is still needed here, so ListSlots and MenuCursor must not
    // change while a target is being chosen.
    const uint8_t staff = healer.Items[ListSlots[std::min<int>(MenuCursor, 7)]].ItemKind;
    int heal = healer.Mag + ItemOf(staff).Might;
    // The sum is an int, so it cannot wrap at 255 before the comparison. Heal is cut to what was
    // really restored, which the log, the message and the experience then use: Mag 5 and Might 10
    // on a target with 12 of 20 gives 8, not 15.
    if (target.Hp + heal > target.MaxHp) {
      heal = target.MaxHp - target.Hp;
      target.Hp = target.MaxHp;
    } else {
      target.Hp = uint8_t(target.Hp + heal);
    }
    LogEntry healed;
    healed.kind = LogKind::Heal;
    healed.unit = uint8_t(SelectedUnit);
    healed.other = uint8_t(t);
    healed.item = staff;
    healed.amount = heal;
    RecordFight(healed);
    SetFontSize(Surf::Picture5, 28);
    platform::Print(Surf::Picture5, TrFormat("%d回復", {std::to_string(heal)}));
    platform::Refresh(Surf::Picture5);
    platform::SleepMs(300);
    // Two points for each point restored, up to 100: 8 restored gives 16, and 50 or more gives
    // 100.
    ExpGained = int16_t(std::min(2 * heal, 100));
    healer.Exp = uint8_t(healer.Exp + ExpGained);
    GainExperience();
    UiFlags[UiStaffTarget] = 0;
    platform::Clear(Surf::Picture5);
    EndUnitAction(SelectedUnit);
    return;
  }
  CycleTarget(key, 1, 1, UiStaffTarget);
  if (!Is(key, kCancel)) return;
  PlaySoundEffect(Sfx::Cancel);
  UiFlags[UiStaffTarget] = 0;
  ReturnToCommandMenu();
}
