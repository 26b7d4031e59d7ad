#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "chapter/saving.h"
#include "core/state.h"
#include "data/saves.h"
#include "support/game_fixture.h"
#include "ui/ui.h"

namespace {

using headless::GetFile;
using headless::Now;
using headless::PutFile;
using platform::Menu;

// A game as a player has it in chapter 3: the shipped content, every saved scalar set to a
// value within its range that differs from a new game's.
void FillPlayedState() {
  ResetAll(true);
  LoadChapterContent(3);
  PenaltyCount1 = 11;
  PenaltyCount2 = 22;
  Chapter = 3;
  Turn = 57;
  for (int i = 0; i < 8; ++i) KeyBindings[i] = uint8_t(60 + i);  // "<" "=" ">" "?" "@" "A" "B" "C"
  OptSound = 1;
  OptMusic = 0;
  OptAutoCursor = 1;
  OptMouse = 1;
  OptSmoothMap = 0;
  RangeMarkStyle = 4;
  ColorScheme = 2;
  PastTurns = 123;
  EasyMode = 1;
  OptStory = 1;
  OptQuickEnemy = 1;
  OptMosaic = 0;
  for (int i = 0; i < 12; ++i) ReservedBytes[i] = uint8_t(200 + i);
  for (int i = 0; i < 51; ++i) EventFlags[i] = uint8_t(i % 2);
}

// The played state with both bytes of the two int16 values in use, so that their order shows.
void FillSavedState() {
  FillPlayedState();
  Turn = 0x0123;
  PastTurns = 0x0201;
}

// A game in play: chapter 2, turn 4. It is also the running game that a refused file must
// leave alone.
void PlayChapterTwo() {
  StartSavableGame(2);
  Turn = 4;
  PastTurns = 9;
}

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayChapterTwo(); }
};

TEST_F(SaveTest, FileLayoutByOffset) {
  FillSavedState();
  SaveSlot = 1;
  SaveGame();
  const std::vector<uint8_t> f = GetFile("data/save1.sav");
  ASSERT_EQ(f.size(), 10555u);
  EXPECT_EQ(std::memcmp(f.data(), MapLayers, 4608), 0);
  EXPECT_EQ(f[971], MapLayers[10][5][1]);
  EXPECT_EQ(f[4608], 11);
  EXPECT_EQ(f[4609], 22);
  EXPECT_EQ(std::memcmp(f.data() + 4610, &UnitTable[1], 5858), 0);
  EXPECT_EQ(f[4610 + 58 * 100 + 46], UnitTable[101].X);
  EXPECT_EQ(f[10468], 3);
  EXPECT_EQ(f[10469], 0x23) << "Turn little-endian";
  EXPECT_EQ(f[10470], 0x01);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(f[10471 + i], 60 + i);
  const uint8_t options[] = {1, 0, 1, 1, 0, 4, 2};  // sound .. colour scheme, 10479..10485
  for (int i = 0; i < 7; ++i) EXPECT_EQ(f[10479 + i], options[i]) << 10479 + i;
  EXPECT_EQ(f[10486], 0x01) << "PastTurns little-endian";
  EXPECT_EQ(f[10487], 0x02);
  EXPECT_EQ(f[10488], 1);  // EasyMode
  EXPECT_EQ(f[10489], 1);  // OptStory
  EXPECT_EQ(f[10490], 1);  // OptQuickEnemy
  EXPECT_EQ(f[10491], 0);  // OptMosaic
  for (int i = 0; i < 12; ++i) EXPECT_EQ(f[10492 + i], 200 + i);
  for (int i = 0; i < 51; ++i) EXPECT_EQ(f[10504 + i], i % 2);
}

