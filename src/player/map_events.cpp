// The end of every unit's action, and the commands that act on the map itself: houses give
// donations, doors open with a key, chests are emptied, hidden items are found.
#include "player/map_events.h"

#include <initializer_list>
#include <string>

#include "audio/audio.h"
#include "combat/fight_log.h"
#include "core/state.h"
#include "core/terrain.h"
#include "core/text.h"
#include "data/gamedata.h"
#include "display/renderer.h"
#include "platform/platform.h"
#include "platform/surface.h"
#include "player/items.h"
#include "player/menus.h"
#include "rules/action.h"
#include "rules/kinds.h"
#include "rules/path.h"

namespace {

using platform::Surf;

// What each house gives, by chapter and the house cell the unit stands on.
struct Donation {
  uint8_t chapter, x, y, item;
};
constexpr Donation kDonations[] = {
    {1, 21, 29, 4},  {1, 10, 33, 33},                                   // 細身の剣, 銀の弓
    {2, 21, 41, 12},                                                    // 鋼の槍
    {3, 2, 22, 72},  {3, 21, 14, 40},                                   // 扉のかぎ, ファイアの書
    {4, 20, 21, 3},  {4, 37, 11, 13}, {4, 10, 20, 54},                  // 銀の剣, 銀の槍, ブリザガの書
    {5, 27, 23, 43}, {5, 37, 27, 9},  {5, 33, 22, 60},                  // メテオ, エクスカリバー, リカバー
};

// The chests of chapter 3 differ by row; every other chest holds 鉄の剣.
struct ChestRow {
  uint8_t chapter, y, item;
};
constexpr ChestRow kChests[] = {
    {3, 21, 58},  // ライブ
    {3, 30, 14},  // 手槍
    {3, 40, 46},  // サンダーの書
};
constexpr uint8_t kChestDefault = 1;

// Items hidden on cells, found by a player unit that ends its action there while the event
// flag is still 0; the last one only up to the turn given.
struct HiddenItem {
  uint8_t chapter, x, y, flag, item;
  int16_t lastTurn;  // 0 = any turn
};
constexpr HiddenItem kHiddenItems[] = {
    {1, 20, 37, 0, 71, 0},   // 高級傷薬
    {2, 33, 44, 10, 5, 0},   // キルソード
    {3, 14, 24, 20, 8, 0},   // ミスリルソード
    {4, 20, 32, 30, 49, 0},  // トロンの書
    {4, 11, 27, 31, 36, 0},  // キラーボウ
    {5, 25, 20, 40, 10, 0},  // ラグナロク
    {5, 10, 20, 41, 37, 0},  // アルテミス
    {5, 5, 30, 42, 19, 0},   // 方天画戟
    {5, 20, 40, 43, 45, 14}, // ドラグスレイブ
};

// New items enter with 3 uses when they are healing items or keys, else 0.
uint8_t StartingUses(uint8_t kind) { return kind >= kVulnerary ? 3 : 0; }

// First empty slot of a unit, -1 when all seven are taken.
int FreeSlot(const UnitRecord& u) {
  for (int s = 0; s < 7; ++s)
    if (u.Items[s].ItemKind == 0) return s;
  return -1;
}

// A tile changed for good (opened door, emptied chest, visited house): the map layers, the grid
// and the composed map image all take the new tile.
void ChangeTile(int x, int y, uint8_t tile) {
  if (!OnMap(x, y)) return;
  MapLayers[y][x][0] = tile;
  MapGrid[x][y].Terrain = tile;
  MapGrid[x][y].MoveCost = TerrainMoveCost(tile);
  PatchMapTile(x, y, tile);
}

// A message of a few lines in the message window, in the given size, from its top-left corner.
void ShowLines(std::initializer_list<std::string> lines, float points) {
  platform::Clear(Surf::Picture5);
  platform::SetFont(Surf::Picture5, platform::Face::Gothic, points);
  for (const std::string& l : lines) platform::Print(Surf::Picture5, l);
}

// The message stays for its pause (a plain sleep), then the window is cleared.
void EndMessage(int32_t ms) {
  platform::Refresh(Surf::Picture5);
  platform::SleepMs(ms);
  platform::Clear(Surf::Picture5);
  platform::SetFont(Surf::Picture5, platform::Face::Gothic, 9);
}

}  // namespace

