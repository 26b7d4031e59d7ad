// The autoplayer drives the real game: a few turns of chapter 1 on NORMAL with one seed, the
// same seed giving the same game, the seize ending the chapter, the leader's fall a loss.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "autoplayer.h"
#include "core/state.h"
#include "data/save_check.h"
#include "platform/headless/headless.h"

namespace {

class AutoplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(autoplay::LoadContent(TARVANE_OUT_DIR));
    ASSERT_TRUE(autoplay::StartNewGame(false));
    autoplay::Seed(7);
  }
  static void TakeOff(int u) {
    if (!UnitOnMap(u)) return;
    MapLayers[UnitTable[u].Y][UnitTable[u].X][1] = 0;
    UnitTable[u].X = UnitTable[u].Y = kOffMap;
  }
  static void Put(int u, int x, int y) {
    TakeOff(u);
    MapLayers[y][x][1] = uint8_t(u);
    UnitTable[u].X = uint8_t(x);
    UnitTable[u].Y = uint8_t(y);
  }
  struct Snapshot {
    std::vector<int> cells;
    bool operator==(const Snapshot&) const = default;
  };
  static Snapshot Positions() {
    Snapshot s;
    for (int u = 1; u <= kUnitCount; ++u) s.cells.push_back(UnitTable[u].X * 256 + UnitTable[u].Y + 65536 * UnitTable[u].Hp);
    return s;
  }
};

TEST_F(AutoplayTest, PlaysThreeTurnsOfChapterOneWithEveryUnit) {
  const int leaderX = UnitTable[1].X, leaderY = UnitTable[1].Y;
  autoplay::ChapterResult r = autoplay::PlayChapter(nullptr, 3);
  EXPECT_TRUE(r.outcome == "cut" || r.outcome == "win") << r.outcome;
  EXPECT_TRUE(r.faults.empty()) << r.faults.front();
  EXPECT_EQ(Turn, 3);
  EXPECT_EQ(Chapter, 1);
  ASSERT_TRUE(UnitOnMap(1));
  EXPECT_NE(UnitTable[1].X * 100 + UnitTable[1].Y, leaderX * 100 + leaderY);  // the leader advanced
  // Every player unit still on the map was given its command in the third player phase.
  for (int u = 1; u <= kUnitCount; ++u) {
    if (UnitOnMap(u) && UnitTable[u].Side == 1) {
      EXPECT_EQ(UnitTable[u].Acted, 1) << "unit " << u;
    }
  }
  for (int i = 0; i < 10; ++i) EXPECT_EQ(UiFlags[i], 0) << "state " << i << " left open";
}

TEST_F(AutoplayTest, TheSameSeedPlaysTheSameGame) {
  autoplay::PlayChapter(nullptr, 2);
  Snapshot first = Positions();
  ASSERT_TRUE(autoplay::StartNewGame(false));
  autoplay::Seed(7);
  autoplay::PlayChapter(nullptr, 2);
  EXPECT_TRUE(first == Positions());
}

TEST_F(AutoplayTest, TheLeaderSeizesTheGoalInReach) {
  std::vector<std::pair<int, int>> goals = autoplay::GoalCells();
  ASSERT_FALSE(goals.empty());
  auto [gx, gy] = goals.front();
  for (int u = 1; u <= kUnitCount; ++u)
    if (UnitTable[u].Side == 2) TakeOff(u);
  Put(1, gx, gy + 2);
  autoplay::ChapterResult r = autoplay::PlayChapter(nullptr, 5);
  EXPECT_TRUE(r.won);
  EXPECT_EQ(r.outcome, "win");
  EXPECT_EQ(r.turns, 1);
  EXPECT_EQ(r.losses, 0);
  EXPECT_EQ(Chapter, 2);  // the game's own chapter clear ran
  EXPECT_EQ(PastTurns, 1);
}

// The unit that took the door key from the house falls with it: the keep stays shut, and the
// army goes round to the postern in the keep's east wall and still takes the throne. (Only the
// commander is left of the fort's garrison, so the walk is quick.)
TEST_F(AutoplayTest, TheArmyThatLostTheKeepsKeyGoesRoundToTheThrone) {
  autoplay::JumpToChapter(3);
  autoplay::BoostPlayerUnits(6);
  for (int u = 1; u <= kUnitCount; ++u)
    if (UnitTable[u].Side == 2 && u != 23) TakeOff(u);
  auto keyHolder = [] {
    for (int u = 2; u <= kUnitCount; ++u)
      for (const ItemSlot& s : UnitTable[u].Items)
        if (UnitOnMap(u) && UnitTable[u].Side == 1 && s.ItemKind == 72) return u;
    return 0;
  };
  int holder = 0;
  for (int t = 1; t <= 12 && holder == 0; ++t) {
    ASSERT_EQ(autoplay::PlayChapter(nullptr, t).outcome, "cut");
    holder = keyHolder();
  }
  ASSERT_NE(holder, 0) << "nobody fetched the key";
  ASSERT_EQ(TerrainAt(2, 22), 29);  // the house has given its key
  TakeOff(holder);
  FILE* log = std::tmpfile();
  ASSERT_NE(log, nullptr);
  autoplay::ChapterResult r = autoplay::PlayChapter(log);
  EXPECT_TRUE(r.won) << r.outcome << " on turn " << r.turns;
  EXPECT_EQ(Chapter, 4);
  std::rewind(log);
  char line[512];
  bool door = false;
  while (std::fgets(line, sizeof line, log) != nullptr) door |= std::strstr(line, ") door") != nullptr;
  std::fclose(log);
  EXPECT_FALSE(door) << "a door was opened without the key";
}