TEST_F(SaveTest, SlotSaveShowsItsMessageQuickSaveIsSilent) {
  SaveSlot = 4;
  SaveGame();
  ASSERT_EQ(headless::Texts().size(), 1u);
  const auto& t = headless::Texts()[0];
  EXPECT_EQ(t.text, "SAVEしました。");
  EXPECT_EQ(t.surf, platform::Surf::Picture1);
  EXPECT_EQ(t.x, 130);
  EXPECT_EQ(t.y, 430);
  EXPECT_EQ(Now(), 200);

  headless::ClearLogs();
  QuickSave();
  EXPECT_EQ(SaveSlot, 4);
  EXPECT_TRUE(headless::Texts().empty());
  EXPECT_EQ(Now(), 200);
  EXPECT_EQ(headless::FilesWritten(), (std::vector<std::string>{"data/save0.sav"}));
  EXPECT_EQ(GetFile("data/save0.sav"), GetFile("data/save4.sav"));
}

TEST_F(SaveTest, AFailedWriteIsNotReportedAsASave) {
  SaveSlot = 1;
  SaveGame();
  const auto before = GetFile("data/save1.sav");
  headless::ClearLogs();
  headless::FailWrites(true);
  Turn = 5;
  SaveGame();
  EXPECT_FALSE(headless::Printed("SAVEしました。"));
  ASSERT_TRUE(headless::Printed("セーブできませんでした。"));
  // The whole message stands on the map view, and it stays long enough to be read.
  for (const headless::TextEntry& t : headless::Texts()) {
    if (t.text != "セーブできませんでした。") continue;
    EXPECT_EQ(t.surf, platform::Surf::Picture1);
    EXPECT_GE(t.x, 0);
    EXPECT_LE(t.x + platform::TextWidth(t.text, t.face, t.points, t.bold, t.italic), 576);
  }
  EXPECT_GE(Now(), 1000);
  EXPECT_EQ(GetFile("data/save1.sav"), before) << "the old save is still whole";
  QuickSave();
  EXPECT_FALSE(headless::HasFile("data/save0.sav"));
}

TEST_F(SaveTest, RoundTripIsByteIdentical) {
  FillPlayedState();
  SaveSlot = 2;
  SaveGame();
  SaveGame();
  const auto first = GetFile("data/save2.sav");
  EXPECT_EQ(headless::FilesWritten().size(), 2u);

  ResetAll(true);
  PutFile("data/save2.sav", first);
  SaveSlot = 2;
  ASSERT_TRUE(ReadSaveFile());
  EXPECT_EQ(Turn, 57);
  EXPECT_EQ(PastTurns, 123);
  EXPECT_EQ(KeyBindings[7], 67);
  EXPECT_EQ(ColorScheme, 2);
  SaveSlot = 3;
  SaveGame();
  EXPECT_EQ(GetFile("data/save3.sav"), first);
}

TEST_F(SaveTest, SaveInSlot3ThenChoose2AndSaveAgain) {
  FillSavedState();
  Msb_Click(3);
  EXPECT_TRUE(platform::IsMenuChecked(Menu::Msb3));
  Msave_Click();
  Msb_Click(2);
  EXPECT_FALSE(platform::IsMenuChecked(Menu::Msb3));
  EXPECT_TRUE(platform::IsMenuChecked(Menu::Msb2));
  EXPECT_EQ(SaveSlot, 2);
  EXPECT_EQ(headless::FilesWritten().size(), 1u) << "choosing a number saves nothing";
  Msave_Click();
  ASSERT_TRUE(headless::HasFile("data/save2.sav"));
  EXPECT_EQ(GetFile("data/save2.sav"), GetFile("data/save3.sav"));
  Msb_Click(0);
  Msb_Click(5);
  EXPECT_EQ(SaveSlot, 2) << "there are four numbers";
}

