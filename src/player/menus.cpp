// The map menu and the unit command menu in the message window, with the hand cursor, and
// the scan of the twelve cells around a unit that decides which commands it gets.
#include "player/menus.h"

#include <algorithm>

#include "audio/audio.h"
#include "core/clock.h"
#include "core/neighbours.h"
#include "core/state.h"
#include "core/text.h"
#include "platform/platform.h"
#include "platform/surface.h"
#include "player/commands.h"
#include "player/items.h"
#include "player/map_events.h"
#include "rules/kinds.h"

// Builds the map menu and the unit command menu and draws either in Picture5. OpenCommandMenu
// turns the unit's items, cell and scanned neighbours into three bit masks; DrawMenu then picks
// the rows those masks offer, fills MenuItems and OfferedCommands in step, so a row number finds
// both its caption and its command, and draws them. DrawMenu's last argument can instead carry a
// code for the map menu or a plain redraw. It neither moves MenuCursor nor clears the window, so
// callers do that where needed.
std::vector<const char*> MenuItems = std::vector<const char*>(MenuRows(), "");
uint8_t MenuCount;
uint8_t WeaponReach;

namespace {

using platform::Surf;

// Both codes travel in DrawMenu's unit mask. OpenCommandMenu sets only bits 1 and 2 there, so its
// masks stay within 0 to 3 and cannot be taken for 20 or 31.
constexpr uint8_t kMapMenuCode = 20;
constexpr uint8_t kRedrawCode = 31;

constexpr uint8_t kTerrainThrone = 49;
constexpr uint8_t kTerrainGate = 19;

}  // namespace

size_t MenuRows() { return std::max(MapCommands().size(), UnitCommands().size()); }

void DrawMenu(uint8_t& place, uint8_t& action, uint8_t& unit) {
  if (unit == kMapMenuCode) {
    UiFlags[UiMapMenu] = -1;
    MenuItems.assign(MenuRows(), "");
    for (size_t i = 0; i < MapCommands().size(); ++i) MenuItems[i] = MapCommands()[i].caption;
    MenuCount = uint8_t(MapCommands().size());
    OfferedCommands.clear();
  } else if (unit != kRedrawCode) {
    UiFlags[UiCommandMenu] = -1;
    // Indexed by the Offer value, so this order must follow that enum; Always is tested first and
    // never indexes the array.
    const uint8_t masks[3] = {place, action, unit};
    MenuItems.assign(MenuRows(), "");
    OfferedCommands.clear();
    for (const UnitCommandRow& c : UnitCommands())
      if (c.offer == Offer::Always || (masks[size_t(c.offer)] & c.bit) != 0) {
        MenuItems[OfferedCommands.size()] = c.caption;
        OfferedCommands.push_back(c.id);
      }
    MenuCount = uint8_t(OfferedCommands.size());
  }

  platform::SetFont(Surf::Picture5, platform::Face::Mincho, 18, true, true);
  for (int i = 0; i < MenuCount; ++i) {
    platform::PrintAt(Surf::Picture5, 35, i * 30 + 5, Tr(MenuItems[i]));
  }
  // Back to the small font, because code such as SayRefused prints without setting one.
  platform::SetFont(Surf::Picture5, platform::Face::Gothic, 9);
  DrawHand(Surf::Picture5, 0, MenuCursor * 30, true);
  platform::Refresh(Surf::Picture5);
}

namespace {

void DrawMenuCode(uint8_t code) {
  uint8_t place = 0, action = 0;
  DrawMenu(place, action, code);
}

}  // namespace

void OpenMapMenu() { DrawMenuCode(kMapMenuCode); }

void DrawOpenMenu() { DrawMenuCode(kRedrawCode); }

void ReturnToCommandMenu() {
  MenuCursor = 0;
  // The redraw code leaves the flags alone, so the command menu's flag has to be set here.
  UiFlags[UiCommandMenu] = -1;
  platform::Clear(Surf::Picture5);
  DrawOpenMenu();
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
  // The And pass cuts the hand's shape out of the background and the Or pass then fills it in, so
  // the order matters.
  platform::StretchBlit(s, x, y, size, size, Surf::Picture4, 96, 80, 16, 16, Rop::And);
  platform::StretchBlit(s, x, y, size, size, Surf::Picture4, 96, 64, 16, 16, Rop::Or);
}

// A cursor already past the end is brought back too: with 5 rows and the cursor on 7, down gives 0
// and up gives 4.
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


// Takes the cell from the path, since SettleAction writes X and Y only when the action ends. An
// invalid unit, path step or cell leaves the menu unopened.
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
    // Ranges 1 and 2 on separate weapons add up to 12, after which further weapons are skipped.
    // The staff test stands above this line so that a later staff still counts.
    if (WeaponReach == 12 || !usable || !IsWeaponKind(s.ItemKind)) continue;
    switch (ItemOf(s.ItemKind).Range) {
      case 1: WeaponReach = WeaponReach == 2 ? 12 : 1; break;
      case 2: WeaponReach = WeaponReach == 1 ? 12 : 2; break;
      case 12: WeaponReach = 12; break;
      default: break;
    }
  }

  DamagedNeighbour = 0;
  // NeighbourOfSide reads the results of this scan, so it must run before the masks are worked
  // out.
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

  // Without a usable weapon hi stays -1 and the loop below does not run.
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