TEST_F(AutoplayTest, TheLeadersFallIsALoss) {
  // Everyone but a helpless leader leaves; an enemy that cannot miss stands next to it.
  for (int u = 2; u <= kUnitCount; ++u)
    if (UnitTable[u].Side == 1) TakeOff(u);
  const int e = 21;
  ASSERT_TRUE(UnitOnMap(e));
  UnitRecord& leader = UnitTable[1];
  leader.Hp = 1;
  leader.Move = 0;
  leader.Def = leader.Res = leader.Spd = leader.Lck = 0;
  UnitTable[e].Skl = 60;
  UnitTable[e].Str = 30;
  Put(1, UnitTable[e].X, UnitTable[e].Y + 1);
  autoplay::ChapterResult r = autoplay::PlayChapter(nullptr, 5);
  EXPECT_FALSE(r.won);
  EXPECT_EQ(r.outcome, "loss");
  EXPECT_EQ(GameOver, 1);
  EXPECT_EQ(r.turns, 1);
  EXPECT_FALSE(UnitOnMap(1));
}

// A chapter where nothing can happen any more ends as a stall after 20 turns in which no unit
// was wounded, not at the turn limit: a leader who cannot wound the boss on the goal,
// and whom the boss cannot wound either.
TEST_F(AutoplayTest, AChapterInWhichNothingHappensEndsAsAStall) {
  const int boss = 21;
  for (int u = 2; u <= kUnitCount; ++u)
    if (u != boss) TakeOff(u);
  ASSERT_TRUE(UnitOnMap(boss));
  UnitTable[boss].Str = 0;
  UnitTable[boss].Def = UnitTable[boss].Res = 99;
  UnitTable[1].Def = UnitTable[1].Res = 50;
  autoplay::ChapterResult r = autoplay::PlayChapter(nullptr);
  EXPECT_FALSE(r.won);
  EXPECT_EQ(r.outcome, "stall");
  EXPECT_EQ(r.turns, 21);
  EXPECT_EQ(GameOver, 0);
  EXPECT_TRUE(UnitOnMap(1));
}

// Every save the game writes in real play holds the rules that its load checks: the slot and
// quick-saves of new games, the quick-save of every player phase and chapter start, and the
// penalty counters patched into both, on both difficulties, through the whole of chapter 1 and
// the first turns of every chapter.
TEST_F(AutoplayTest, EverySaveWrittenInPlayHoldsTheRulesOfTheSaves) {
  int checked = 0;
  std::vector<std::string> broken;
  auto watch = [&] {
    headless::OnFileWritten([&](const std::string& name) {
      if (name.rfind("data/save", 0) != 0) return;
      const std::vector<uint8_t> f = headless::GetFile(name);
      const std::string fault = SaveFileFault(f.data(), f.size());
      ++checked;
      if (!fault.empty())
        broken.push_back(name + " in chapter " + std::to_string(Chapter) + " turn " + std::to_string(Turn) + ": " + fault);
    });
  };
  for (bool easy : {false, true}) {
    for (int chapter = 1; chapter <= 5; ++chapter) {
      SCOPED_TRACE(std::string(easy ? "EASY" : "NORMAL") + " chapter " + std::to_string(chapter));
      ASSERT_TRUE(autoplay::StartNewGame(easy));
      watch();
      autoplay::JumpToChapter(chapter);
      autoplay::BoostPlayerUnits(3 * (chapter - 1));
      autoplay::Seed(uint64_t(100 + chapter));
      // NORMAL's chapter 1 to its clear, which starts chapter 2 with the game's own steps.
      const autoplay::ChapterResult r = autoplay::PlayChapter(nullptr, chapter == 1 && !easy ? 0 : 2);
      EXPECT_TRUE(r.faults.empty()) << r.faults.front();
    }
  }
  headless::OnFileWritten({});
  EXPECT_GE(checked, 40);
  EXPECT_TRUE(broken.empty()) << broken.size() << " broken, the first: " << broken.front();
  std::printf("%d saves written in play were checked\n", checked);
}

}  // namespace
