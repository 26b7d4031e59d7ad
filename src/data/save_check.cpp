// What every save the game writes holds, checked field by field in the order of the file. A
// file that breaks one rule is refused whole: loading it would put a value somewhere no play
// can reach (a dead keyboard, a unit standing on two cells, a chapter that has no map).
#include "data/save_check.h"

#include <cstring>

#include "core/state.h"
#include "core/terrain.h"
#include "core/text.h"
#include "data/gamedata.h"
#include "data/keynames.h"
#include "data/saves.h"
#include "rules/kinds.h"

namespace {

constexpr size_t kPenaltyAt = 4608;
constexpr size_t kUnitsAt = 4610;
constexpr size_t kChapterAt = 10468, kTurnAt = 10469, kKeysAt = 10471, kOptionsAt = 10479;
constexpr size_t kRangeMarkAt = 10484, kColorSchemeAt = 10485, kPastTurnsAt = 10486;
constexpr size_t kEasyModeAt = 10488, kLaterOptionsAt = 10489, kEventFlagsAt = 10504;
static_assert(kUnitsAt == kPenaltyAt + 2 && kUnitsAt + sizeof(UnitRecord) * kUnitCount == kChapterAt);
static_assert(kEventFlagsAt + sizeof EventFlags == kSaveSize);

constexpr int kTerrainTiles = 60;  // tiles 0..59 of the terrain sheet

int16_t Int16At(const uint8_t* file, size_t at) { return int16_t(uint16_t(file[at] | (file[at + 1] << 8))); }

bool IsOnOff(uint8_t v) { return v <= 1; }

bool KeyBindingsUsable(const uint8_t* keys) {
  for (int i = 0; i < 8; ++i) {
    if (keys[i] == 0 || IsFunctionKey(keys[i])) return false;
    for (int j = i + 1; j < 8; ++j)
      if (KeyName(keys[i]) == KeyName(keys[j])) return false;  // the dialog's own rule
  }
  return true;
}

bool ClassExists(uint8_t c) {
  return c <= kLastPlayerClass || (c >= kFirstEnemyClass && c <= kLastEnemyClass);
}

// The rules of one unit that stands for somebody (side 1 or 2).
bool UnitRecordSound(const UnitRecord& r) {
  if (!ClassExists(r.ClassId) || r.Level == 0 || r.Exp > 99 || r.Hp > r.MaxHp || r.Acted > 1) return false;
  // The items stand in the first slots: every change of them closes the gaps.
  bool emptySeen = false;
  for (const ItemSlot& s : r.Items) {
    if (s.ItemKind > kItemCount || (emptySeen && s.ItemKind != 0)) return false;
    emptySeen = s.ItemKind == 0;
  }
  for (uint8_t level : r.WeaponLevel)
    if (level > 3) return false;
  const bool onMap = r.X < kMapSize && r.Y < kMapSize;
  const bool offMap = r.X == kOffMap && r.Y == kOffMap;
  return onMap || offMap;
}

std::string UnitFault(int u) { return TrFormat("ユニット%dの記録が正しくありません", {std::to_string(u)}); }

// The byte of the file's unit layer that names the unit on cell (x, y).
size_t UnitLayerAt(int x, int y) { return size_t(2 * (kMapSize * y + x) + 1); }

// A unit that stands for somebody and whose record puts it on a cell of the map.
bool RecordOnMap(const UnitRecord& r) { return r.Side != 0 && r.X < kMapSize && r.Y < kMapSize; }

}  // namespace

