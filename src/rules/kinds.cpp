// Who may wield what.
#include "rules/kinds.h"

#include "core/state.h"

bool CanWield(const UnitRecord& u, uint8_t kind) {
  const ItemRecord& it = ItemOf(kind);
  // The range tests come first because ItemType 0 would read WeaponLevel[-1].
  return it.ItemType >= 1 && it.ItemType <= 8 && u.WeaponLevel[it.ItemType - 1] >= it.ReqLevel;
}

bool CanEquip(const UnitRecord& u, uint8_t kind) {
  // Type 8 can pass CanWield but is refused here.
  return kind != 0 && ItemOf(kind).ItemType <= 7 && CanWield(u, kind);
}