TEST_F(SaveTest, LoadWithNoFileShowsTheMessageAndChangesNothing) {
  FillPlayedState();
  GameOver = 1;
  SaveSlot = 1;
  UnitRecord units[kUnitCount + 1];
  std::memcpy(units, UnitTable, sizeof units);
  uint8_t map[4608];
  std::memcpy(map, MapLayers, sizeof map);
  platform::EnableMenu(Menu::Msave, false);
  Mload_Click();
  // Under the game-over picture there is nothing to save (a failed load in play allows saving
  // as always: MainLoopTest).
  EXPECT_FALSE(platform::IsMenuEnabled(Menu::Msave));
  ASSERT_EQ(CountPrinted("セーブファイルがありません"), 1);
  const auto& t = headless::Texts().back();
  EXPECT_EQ(t.x, 0);
  EXPECT_EQ(t.y, 430);
  EXPECT_EQ(Now(), 500);
  EXPECT_EQ(std::memcmp(units, UnitTable, sizeof units), 0);
  EXPECT_EQ(std::memcmp(map, MapLayers, sizeof map), 0);
  EXPECT_EQ(Chapter, 3);
  EXPECT_EQ(Turn, 57);
  // The game over stays: a load that did not happen must not hand the map back to the
  // player with the leader fallen. F3 and F4 still lead on.
  EXPECT_EQ(GameOver, 1);
  EXPECT_TRUE(headless::FilesWritten().empty());
}

TEST_F(SaveTest, LoadRestoresTheGameAndRebuildsTheScreen) {
  FillPlayedState();
  UnitTable[kPlaceholderUnit].Side = 2;  // as a damaged file might hold it
  SaveSlot = 1;
  SaveGame();
  const auto saved = GetFile("data/save1.sav");
  ResetAll(true);
  PutFile("data/save1.sav", saved);
  SaveSlot = 1;
  GameOver = 1;
  UiFlags[UiTargetChoice] = -1;
  LoadGame();
  EXPECT_EQ(GameOver, 0);
  EXPECT_EQ(Chapter, 3);
  EXPECT_EQ(EasyMode, 1);
  EXPECT_EQ(UnitTable[kPlaceholderUnit].Side, 0);
  EXPECT_EQ(std::memcmp(saved.data(), MapLayers, 4608), 0);
  EXPECT_EQ(ScrollPx, DrawnScrollPx);
  EXPECT_EQ(ScrollPy, DrawnScrollPy);
  EXPECT_EQ(CountPrinted("NOW LOADING"), 1);
  for (const auto& t : headless::Texts())
    if (t.text == "NOW LOADING") {
      EXPECT_EQ(t.x, 200);
      EXPECT_EQ(t.y, 440);
    }
  EXPECT_TRUE(headless::FilesWritten().empty()) << "loading writes nothing";
}

TEST_F(SaveTest, StepBackReadsTheQuickSaveAndKeepsTheSlot) {
  FillPlayedState();
  QuickSave();
  Turn = 9;
  Chapter = 2;
  SaveSlot = 3;
  Mreturn_Click();
  EXPECT_EQ(SaveSlot, 3);
  EXPECT_EQ(Turn, 57);
  EXPECT_EQ(Chapter, 3);
}

TEST_F(SaveTest, PenaltiesGoIntoTheSlotAndTheQuickSaveAndStopAt255) {
  FillPlayedState();
  PenaltyCount1 = PenaltyCount2 = 0;
  SaveSlot = 2;
  SaveGame();
  QuickSave();
  const auto slotBefore = GetFile("data/save2.sav");
  RecordPenalty(1);
  RecordPenalty(2);
  RecordPenalty(2);
  RecordPenalty(3);  // no such counter
  EXPECT_EQ(PenaltyCount1, 1);
  EXPECT_EQ(PenaltyCount2, 2);
  for (const char* name : {"data/save2.sav", "data/save0.sav"}) {
    auto f = GetFile(name);
    ASSERT_EQ(f.size(), 10555u) << name;
    EXPECT_EQ(f[4608], 1) << name;
    EXPECT_EQ(f[4609], 2) << name;
    f[4608] = slotBefore[4608];
    f[4609] = slotBefore[4609];
    EXPECT_EQ(f, slotBefore) << name << ": nothing else changes";
  }
  // The reloaded quick-save keeps the counted defeats.
  PenaltyCount1 = PenaltyCount2 = 0;
  Mreturn_Click();
  EXPECT_EQ(PenaltyCount1, 1);
  EXPECT_EQ(PenaltyCount2, 2);

  PenaltyCount1 = 254;
  PenaltyCount2 = 255;
  RecordPenalty(1);
  RecordPenalty(1);
  RecordPenalty(2);
  EXPECT_EQ(PenaltyCount1, 255);
  EXPECT_EQ(PenaltyCount2, 255);
  EXPECT_EQ(GetFile("data/save2.sav")[4608], 255);
  EXPECT_EQ(GetFile("data/save0.sav")[4609], 255);
}