void EndUnitAction(int16_t u) {
  SettleAction(u);
  if (!ValidUnit(u)) return;
  const UnitRecord& r = UnitTable[u];
  RedrawMap();
  if (r.Side != 1) return;  // enemies never find hidden items
  for (const HiddenItem& h : kHiddenItems) {
    if (h.chapter != Chapter || h.x != r.X || h.y != r.Y || EventFlags[h.flag] != 0) continue;
    if (h.lastTurn != 0 && Turn > h.lastTurn) continue;
    EventFlags[h.flag] = 1;
    FindHiddenItem(h.item);
  }
}

void FindHiddenItem(uint8_t kind) {
  if (!ValidUnit(SelectedUnit)) return;
  UnitRecord& u = UnitTable[SelectedUnit];
  int s = FreeSlot(u);
  LogEntry found;
  found.kind = s < 0 ? LogKind::ItemLost : LogKind::ItemFound;
  found.unit = uint8_t(SelectedUnit);
  found.item = kind;
  RecordFight(found);
  if (s < 0) return;  // a full inventory loses the item; the flag stays spent
  u.Items[s].ItemKind = kind;
  u.Items[s].ItemUses = StartingUses(kind);
  ShowLines({Tr("隠しアイテム発見"), ItemName(kind), Tr("を手に入れた。")}, 14);
  TidyItems(SelectedUnit);
  PlaySoundEffect(Sfx::Item);
  EndMessage(2000);
}

void VisitHouse() {
  if (!ValidUnit(SelectedUnit)) return;
  UnitRecord& u = UnitTable[SelectedUnit];
  int x, y;
  ActingCell(x, y);
  uint8_t kind = 0;
  for (const Donation& d : kDonations)
    if (d.chapter == Chapter && d.x == x && d.y == y) kind = d.item;
  int s = FreeSlot(u);
  if (s < 0) {
    // The house keeps its tile and can be visited again after making room.
    ShowLines({Tr("アイテムがいっぱいで"), Tr("民家からの寄付が"), Tr("受け取れません。")}, 14);
  } else {
    u.Items[s].ItemKind = kind;
    u.Items[s].ItemUses = StartingUses(kind);
    ShowLines({Tr("民家から寄付された。"), ItemName(kind), Tr("を手に入れた。")}, 14);
    TidyItems(SelectedUnit);
    PlaySoundEffect(Sfx::Item);
    ChangeTile(x, y, kVisitedHouseTile);
  }
  EndMessage(2000);
}

void OpenDoor() {
  if (!ValidUnit(SelectedUnit)) return;
  UnitRecord& u = UnitTable[SelectedUnit];
  for (ItemSlot& s : u.Items) {
    if (s.ItemKind != kDoorKey) continue;
    // A key without uses left (only possible from a hand-edited roster) opens its last door.
    if (s.ItemUses <= 1) {
      s.ItemKind = 0;
      s.ItemUses = 0;
      TidyItems(SelectedUnit);
    } else {
      --s.ItemUses;
    }
    break;
  }
  PlaySoundEffect(Sfx::Door);
  // With doors on several sides the first in the order left, up, right, down opens.
  int x, y;
  ActingCell(x, y);
  for (int d = 0; d < 4; ++d) {
    int dx = x + DirDx[d], dy = y + DirDy[d];
    if (OnMap(dx, dy) && MapGrid[dx][dy].Terrain == kClosedDoor) {
      ChangeTile(dx, dy, kFloorTile);
      break;
    }
  }
  EndUnitAction(SelectedUnit);
}

void OpenChest() {
  if (!ValidUnit(SelectedUnit)) return;
  UnitRecord& u = UnitTable[SelectedUnit];
  int s = FreeSlot(u);
  if (s < 0) {
    // Refused: the chest stays closed and the command menu comes back, drawn at once so that
    // the message does not stand in for it.
    platform::Clear(Surf::Picture5);
    platform::Print(Surf::Picture5, Tr("アイテムが一杯です。"));
    platform::Refresh(Surf::Picture5);
    platform::SleepMs(500);
    ReturnToCommandMenu();
    return;
  }
  int x, y;
  ActingCell(x, y);
  uint8_t kind = kChestDefault;
  for (const ChestRow& c : kChests)
    if (c.chapter == Chapter && c.y == y) kind = c.item;
  PlaySoundEffect(Sfx::Item);
  ChangeTile(x, y, kFloorTile);
  u.Items[s].ItemKind = kind;
  u.Items[s].ItemUses = 0;
  ShowLines({ItemName(kind), Tr("を手に入れた。")}, 14);
  TidyItems(SelectedUnit);
  EndMessage(1200);
  EndUnitAction(SelectedUnit);
}
