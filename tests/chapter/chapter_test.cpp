// Clearing a chapter with the real content: the clear text, the booked turns, the healed army
// off the map, the next map placed, the enemy overrides, the title and the quick-save.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "chapter/chapter.h"
#include "core/state.h"
#include "data/gamedata.h"
#include "display/artwork.h"
#include "display/layout.h"
#include "display/renderer.h"
#include "support/game_fixture.h"

namespace {

using platform::Surf;

class ChapterTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LoadArtwork();
    LayoutMainWindow();
    ASSERT_TRUE(LoadItemTable());
    LoadRoster(0);
    OptMusic = 1;
    OptAutoCursor = 1;
    SaveSlot = 1;
    StartOn(1);
  }

  static void StartOn(int chapter) {
    UseNewGameKeys();
    Chapter = uint8_t(chapter);
    Turn = 1;
    LoadMap(chapter);
    BuildMapGrid();
    BuildMapImage();
  }

  // The units a compiled map file names, by unit number.
  static std::vector<int> UnitsOfMapFile(int chapter) {
    const std::vector<uint8_t> map = headless::GetFile("data/map" + std::to_string(chapter) + ".map");
    std::vector<int> units;
    for (size_t i = 1; i < map.size(); i += 2)
      if (ValidUnit(map[i])) units.push_back(map[i]);
    return units;
  }

  static const headless::TextEntry* FindText(const std::string& text) {
    for (const headless::TextEntry& t : headless::Texts())
      if (t.text == text) return &t;
    return nullptr;
  }
};

TEST_F(ChapterTest, ClearingChapterOneAfterTwelveTurnsStartsChapterTwo) {
  Turn = 12;
  PastTurns = 0;
  UnitTable[1].Hp = 3;
  UnitTable[1].Acted = 1;
  ClearChapter();

  const headless::TextEntry* clear = FindText("1章　クリア");
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(clear->surf, Surf::Picture1);
  EXPECT_EQ(clear->x, 180);
  EXPECT_EQ(clear->y, 200);
  EXPECT_EQ(PastTurns, 12);
  EXPECT_EQ(Turn, 1);
  EXPECT_EQ(Chapter, 2);
  const headless::TextEntry* title = FindText("２ 章 ラスター山脈");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->x, 100);
  EXPECT_EQ(title->y, 150);
  EXPECT_GT(title->atMs, clear->atMs);

  // Everyone healed and ready; exactly the units of map 2 stand on the map, where it says.
  const std::vector<int> placed = UnitsOfMapFile(2);
  ASSERT_FALSE(placed.empty());
  for (int u = 1; u <= kUnitCount; ++u) {
    EXPECT_EQ(UnitTable[u].Hp, UnitTable[u].MaxHp) << "unit " << u;
    EXPECT_EQ(UnitTable[u].Acted, 0) << "unit " << u;
    const bool named = std::find(placed.begin(), placed.end(), u) != placed.end();
    EXPECT_EQ(UnitOnMap(u), named) << "unit " << u;
    if (named) {
      EXPECT_EQ(UnitAt(UnitTable[u].X, UnitTable[u].Y), u);
    }
  }
  // The music of chapter 2 is open, the map commands are back, the quick-save holds chapter 2.
  EXPECT_EQ(headless::MusicCommands().back(), "open BGM2.mid");
  EXPECT_TRUE(platform::IsMenuEnabled(platform::Menu::Msave));
  ASSERT_TRUE(headless::HasFile("data/save0.sav"));
  const std::vector<uint8_t> quick = headless::GetFile("data/save0.sav");
  ASSERT_EQ(quick.size(), 10555u);
  EXPECT_EQ(quick[10468], 2) << "chapter byte";
  EXPECT_EQ(quick[10469], 1) << "turn 1";
  EXPECT_FALSE(headless::HasFile("data/save1.sav")) << "the slots are not written";
}

TEST_F(ChapterTest, StoryIsShownOnlyWithItsOption) {
  OptStory = 0;
  ClearChapter();
  EXPECT_FALSE(headless::Printed(StoryLine(2, 0)));

  ResetAll();
  ASSERT_TRUE(LoadItemTable());
  LoadRoster(0);
  StartOn(1);
  OptStory = 1;
  ClearChapter();
  const std::vector<std::string> texts = headless::TextsOn(Surf::Picture1);
  auto first = std::find(texts.begin(), texts.end(), StoryLine(2, 0));
  ASSERT_NE(first, texts.end());
  for (int i = 1; i < StoryLineCount(2); ++i) EXPECT_EQ(*(first + i), StoryLine(2, i));
  // The story comes after the clear text and before the title of the new chapter.
  EXPECT_LT(FindText("1章　クリア")->atMs, FindText(StoryLine(2, 0))->atMs);
  EXPECT_LT(FindText(StoryLine(2, 4))->atMs, FindText("２ 章 ラスター山脈")->atMs);
  EXPECT_EQ(FindText(StoryLine(2, 1))->atMs - FindText(StoryLine(2, 0))->atMs, 800);
  EXPECT_EQ(platform::GetSurface(Surf::Picture1).points, 36.0f);
}