TEST_F(SaveTest, PenaltyCreatesNoMissingFile) {
  SaveSlot = 1;
  RecordPenalty(1);
  EXPECT_EQ(PenaltyCount1, 1);
  EXPECT_FALSE(headless::HasFile("data/save1.sav"));
  EXPECT_FALSE(headless::HasFile("data/save0.sav"));
}

// ---- Damaged files ------------------------------------------------------------------------

// Where the fields of a save stand.
constexpr size_t kUnitsAt = 4610, kChapterAt = 10468, kTurnAt = 10469, kKeysAt = 10471;
constexpr size_t kRangeMarkAt = 10484, kColorSchemeAt = 10485, kPastTurnsAt = 10486, kEasyModeAt = 10488;
constexpr size_t kEventFlagsAt = 10504;
size_t FieldOf(int u, size_t field) { return kUnitsAt + 58 * size_t(u - 1) + field; }
size_t CellOf(int x, int y) { return size_t(2 * (48 * y + x)); }
void Put16(std::vector<uint8_t>& f, size_t at, int v) {
  f[at] = uint8_t(v & 255);
  f[at + 1] = uint8_t((v >> 8) & 255);
}

// The first cell (48 y + x) of the map in play that has the tile, -1 when none has.
int FirstCellWith(uint8_t tile) {
  for (int i = 0; i < 48 * 48; ++i)
    if (MapLayers[i / 48][i % 48][0] == tile) return i;
  return -1;
}

