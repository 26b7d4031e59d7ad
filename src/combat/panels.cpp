// The terrain frame, the unit status panel (which also stores the combat values of the unit
// under the cursor) and the item details.
#include "combat/panels.h"

#include <string>

#include "combat/forecast.h"
#include "core/state.h"
#include "core/text.h"
#include "data/gamedata.h"
#include "display/layout.h"
#include "platform/surface.h"
#include "rules/kinds.h"

using platform::Ctl;
using platform::NumberText;
using platform::PrintAt;
using platform::Surf;

namespace {

constexpr uint32_t kGrey = platform::Rgb(128, 128, 128);

void CursorCell(int& x, int& y) {
  x = (ScrollPx + CursorPx) / 32;
  y = (ScrollPy + CursorPy) / 32;
}

const char* WeaponLetter(uint8_t level) {
  switch (level) {
    case 3: return "A";
    case 2: return "B";
    case 1: return "C";
    default: return "-";
  }
}

const char* ItemTypeText(uint8_t type) {
  static const char* const kTypes[9] = {N_("アイテム"), N_("剣(攻撃武器)"), N_("槍(攻撃武器)"),
                                        N_("斧(攻撃武器)"), N_("弓(間接武器)"), N_("炎の魔法"),
                                        N_("雷の魔法"), N_("氷の魔法"), N_("杖")};
  return Tr(type >= 1 && type <= 8 ? kTypes[type] : kTypes[0]);
}

// What the items that are neither weapons nor staves do.
const char* OtherItemText(uint8_t kind) {
  switch (kind) {
    case 70: return Tr("HPを20回復");
    case 71: return Tr("HPを全回復");
    case 72: return Tr("扉を開けます");
    case 73: return Tr("宝箱を開けます");
    case 74: return Tr("必殺攻撃を受けなくなる");
    case 75: return Tr("転職アイテム");
    default: return Tr("不明");
  }
}

}  // namespace

void ShowTerrainInfo() {
  int cx, cy;
  CursorCell(cx, cy);
  platform::StretchBlit(Surf::Picture3, 0, 0, 64, 64, Surf::Picture1, CursorPx, CursorPy, 32, 32);
  platform::Refresh(Surf::Picture3);
  platform::SetCaption(Ctl::Label5, std::to_string(cx));
  platform::SetCaption(Ctl::Label6, std::to_string(cy));
  if (!OnMap(cx, cy)) return;
  const MapCell& cell = MapGrid[cx][cy];
  if (cell.MoveCost == 200)
    platform::SetCaption(Ctl::Label7, Tr("飛行系のみ可"));
  else if (cell.MoveCost == 255)
    platform::SetCaption(Ctl::Label7, "--");
  else
    platform::SetCaption(Ctl::Label7, std::to_string(cell.MoveCost));
  platform::SetCaption(Ctl::Label1, Tr(TerrainName(cell.Terrain)));
  platform::SetCaption(Ctl::Label10, std::to_string(TerrainAvoid(cell.Terrain)));
}