std::string SaveFileFault(const uint8_t* file, size_t length) {
  if (length != size_t(kSaveSize))
    return TrFormat("大きさが%dバイトで、%dバイトではありません", {std::to_string(length), std::to_string(kSaveSize)});

  const int chapter = file[kChapterAt];
  if (chapter < 1 || chapter > 5) return TrFormat("章の番号 (%d) が1～5ではありません", {std::to_string(chapter)});
  // The turn has no upper bound: the debug menu's 味方再行動 adds one at any turn, and a turn
  // pushed past 100 that way never meets the limit.
  const int turn = Int16At(file, kTurnAt);
  if (turn < 1) return TrFormat("ターン (%d) が1より小さい数です", {std::to_string(turn)});
  // Nothing is cleared before chapter 2; the turns of a cleared chapter have no bound either.
  const int pastTurns = Int16At(file, kPastTurnsAt);
  if (pastTurns < 0 || (chapter == 1 && pastTurns != 0)) return Tr("これまでのターン数が正しくありません");
  if (!KeyBindingsUsable(file + kKeysAt)) return Tr("キー設定が正しくありません (使えないキーか、同じキー)");
  for (size_t at : {kOptionsAt, kOptionsAt + 1, kOptionsAt + 2, kOptionsAt + 3, kOptionsAt + 4,
                    kLaterOptionsAt, kLaterOptionsAt + 1, kLaterOptionsAt + 2})
    if (!IsOnOff(file[at])) return Tr("設定の値が正しくありません");
  if (file[kRangeMarkAt] > 4 || file[kColorSchemeAt] > 4) return Tr("設定の値が正しくありません");
  if (!IsOnOff(file[kEasyModeAt])) return Tr("難易度が正しくありません");
  for (size_t i = 0; i < sizeof EventFlags; ++i)
    if (!IsOnOff(file[kEventFlagsAt + i])) return Tr("マップのイベントの記録が正しくありません");

  UnitRecord units[kUnitCount + 1];
  std::memcpy(&units[1], file + kUnitsAt, sizeof(UnitRecord) * kUnitCount);
  for (int u = 1; u <= kUnitCount; ++u) {
    // The placeholder stands for nobody, whatever its record holds: the load clears its side.
    if (u == kPlaceholderUnit) continue;
    const UnitRecord& r = units[u];
    if (r.Side > 2) return UnitFault(u);
    if (r.Side != 0 && !UnitRecordSound(r)) return UnitFault(u);
  }
  if (units[1].Side != 1 || units[1].X >= kMapSize) return Tr("主人公がマップにいません");

  // The terrain is the chapter's map as shipped, changed only where its events change it.
  uint8_t shipped[sizeof MapLayers];
  if (!ReadMapFile(chapter, shipped)) return Tr("この章のマップのファイルが読めません");
  for (size_t cell = 0; cell < size_t(kMapSize * kMapSize); ++cell) {
    if (file[2 * cell] >= kTerrainTiles) return Tr("マップの地形が正しくありません");
    if (!TileMayBecome(shipped[2 * cell], file[2 * cell])) return Tr("マップの地形がこの章のマップと合いません");
  }

  // The unit layer and the records name the same cells: every unit on a cell stands for
  // somebody, stands there by its own record and on no other cell. One unit may be missing
  // from its cell: the one acting, between the end of its walk and the end of its action
  // (files written before the save stood it on its cell again); that cell is then empty.
  bool named[kUnitCount + 1] = {};
  for (int y = 0; y < kMapSize; ++y) {
    for (int x = 0; x < kMapSize; ++x) {
      const int u = file[UnitLayerAt(x, y)];
      if (u == 0) continue;
      if (u > kUnitCount || u == kPlaceholderUnit || units[u].Side == 0 || named[u] ||
          units[u].X != x || units[u].Y != y)
        return Tr("ユニットの配置が記録と合いません");
      named[u] = true;
    }
  }
  int missing = 0;
  for (int u = 1; u <= kUnitCount; ++u) {
    if (u == kPlaceholderUnit || !RecordOnMap(units[u]) || named[u]) continue;
    if (++missing > 1 || file[UnitLayerAt(units[u].X, units[u].Y)] != 0)
      return Tr("ユニットの配置が記録と合いません");
  }
  return "";
}

void StandUnitsOnTheirCells(uint8_t* file) {
  for (int u = 1; u <= kUnitCount; ++u) {
    UnitRecord r;
    std::memcpy(&r, file + kUnitsAt + sizeof r * size_t(u - 1), sizeof r);
    if (u == kPlaceholderUnit || !RecordOnMap(r)) continue;
    uint8_t& cell = file[UnitLayerAt(r.X, r.Y)];
    if (cell == 0) cell = uint8_t(u);
  }
}