// Every kind of file that no play of the game writes: each is refused with its own reason,
// named by its slot, and the running game stays exactly as it was.
TEST_F(SaveTest, HostileSavesAreRefusedWithTheirReasonAndChangeNothing) {
  FillPlayedState();
  SaveSlot = 1;
  SaveGame();
  const std::vector<uint8_t> good = GetFile("data/save1.sav");
  // Units of the saved game to spoil: an enemy on the map, a unit off it, a blank record.
  int enemy = 0, resting = 0, blank = 0;
  for (int u = kUnitCount; u >= 2; --u) {
    const UnitRecord& r = UnitTable[u];
    if (r.Side == 2 && UnitOnMap(u)) enemy = u;
    if (r.Side != 0 && !UnitOnMap(u) && u != kPlaceholderUnit) resting = u;
    if (r.Side == 0 && u != kPlaceholderUnit) blank = u;
  }
  ASSERT_TRUE(enemy && resting && blank) << enemy << " " << resting << " " << blank;
  const int ex = UnitTable[enemy].X, ey = UnitTable[enemy].Y;
  const int lx = UnitTable[1].X, ly = UnitTable[1].Y;

  using Spoil = std::function<void(std::vector<uint8_t>&)>;
  auto cut = [](size_t n) { return Spoil([n](std::vector<uint8_t>& f) { f.resize(n); }); };
  auto set = [](size_t at, uint8_t v) { return Spoil([at, v](std::vector<uint8_t>& f) { f[at] = v; }); };
  auto set16 = [](size_t at, int v) { return Spoil([at, v](std::vector<uint8_t>& f) { Put16(f, at, v); }); };
  const std::string unitFault = "ユニット" + std::to_string(enemy) + "の記録が正しくありません";
  const std::string layerFault = "ユニットの配置が記録と合いません";
  const std::string optionFault = "設定の値が正しくありません";
  const std::string keyFault = "キー設定が正しくありません (使えないキーか、同じキー)";
  const std::string terrainFault = "マップの地形がこの章のマップと合いません";
  // Cells of the map by what the shipped map has there: a wall, a house, plain floor.
  const int wall = FirstCellWith(34), house = FirstCellWith(28), floor = FirstCellWith(58);
  ASSERT_TRUE(wall >= 0 && house >= 0 && floor >= 0) << wall << " " << house << " " << floor;
  struct Hostile {
    std::string what;
    Spoil spoil;
    std::string reason;
  };
  const Hostile cases[] = {
      {"empty", cut(0), "大きさが0バイトで、10555バイトではありません"},
      {"cut inside the map", cut(1000), "大きさが1000バイトで、10555バイトではありません"},
      {"cut inside the units", cut(7000), "大きさが7000バイトで、10555バイトではありません"},
      {"cut before the chapter", cut(10468), "大きさが10468バイトで、10555バイトではありません"},
      {"cut in the middle of the turn", cut(10470), "大きさが10470バイトで、10555バイトではありません"},
      {"one byte short", cut(10554), "大きさが10554バイトで、10555バイトではありません"},
      {"one byte long", [](std::vector<uint8_t>& f) { f.push_back(0); }, "大きさが10556バイトで、10555バイトではありません"},
      {"huge", [](std::vector<uint8_t>& f) { f.resize(8 << 20, 7); }, "大きさが8388608バイトで、10555バイトではありません"},
      {"chapter 0", set(kChapterAt, 0), "章の番号 (0) が1～5ではありません"},
      {"chapter 6", set(kChapterAt, 6), "章の番号 (6) が1～5ではありません"},
      {"chapter 255", set(kChapterAt, 255), "章の番号 (255) が1～5ではありません"},
      {"turn 0", set16(kTurnAt, 0), "ターン (0) が1より小さい数です"},
      {"turn -1", set16(kTurnAt, 0xFFFF), "ターン (-1) が1より小さい数です"},
      {"turn -32768", set16(kTurnAt, 0x8000), "ターン (-32768) が1より小さい数です"},
      {"chapter 1 with turns of cleared chapters", set(kChapterAt, 1), "これまでのターン数が正しくありません"},
      {"past turns negative", set16(kPastTurnsAt, 0xFFFE), "これまでのターン数が正しくありません"},
      {"every key 0", [](std::vector<uint8_t>& f) { std::fill(f.begin() + kKeysAt, f.begin() + kKeysAt + 8, 0); }, keyFault},
      {"one key 0", set(kKeysAt + 7, 0), keyFault},
      {"a function key", set(kKeysAt + 4, 116), keyFault},
      {"the same key twice", set(kKeysAt + 5, 60), keyFault},
      {"keypad minus and minus", [](std::vector<uint8_t>& f) { f[kKeysAt] = 109, f[kKeysAt + 1] = 189; }, keyFault},
      {"sound 2", set(10479, 2), optionFault},
      {"music 255", set(10480, 255), optionFault},
      {"auto cursor 2", set(10481, 2), optionFault},
      {"mouse 2", set(10482, 2), optionFault},
      {"smooth map 2", set(10483, 2), optionFault},
      {"range marks 5", set(kRangeMarkAt, 5), optionFault},
      {"colour scheme 5", set(kColorSchemeAt, 5), optionFault},
      {"story 2", set(10489, 2), optionFault},
      {"quick enemy 2", set(10490, 2), optionFault},
      {"mosaic 9", set(10491, 9), optionFault},
      {"difficulty 2", set(kEasyModeAt, 2), "難易度が正しくありません"},
      {"an event flag 2", set(kEventFlagsAt + 50, 2), "マップのイベントの記録が正しくありません"},
      {"terrain 60", set(CellOf(3, 3), 60), "マップの地形が正しくありません"},
      {"a throne under the leader", set(CellOf(lx, ly), 49), terrainFault},
      {"a floor where the map has a wall", set(CellOf(wall % 48, wall / 48), 58), terrainFault},
      {"a house where the map has floor", set(CellOf(floor % 48, floor / 48), 28), terrainFault},
      {"a chest where the map has a house", set(CellOf(house % 48, house / 48), 37), terrainFault},
      {"a closed door where the map has floor", set(CellOf(floor % 48, floor / 48), 47), terrainFault},
      {"side 3", set(FieldOf(enemy, 2), 3), unitFault},
      {"class 10", set(FieldOf(enemy, 1), 10), unitFault},
      {"class 110", set(FieldOf(enemy, 1), 110), unitFault},
      {"level 0", set(FieldOf(enemy, 3), 0), unitFault},
      {"experience 100", set(FieldOf(enemy, 4), 100), unitFault},
      {"HP over max HP", [=](std::vector<uint8_t>& f) { f[FieldOf(enemy, 8)] = uint8_t(f[FieldOf(enemy, 6)] + 1); }, unitFault},
      {"item kind 102", set(FieldOf(enemy, 23 + 2 * 3), 102), unitFault},
      {"an item after an empty slot", [=](std::vector<uint8_t>& f) {
         f[FieldOf(enemy, 23)] = 0;
         f[FieldOf(enemy, 23 + 2 * 6)] = 1;
       }, unitFault},
      {"weapon level 4", set(FieldOf(enemy, 37), 4), unitFault},
      {"acted 2", set(FieldOf(enemy, 45), 2), unitFault},
      {"half off the map", set(FieldOf(enemy, 47), 255), unitFault},
      {"beyond the map", [=](std::vector<uint8_t>& f) { f[FieldOf(enemy, 46)] = 48, f[FieldOf(enemy, 47)] = 48; }, unitFault},
      {"leader of the enemy", set(FieldOf(1, 2), 2), "主人公がマップにいません"},
      {"leader fallen", [=](std::vector<uint8_t>& f) {
         f[FieldOf(1, 46)] = f[FieldOf(1, 47)] = 255;
         f[CellOf(lx, ly) + 1] = 0;
       }, "主人公がマップにいません"},
      {"unit 102 on a cell", set(CellOf(0, 0) + 1, 102), layerFault},
      {"the placeholder on a cell", set(CellOf(0, 0) + 1, kPlaceholderUnit), layerFault},
      {"a blank record on a cell", set(CellOf(0, 0) + 1, uint8_t(blank)), layerFault},
      {"a unit on two cells", [=](std::vector<uint8_t>& f) { f[CellOf(ex == 0 ? 1 : ex - 1, ey) + 1] = uint8_t(enemy); }, layerFault},
      {"the record names another cell", [=](std::vector<uint8_t>& f) { f[FieldOf(enemy, 46)] = uint8_t(ex == 0 ? 1 : ex - 1); }, layerFault},
      {"two units on the map missing from their cells", [=](std::vector<uint8_t>& f) {
         f[CellOf(ex, ey) + 1] = 0;
         f[CellOf(lx, ly) + 1] = 0;
       }, layerFault},
      {"a unit missing from its cell, another unit standing there", [=](std::vector<uint8_t>& f) {
         f[CellOf(lx, ly) + 1] = 0;
         f[FieldOf(1, 46)] = uint8_t(ex), f[FieldOf(1, 47)] = uint8_t(ey);
       }, layerFault},
      {"a resting unit put on an occupied cell by its record", [=](std::vector<uint8_t>& f) {
         f[FieldOf(resting, 46)] = uint8_t(ex), f[FieldOf(resting, 47)] = uint8_t(ey);
       }, layerFault},
      {"random bytes", [](std::vector<uint8_t>& f) {
         for (size_t i = 0; i < f.size(); ++i) f[i] = uint8_t((i * 2654435761u) >> 13);
       }, "章の番号 (" + std::to_string(uint8_t((kChapterAt * 2654435761u) >> 13)) + ") が1～5ではありません"},
  };
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bad = good;
    c.spoil(bad);
    ASSERT_NE(bad, good);
    PlayChapterTwo();
    GameOver = 1;
    PutFile("data/save1.sav", bad);
    QuickSave();
    const std::vector<uint8_t> before = GetFile("data/save0.sav");
    headless::ClearLogs();
    SaveSlot = 1;
    std::string fault;
    EXPECT_FALSE(ReadSaveFile(&fault));
    EXPECT_EQ(fault, c.reason);
    Mload_Click();
    EXPECT_EQ(headless::MessageBoxes(), std::vector<std::string>{"データ１は読めません。\n" + c.reason});
    EXPECT_FALSE(headless::Printed("NOW LOADING"));
    EXPECT_EQ(GameOver, 1);
    EXPECT_EQ(SaveSlot, 1);
    QuickSave();
    EXPECT_EQ(GetFile("data/save0.sav"), before) << "the running game changed";
  }
}