// The story says who is who: the rebels of chapter 1 and their fort, the rebels calling
// themselves the empire by chapter 3, and chapter 4's castle waiting for its reinforcements
// (the chapter opens with few enemies; the rest arrive on turns 3, 5 and 9).
TEST_F(ChapterTest, TheStoryNamesTheFactionsAndChapterFoursReinforcements) {
  auto story = [](int chapter) {
    std::string all;
    for (int i = 0; i < StoryLineCount(chapter); ++i) all += StoryLine(chapter, i);
    return all;
  };
  EXPECT_NE(story(2).find("反乱軍の古い砦"), std::string::npos);
  EXPECT_NE(story(3).find("反乱軍"), std::string::npos);
  EXPECT_NE(story(3).find("帝国軍"), std::string::npos);
  EXPECT_NE(story(4).find("援軍"), std::string::npos);
  EXPECT_EQ(story(4).find("全軍"), std::string::npos);
}

TEST_F(ChapterTest, StoryTableHasItsLineCountsParagraphsAndLengths) {
  struct Shape {
    int chapter, lines;
    std::vector<int> paragraphs;
  };
  const Shape shapes[] = {{2, 5, {0, 3}}, {3, 3, {0, 2}}, {4, 4, {0, 2}}, {5, 4, {0, 2}}};
  const std::string ideographicSpace = "\u3000";
  for (const Shape& s : shapes) {
    ASSERT_EQ(StoryLineCount(s.chapter), s.lines) << "chapter " << s.chapter;
    for (int i = 0; i < s.lines; ++i) {
      const std::string line = StoryLine(s.chapter, i);
      const bool paragraph = std::find(s.paragraphs.begin(), s.paragraphs.end(), i) != s.paragraphs.end();
      EXPECT_EQ(line.rfind(ideographicSpace, 0) == 0, paragraph) << s.chapter << ":" << i;
      int chars = 0;
      for (unsigned char c : line) chars += (c & 0xC0) != 0x80;
      EXPECT_LE(chars, 25) << s.chapter << ":" << i;
      EXPECT_GT(chars, 1) << s.chapter << ":" << i;
    }
  }
  EXPECT_EQ(StoryLineCount(1), 0);
  EXPECT_EQ(StoryLineCount(6), 0);
  EXPECT_STREQ(StoryLine(2, 5), "");
}

TEST_F(ChapterTest, UnitDefeatedInChapterTwoReturnsWithFullHpInChapterThree) {
  StartOn(2);
  const std::vector<int> placed = UnitsOfMapFile(3);
  int fallen = 0;
  for (int u : placed)
    if (UnitTable[u].Side == 1 && u != 1) fallen = u;
  ASSERT_NE(fallen, 0) << "map 3 places a player unit besides the leader";
  UnitTable[fallen].Hp = 0;
  UnitTable[fallen].X = UnitTable[fallen].Y = kOffMap;
  ClearChapter();
  EXPECT_TRUE(UnitOnMap(fallen));
  EXPECT_EQ(UnitTable[fallen].Hp, UnitTable[fallen].MaxHp);
  EXPECT_GT(UnitTable[fallen].Hp, 0);
}

TEST_F(ChapterTest, EnemyBehaviourOverridesAndTitlesOfEachNewChapter) {
  struct Case {
    int cleared;
    const char* title;
    int titleX;
    int first, last, aiMode;
  };
  const Case cases[] = {
      {2, "３ 章 スティア砦", 140, 31, 39, 5},
      {2, "３ 章 スティア砦", 140, 40, 49, 4},
      {3, "４ 章 ラストリア平原", 90, 80, 89, 6},
      {4, "５ 章 ラルタ島解放", 60, 40, 59, 6},
  };
  for (const Case& c : cases) {
    ResetAll();
    ASSERT_TRUE(LoadItemTable());
    LoadRoster(0);
    StartOn(c.cleared);
    for (int u = c.first; u <= c.last; ++u) UnitTable[u].AiMode = 1;
    UnitTable[c.last + 1].AiMode = 77;  // a unit past the range keeps its class
    ClearChapter();
    for (int u = c.first; u <= c.last; ++u) EXPECT_EQ(UnitTable[u].AiMode, c.aiMode) << "unit " << u;
    if (c.last + 1 != 40) {
      EXPECT_EQ(UnitTable[c.last + 1].AiMode, 77);
    }
    const headless::TextEntry* t = FindText(c.title);
    ASSERT_NE(t, nullptr) << c.title;
    EXPECT_EQ(t->x, c.titleX);
    EXPECT_EQ(t->y, 150);
  }
}

TEST_F(ChapterTest, WipeAndRevealComeInBothVariants) {
  // Each is chosen from a generator seeded by the clock: 129 frames of lines or strips, or
  // 31 frames of the checkerboard. Different start times show every combination.
  std::set<int> totals;
  for (int32_t start : {0, 1, 2, 3, 5, 8, 13, 21, 34, 55}) {
    ResetAll();
    ASSERT_TRUE(LoadItemTable());
    LoadRoster(0);
    StartOn(1);
    headless::Advance(start);
    const int before = headless::RefreshCount(Surf::Picture1);
    ClearChapter();
    totals.insert(headless::RefreshCount(Surf::Picture1) - before);
  }
  ASSERT_EQ(totals.size(), 3u) << "lines + strips, one of each, squares + squares";
  const int fewest = *totals.begin(), most = *totals.rbegin();
  EXPECT_EQ(most - fewest, 2 * (129 - 31));
  EXPECT_EQ(*std::next(totals.begin()) - fewest, 129 - 31);
}

}  // namespace
