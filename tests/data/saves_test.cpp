#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/state.h"
#include "data/saves.h"
#include "support/game_fixture.h"

namespace {

using headless::GetFile;
using headless::Now;
using headless::PutFile;
using platform::Menu;

// Every saved value set to something recognisable, different from its neighbours.
void FillSavedState() {
  for (int i = 0; i < 4608; ++i) (&MapLayers[0][0][0])[i] = uint8_t(i * 13 + 1);
  for (int i = 0; i < 5858; ++i) reinterpret_cast<uint8_t*>(&UnitTable[1])[i] = uint8_t(i * 7 + 3);
  UnitTable[kPlaceholderUnit].Side = 0;
  PenaltyCount1 = 11;
  PenaltyCount2 = 22;
  Chapter = 3;
  Turn = 0x0123;
  for (int i = 0; i < 8; ++i) KeyBindings[i] = uint8_t(60 + i);
  OptSound = 1;
  OptMusic = 0;
  OptAutoCursor = 1;
  OptMouse = 1;
  OptSmoothMap = 0;
  RangeMarkStyle = 4;
  ColorScheme = 2;
  PastTurns = -2;  // 0xFFFE
  EasyMode = 1;
  OptStory = 1;
  OptQuickEnemy = 1;
  OptMosaic = 0;
  for (int i = 0; i < 12; ++i) ReservedBytes[i] = uint8_t(200 + i);
  for (int i = 0; i < 51; ++i) EventFlags[i] = uint8_t(i + 100);
}

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(false); }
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
  EXPECT_EQ(f[10486], 0xFE);
  EXPECT_EQ(f[10487], 0xFF);
  EXPECT_EQ(f[10488], 1);  // EasyMode
  EXPECT_EQ(f[10489], 1);  // OptStory
  EXPECT_EQ(f[10490], 1);  // OptQuickEnemy
  EXPECT_EQ(f[10491], 0);  // OptMosaic
  for (int i = 0; i < 12; ++i) EXPECT_EQ(f[10492 + i], 200 + i);
  for (int i = 0; i < 51; ++i) EXPECT_EQ(f[10504 + i], 100 + i);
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
  Chapter = 1;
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
  FillSavedState();
  SaveSlot = 2;
  SaveGame();
  SaveGame();
  const auto first = GetFile("data/save2.sav");
  EXPECT_EQ(headless::FilesWritten().size(), 2u);

  ResetAll(false);
  PutFile("data/save2.sav", first);
  SaveSlot = 2;
  ASSERT_TRUE(ReadSaveFile());
  EXPECT_EQ(Turn, 0x0123);
  EXPECT_EQ(PastTurns, -2);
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
  FillSavedState();
  GameOver = 1;
  SaveSlot = 1;
  UnitRecord units[kUnitCount + 1];
  std::memcpy(units, UnitTable, sizeof units);
  uint8_t map[4608];
  std::memcpy(map, MapLayers, sizeof map);
  platform::EnableMenu(Menu::Msave, false);
  Mload_Click();
  EXPECT_TRUE(platform::IsMenuEnabled(Menu::Msave));
  ASSERT_EQ(CountPrinted("セーブファイルがありません"), 1);
  const auto& t = headless::Texts().back();
  EXPECT_EQ(t.x, 0);
  EXPECT_EQ(t.y, 430);
  EXPECT_EQ(Now(), 500);
  EXPECT_EQ(std::memcmp(units, UnitTable, sizeof units), 0);
  EXPECT_EQ(std::memcmp(map, MapLayers, sizeof map), 0);
  EXPECT_EQ(Chapter, 3);
  EXPECT_EQ(Turn, 0x0123);
  EXPECT_EQ(GameOver, 0);
  EXPECT_TRUE(headless::FilesWritten().empty());
}

TEST_F(SaveTest, LoadRestoresTheGameAndRebuildsTheScreen) {
  FillSavedState();
  UnitTable[kPlaceholderUnit].Side = 2;  // as a damaged file might hold it
  SaveSlot = 1;
  SaveGame();
  const auto saved = GetFile("data/save1.sav");
  ResetAll(false);
  PutFile("data/save1.sav", saved);
  SaveSlot = 1;
  GameOver = 1;
  UiFlags[4] = -1;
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
  FillSavedState();
  QuickSave();
  Turn = 9;
  Chapter = 2;
  SaveSlot = 3;
  Mreturn_Click();
  EXPECT_EQ(SaveSlot, 3);
  EXPECT_EQ(Turn, 0x0123);
  EXPECT_EQ(Chapter, 3);
}

TEST_F(SaveTest, PenaltiesGoIntoTheSlotAndTheQuickSaveAndStopAt255) {
  FillSavedState();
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

TEST_F(SaveTest, FilesWithNoPlayableChapterAreRefused) {
  FillSavedState();
  SaveSlot = 1;
  SaveGame();
  const auto good = GetFile("data/save1.sav");
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases = {{"empty", {}},
                             {"cut before the chapter", std::vector<uint8_t>(good.begin(), good.begin() + 10468)},
                             {"chapter 0", good},
                             {"chapter 6", good},
                             {"chapter 255", good}};
  cases[2].bytes[10468] = 0;
  cases[3].bytes[10468] = 6;
  cases[4].bytes[10468] = 255;
  for (const Case& c : cases) {
    ResetAll(false);
    Chapter = 2;
    Turn = 7;
    UnitTable[1].Hp = 33;
    PutFile("data/save1.sav", c.bytes);
    SaveSlot = 1;
    EXPECT_FALSE(ReadSaveFile()) << c.what;
    LoadGame();
    EXPECT_EQ(Chapter, 2) << c.what;
    EXPECT_EQ(Turn, 7) << c.what;
    EXPECT_EQ(UnitTable[1].Hp, 33) << c.what;
    EXPECT_EQ(CountPrinted("セーブファイルがありません"), 1) << c.what;
  }
}

TEST_F(SaveTest, ShortFileLoadsWhatIsThereAndZerosTheRest) {
  FillSavedState();
  SaveSlot = 1;
  SaveGame();
  auto f = GetFile("data/save1.sav");
  f.resize(10470);  // ends in the middle of Turn
  ResetAll(false);
  PutFile("data/save1.sav", f);
  SaveSlot = 1;
  OptMusic = 1;
  ASSERT_TRUE(ReadSaveFile());
  EXPECT_EQ(Chapter, 3);
  EXPECT_EQ(Turn, 0x23);
  EXPECT_EQ(KeyBindings[0], 0);
  EXPECT_EQ(OptMusic, 0);
  EXPECT_EQ(EventFlags[50], 0);
}

TEST_F(SaveTest, GarbageValuesLoadWithoutReachingOutsideATable) {
  std::vector<uint8_t> junk(10555);
  for (size_t i = 0; i < junk.size(); ++i) junk[i] = uint8_t((i * 2654435761u) >> 13);
  junk[10468] = 4;
  for (int i = 1; i < 4608; i += 2) junk[i] = uint8_t(102 + i % 154);  // no such units
  PutFile("data/save1.sav", junk);
  SaveSlot = 1;
  LoadGame();
  EXPECT_EQ(Chapter, 4);
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x) ASSERT_EQ(UnitAt(x, y), 0);
  // The loaded state can be saved again byte for byte (apart from the placeholder's side).
  SaveGame();
  auto again = GetFile("data/save1.sav");
  const size_t placeholderSide = 4610 + 58 * (kPlaceholderUnit - 1) + 2;
  junk[placeholderSide] = 0;
  EXPECT_EQ(again, junk);
}

}  // namespace