// Files that play does write, each a change of a sound save: every one loads, and the game
// saves it again as the same bytes (the acting unit standing on the cell its record names).
TEST_F(SaveTest, EveryStateThePlayWritesLoadsAndSavesAgainTheSame) {
  FillPlayedState();
  SaveSlot = 1;
  SaveGame();
  const std::vector<uint8_t> good = GetFile("data/save1.sav");
  const int lx = UnitTable[1].X, ly = UnitTable[1].Y;
  const int house = FirstCellWith(28), door = FirstCellWith(47), chest = FirstCellWith(37);
  ASSERT_TRUE(house >= 0 && door >= 0 && chest >= 0) << house << " " << door << " " << chest;
  using Change = std::function<void(std::vector<uint8_t>&)>;
  auto set = [](size_t at, uint8_t v) { return Change([at, v](std::vector<uint8_t>& f) { f[at] = v; }); };
  auto set16 = [](size_t at, int v) { return Change([at, v](std::vector<uint8_t>& f) { Put16(f, at, v); }); };
  struct Written {
    std::string what;
    Change change;
    bool standsAgain;  // the load puts a unit back on its cell
  };
  const Written cases[] = {
      {"turn 1", set16(kTurnAt, 1), false},
      {"the last turn", set16(kTurnAt, 100), false},
      {"a turn past the limit (味方再行動)", set16(kTurnAt, 101), false},
      {"the largest turn", set16(kTurnAt, 0x7FFF), false},
      {"cleared chapters past the limit", set16(kPastTurnsAt, 201), false},
      {"the largest count of cleared turns", set16(kPastTurnsAt, 0x7FFF), false},
      {"NORMAL", set(kEasyModeAt, 0), false},
      {"a house visited", set(CellOf(house % 48, house / 48), 29), false},
      {"a door opened", set(CellOf(door % 48, door / 48), 58), false},
      {"a chest emptied", set(CellOf(chest % 48, chest / 48), 58), false},
      {"reserved bytes", [](std::vector<uint8_t>& f) { std::fill(f.begin() + 10492, f.begin() + 10504, 0xEE); }, false},
      {"a strength the rules do not bound", set(FieldOf(1, 9), 255), false},
      {"the leader off the layer between its walk and the end of its action", set(CellOf(lx, ly) + 1, 0), true},
  };
  for (const Written& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> file = good;
    c.change(file);
    ResetAll(true);
    PutFile("data/save2.sav", file);
    SaveSlot = 2;
    std::string fault;
    ASSERT_TRUE(ReadSaveFile(&fault)) << fault;
    if (c.standsAgain) {
      EXPECT_EQ(UnitAt(lx, ly), 1);
    }
    SaveSlot = 3;
    SaveGame();
    ASSERT_TRUE(headless::Printed("SAVEしました。"));
    EXPECT_EQ(GetFile("data/save3.sav") == file, !c.standsAgain);
    EXPECT_EQ(GetFile("data/save3.sav") == good, c.standsAgain);
  }
}

