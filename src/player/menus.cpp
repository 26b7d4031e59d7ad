// The map menu and the unit command menu in the message window, with the hand cursor, and
// the scan of the twelve cells around a unit that decides which commands it gets.
#include "player/menus.h"

#include "audio/audio.h"
#include "core/clock.h"
#include "core/neighbours.h"
#include "core/state.h"
#include "core/text.h"
#include "platform/platform.h"
#include "platform/surface.h"
#include "player/items.h"
#include "player/map_events.h"
#include "rules/kinds.h"

const char* MenuItems[11];
uint8_t MenuCount;
uint8_t WeaponReach;

namespace {

using platform::Surf;

constexpr uint8_t kMapMenuCode = 20;
constexpr uint8_t kRedrawCode = 31;

const char* const kMapMenu[6] = {N_("状 況"), N_("全体マップ"), N_("設 定"),
                                  N_("ロード"), N_("ヘルプ"), N_("ターン終了")};

// The commands top to bottom, each with the mask (0 place, 1 action, 2 unit) and bit that
// offers it; "待機" and "持ち物" are always there.
struct Command {
  const char* text;
  int mask;
  uint8_t bit;
};
constexpr Command kCommands[] = {
    {N_("話す"), 0, 1},   {N_("制圧"), 0, 2}, {N_("訪ねる"), 0, 4}, {N_("預かり所"), 0, 8},
    {N_("攻撃"), 1, 1},   {N_("扉"), 1, 2},   {N_("宝箱"), 1, 4},   {N_("待機"), -1, 0},
    {N_("杖"), 2, 1},     {N_("持ち物"), -1, 0}, {N_("物交換"), 2, 2},
};

constexpr uint8_t kTerrainThrone = 49;
constexpr uint8_t kTerrainGate = 19;

}  // namespace

void DrawMenu(uint8_t& place, uint8_t& action, uint8_t& unit) {
  if (unit == kMapMenuCode) {
    UiFlags[UiMapMenu] = -1;
    for (int i = 0; i < 11; ++i) MenuItems[i] = i < 6 ? kMapMenu[i] : "";
    MenuCount = 6;
  } else if (unit != kRedrawCode) {
    UiFlags[UiCommandMenu] = -1;
    const uint8_t masks[3] = {place, action, unit};
    MenuCount = 0;
    for (const Command& c : kCommands)
      if (c.mask < 0 || (masks[c.mask] & c.bit) != 0) MenuItems[MenuCount++] = c.text;
    for (int i = MenuCount; i < 11; ++i) MenuItems[i] = "";
  }

  platform::SetFont(Surf::Picture5, platform::Face::Mincho, 18, true, true);
  for (int i = 0; i < MenuCount; ++i) {
    platform::PrintAt(Surf::Picture5, 35, i * 30 + 5, Tr(MenuItems[i]));
  }
  platform::SetFont(Surf::Picture5, platform::Face::Gothic, 9);
  DrawHand(Surf::Picture5, 0, MenuCursor * 30, true);
  platform::Refresh(Surf::Picture5);
}

void DrawMenuCode(uint8_t code) {
  uint8_t place = 0, action = 0;
  DrawMenu(place, action, code);
}

void ReturnToCommandMenu() {
  MenuCursor = 0;
  UiFlags[UiCommandMenu] = -1;
  platform::Clear(Surf::Picture5);
  DrawMenuCode(kRedrawCode);
}

void SayRefused(const char* line) {
  PlaySoundEffect(Sfx::Cancel);
  platform::Clear(Surf::Picture5);
  platform::PrintAt(Surf::Picture5, 5, 5, Tr(line));
  platform::Refresh(Surf::Picture5);
  platform::SleepMs(1000);
  platform::Clear(Surf::Picture5);
}

void DrawHand(platform::Surf s, int x, int y, bool doubled) {
  using platform::Rop;
  int size = doubled ? 32 : 16;
  platform::StretchBlit(s, x, y, size, size, Surf::Picture4, 96, 80, 16, 16, Rop::And);
  platform::StretchBlit(s, x, y, size, size, Surf::Picture4, 96, 64, 16, 16, Rop::Or);
}

void MoveMenuCursor(bool down, int rows) {
  if (rows <= 0) return;
  if (down)
    MenuCursor = MenuCursor + 1 >= rows ? 0 : uint8_t(MenuCursor + 1);
  else
    MenuCursor = MenuCursor == 0 || MenuCursor >= rows ? uint8_t(rows - 1) : uint8_t(MenuCursor - 1);
}

bool NeighbourOfSide(int i, uint8_t side) {
  int m = NeighbourUnits[i];
  return m != kPlaceholderUnit && ValidUnit(m) && UnitTable[m].Side == side;
}


void OpenCommandMenu(uint8_t unit) {
  if (!ValidUnit(unit) || PathStep < 0 || PathStep > 100) return;
  const UnitRecord& u = UnitTable[unit];
  int x = PathX[PathStep], y = PathY[PathStep];
  if (!OnMap(x, y)) return;

  WeaponReach = 0;
  bool hasStaff = false;
  for (const ItemSlot& s : u.Items) {
    bool usable = CanWield(u, s.ItemKind);
    if (usable && IsStaffKind(s.ItemKind)) hasStaff = true;
    if (WeaponReach == 12 || !usable || !IsWeaponKind(s.ItemKind)) continue;
    switch (ItemOf(s.ItemKind).Range) {
      case 1: WeaponReach = WeaponReach == 2 ? 12 : 1; break;
      case 2: WeaponReach = WeaponReach == 1 ? 12 : 2; break;
      case 12: WeaponReach = 12; break;
      default: break;
    }
  }

  DamagedNeighbour = 0;
  ScanNeighbours(int16_t(x), int16_t(y));

  uint8_t place = 0, action = 0, unitMask = 0;
  uint8_t terrain = MapGrid[x][y].Terrain;
  if (SelectedUnit == 1 && (terrain == kTerrainThrone || terrain == kTerrainGate)) place |= 2;
  if (terrain == kHouseTile) place |= 4;

  // A door is opened from inside the map only; the outer ring has no neighbour on every side.
  if (x >= 1 && x <= 46 && y >= 1 && y <= 46) {
    bool doorBeside = false;
    for (int d = 0; d < 4; ++d)
      if (MapGrid[x + DirDx[d]][y + DirDy[d]].Terrain == kClosedDoor) doorBeside = true;
    bool hasKey = false;
    for (const ItemSlot& s : u.Items)
      if (s.ItemKind == kDoorKey) hasKey = true;
    if (doorBeside && hasKey) action |= 2;
  }
  if (terrain == kChestTile) action |= 4;

  for (int i = 0; i < 4; ++i)
    if (NeighbourOfSide(i, 1)) {
      unitMask |= 2;
      if (DamagedNeighbour != 0 && hasStaff) unitMask |= 1;
      break;
    }

  int lo = 0, hi = -1;
  if (WeaponReach == 1) { lo = 0; hi = 3; }
  if (WeaponReach == 2) { lo = 4; hi = 11; }
  if (WeaponReach == 12) { lo = 0; hi = 11; }
  for (int i = lo; i <= hi; ++i)
    if (NeighbourOfSide(i, 2)) {
      action |= 1;
      break;
    }

  DrawMenu(place, action, unitMask);
}