void ShowUnitStatus() {
  if (ShowRange == -1) return;
  for (UiState state : {UiMapMenu, UiCommandMenu, UiWeaponList, UiItemList, UiTradeWindow, UiStaffList})
    if (UiFlags[state] != 0) return;
  int cx, cy;
  CursorCell(cx, cy);
  const int u = UnitAt(cx, cy);
  if (u == 0 || PanelDrawn != 0) return;
  PanelDrawn = 1;

  const Surf w = Surf::Picture5;
  const UnitRecord& r = UnitTable[u];
  const uint32_t frame = Picture5FillColor;  // the colour scheme's fill colour
  platform::BoxOutline(w, 2, 2, 172, 182, frame);
  platform::Line(w, 2, 63, 172, 63, frame);
  platform::Line(w, 2, 167, 172, 167, frame);

  PrintAt(w, 10, 5, UnitName(u));
  PrintAt(w, 10, 20, ClassName(u));
  PrintAt(w, 10, 35, "LV " + std::to_string(r.Level) + " E " + std::to_string(r.Exp));
  PrintAt(w, 10, 50, "HP " + std::to_string(r.Hp) + "/" + std::to_string(r.MaxHp));
  PrintAt(w, 110, 5, TrFormat("移動力 %d", {std::to_string(r.Move)}));

  TextDC = w;
  struct StatLine { const char* label; int x; uint8_t value; };
  const StatLine stats[7] = {{N_("力"), 22, r.Str}, {N_("魔力"), 10, r.Mag}, {N_("技"), 22, r.Skl},
                             {N_("速さ"), 10, r.Spd}, {N_("幸運"), 10, r.Lck}, {N_("守備"), 10, r.Def},
                             {N_("魔防"), 10, r.Res}};
  for (int i = 0; i < 7; ++i) {
    PrintAt(w, stats[i].x, 65 + 15 * i, Tr(stats[i].label));
    Text(52, int16_t(65 + 15 * i), long(stats[i].value));
  }
  // Each caption at its own place, midway between the numbers beside it: spaced with
  // blanks, the second caption stood where the face's blank width put it, and in a face with
  // narrow blanks it touched the attack and speed numbers ("攻撃 11命中").
  PrintAt(w, 75, 35, TrIn("stat", "攻撃"));
  PrintAt(w, 122, 35, Tr("命中"));
  PrintAt(w, 75, 50, Tr("攻速"));
  PrintAt(w, 122, 50, Tr("回避"));

  if (StoreUnitValues(int16_t(u))) {
    Text(120, 35, long(CombatAtk[u]));
    Text(120, 50, long(CombatSpeed[u]));
    Text(170, 35, long(CombatHit[u]));
    Text(170, 50, long(CombatAvoid[u]));
    PrintAt(w, 163, 65, "E");
  } else {
    Text(120, 35, std::string("--"));
    Text(170, 35, std::string("--"));
    Text(120, 50, long(CombatSpeed[u]));
    Text(170, 50, long(CombatAvoid[u]));
  }

  // The list stops at the first empty slot.
  for (int k = 0; k < 7 && r.Items[k].ItemKind != 0; ++k) {
    const uint8_t kind = r.Items[k].ItemKind;
    const ItemRecord& item = ItemOf(kind);
    const bool unusable = item.ItemType >= 1 && item.ItemType <= 8 && !CanWield(r, kind);
    if (unusable) platform::SetTextColor(w, kGrey);
    PrintAt(w, 67, 65 + 15 * k, ItemName(kind));
    if (unusable) platform::SetTextColor(w, 0);
    PrintAt(w, 150, 65 + 15 * k, item.MaxUses == 0 ? "∞" : NumberText(r.Items[k].ItemUses));
  }

  // Each weapon at its own place, 20 pixels apart with its letter right after it: spaced by
  // full-width blanks, the row would drift right in a face whose blank is a full em wide and
  // run past the frame. A name ends where its letter begins: a Japanese one fills its 12
  // pixels, and a narrower one (English "Ax") stands by its own letter, not by the letter
  // before it.
  static const char* const kWeapons[8] = {
      NC_("weapon rank", "剣"), NC_("weapon rank", "槍"), NC_("weapon rank", "斧"), NC_("weapon rank", "弓"),
      NC_("weapon rank", "炎"), NC_("weapon rank", "雷"), NC_("weapon rank", "氷"), NC_("weapon rank", "杖")};
  for (int k = 0; k < 8; ++k) {
    const char* weapon = TrIn("weapon rank", kWeapons[k]);
    const int width = platform::TextWidth(weapon, platform::Face::Gothic, 9, false, false);
    PrintAt(w, 17 + 20 * k - width, 170, weapon);
    PrintAt(w, 17 + 20 * k, 170, WeaponLetter(r.WeaponLevel[k]));
  }
  platform::Refresh(w);
}

bool StoreUnitValues(int16_t u) {
  if (!ValidUnit(u)) return false;
  const uint8_t kind0 = UnitTable[u].Items[0].ItemKind;
  if (CanEquip(UnitTable[u], kind0)) {
    ComputeStatusValues(u, kind0);
    return true;
  }
  ComputeUnarmedValues(u);
  return false;
}

void ShowItemDetails(int16_t& unit, uint8_t& slot) {
  const Surf w = Surf::Picture6;
  platform::Clear(w);
  if (!ValidUnit(unit) || slot > 6) return;
  const UnitRecord& u = UnitTable[unit];
  const uint8_t kind = u.Items[slot].ItemKind;
  if (kind == 0) return;
  const ItemRecord& item = ItemOf(kind);

  PrintAt(w, 10, 10, Tr("種類"));
  PrintAt(w, 80, 10, ItemTypeText(item.ItemType));
  if (item.ItemType >= 1 && item.ItemType <= 8) {
    static const char* const kLevels[4] = {"", N_("Ｃ"), N_("Ｂ"), N_("Ａ")};
    PrintAt(w, 10, 30, Tr("武器LV"));
    if (item.ReqLevel >= 1 && item.ReqLevel <= 3) PrintAt(w, 100, 30, Tr(kLevels[item.ReqLevel]));
    // Physical weapons add strength, magic and staves add magic (a staff's total is its heal).
    const int total = item.Might + (item.ItemType <= 4 ? u.Str : u.Mag);
    PrintAt(w, 10, 50, Tr("威力(攻撃)"));
    PrintAt(w, 95, 50, NumberText(item.Might));
    PrintAt(w, 130, 50, std::string("(").append(std::to_string(total)).append(")"));
    PrintAt(w, 10, 70, Tr("命中(%)"));
    PrintAt(w, 95, 70, NumberText(item.Hit));
    PrintAt(w, 10, 90, Tr("必殺(%)"));
    PrintAt(w, 95, 90, NumberText(item.Crit));
    PrintAt(w, 10, 110, Tr("重さ"));
    PrintAt(w, 95, 110, NumberText(item.Weight));
    PrintAt(w, 10, 130, Tr("射程"));
    PrintAt(w, 95, 130, item.Range == 12 ? "1 - 2" : NumberText(item.Range));
    PrintAt(w, 10, 150, Tr("装備"));
    PrintAt(w, 95, 150, Tr(CanWield(u, kind) ? N_("可") : N_("不可")));
  } else {
    PrintAt(w, 10, 50, OtherItemText(kind));
  }
  platform::Refresh(w);
}