// The acting unit is off the unit layer from the end of its walk to the end of its action: the
// save holds it on the cell it left, and the game goes on with it where it is.
TEST_F(SaveTest, ASaveInTheMiddleOfAnActionHoldsTheUnitWhereItStarted) {
  const int x = UnitTable[1].X, y = UnitTable[1].Y;
  const std::vector<uint8_t> before = (SaveSlot = 1, SaveGame(), GetFile("data/save1.sav"));
  MapLayers[y][x][1] = 0;  // walked away, the command menu open
  SaveGame();
  EXPECT_EQ(GetFile("data/save1.sav"), before);
  EXPECT_EQ(UnitAt(x, y), 0) << "the running game keeps the unit in its walk";
}

// An image that the load would refuse is a fault of the game: it is not written, the old file
// stays byte for byte, the player is told and the reason goes to the error output.
TEST_F(SaveTest, AnImageThatBreaksARuleIsNeverWritten) {
  SaveSlot = 1;
  SaveGame();
  QuickSave();
  const std::vector<uint8_t> slot = GetFile("data/save1.sav"), quick = GetFile("data/save0.sav");
  UnitTable[1].Items[0] = ItemSlot{};  // a gap before the leader's other items
  ASSERT_NE(UnitTable[1].Items[1].ItemKind, 0);
  for (int s : {1, 0}) {
    SCOPED_TRACE(s);
    headless::ClearLogs();
    ::testing::internal::CaptureStderr();
    SaveSlot = uint8_t(s);
    SaveGame();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("ユニット1の記録が正しくありません"), std::string::npos) << err;
    EXPECT_TRUE(headless::FilesWritten().empty());
    EXPECT_TRUE(headless::Printed("セーブできませんでした。"));
    EXPECT_FALSE(headless::Printed("SAVEしました。"));
  }
  EXPECT_EQ(GetFile("data/save1.sav"), slot);
  EXPECT_EQ(GetFile("data/save0.sav"), quick);
}

// Where the game cannot be played on, saving is refused at once, and no file changes: the
// leader fallen, the game-over screen, a chapter being cleared (the ending included).
TEST_F(SaveTest, NoSaveWhereTheGameCannotGoOn) {
  SaveSlot = 1;
  SaveGame();
  QuickSave();
  const std::vector<uint8_t> slot = GetFile("data/save1.sav"), quick = GetFile("data/save0.sav");
  const uint8_t lx = UnitTable[1].X, ly = UnitTable[1].Y;
  const std::function<void(bool)> states[] = {
      [=](bool on) {
        UnitTable[1].X = on ? kOffMap : lx;
        UnitTable[1].Y = on ? kOffMap : ly;
        MapLayers[ly][lx][1] = on ? 0 : 1;
      },
      [](bool on) { GameOver = on ? 1 : 0; },
      [](bool on) { SetChapterChanging(on); },
  };
  for (size_t i = 0; i < std::size(states); ++i) {
    SCOPED_TRACE(i);
    states[i](true);
    headless::ClearLogs();
    SaveSlot = 1;
    SaveGame();
    EXPECT_TRUE(headless::Printed("今はセーブできません。"));
    headless::ClearLogs();
    QuickSave();
    EXPECT_TRUE(headless::Texts().empty()) << "the quick-save stays silent";
    EXPECT_TRUE(headless::FilesWritten().empty());
    EXPECT_EQ(GetFile("data/save1.sav"), slot);
    EXPECT_EQ(GetFile("data/save0.sav"), quick);
    states[i](false);
    SaveGame();
    EXPECT_TRUE(headless::Printed("SAVEしました。")) << "saving again once the state is over";
  }
}

// The step back names its own file; a damaged quick-save is refused like a slot.
TEST_F(SaveTest, ADamagedQuickSaveIsRefusedByItsName) {
  PlayChapterTwo();
  QuickSave();
  std::vector<uint8_t> bad = GetFile("data/save0.sav");
  bad[kChapterAt] = 9;
  PutFile("data/save0.sav", bad);
  Turn = 7;
  SaveSlot = 3;
  Mreturn_Click();
  EXPECT_EQ(headless::MessageBoxes(), std::vector<std::string>{"少し前の記録は読めません。\n章の番号 (9) が1～5ではありません"});
  EXPECT_EQ(Turn, 7);
  EXPECT_EQ(SaveSlot, 3);
}

}  // namespace
