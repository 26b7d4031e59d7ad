// The ending after the fifth chapter: the rank table, the shown totals, EASY without a rank,
// the silence and the end of the program about thirteen seconds later.
#include <gtest/gtest.h>

#include <string>

#include "chapter/chapter.h"
#include "core/state.h"
#include "data/gamedata.h"
#include "display/artwork.h"
#include "display/layout.h"
#include "display/renderer.h"
#include "support/game_fixture.h"

namespace {

using platform::Surf;

TEST(RankTable, EveryRowAtItsBoundaries) {
  struct Row {
    int score;
    const char* rank;
  };
  // Each rank but the open-ended Z stands here with its first and its last score, so a limit moved
  // by one fails: 27 is still "S" and 28 is already "A".
  const Row rows[] = {
      {0, "SS"},  {23, "SS"}, {24, "S"},  {27, "S"},  {28, "A"},  {31, "A"},  {32, "B"},
      {35, "B"},  {36, "C"},  {41, "C"},  {42, "D"},  {47, "D"},  {48, "E"},  {54, "E"},
      {55, "F"},  {69, "F"},  {70, "G"},  {99, "G"},  {100, "ランク外"}, {299, "ランク外"},
      {300, "Z"}, {1000, "Z"},
  };
  for (const Row& r : rows) EXPECT_STREQ(RankText(r.score), r.rank) << r.score;
}

// Starts from an open chapter 5 with music switched on; with the music off, the check for silence
// at the end would prove nothing.
class EndingTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(OpenChapterWindow(5));
    OptMusic = 1;
    SaveSlot = 1;
  }

  // Clears chapter 5 and returns the virtual milliseconds until the program ended.
  static int32_t RunToTheEnd() {
    const int32_t start = headless::Now();
    // The end of the program arrives as an exception. EXPECT_THROW does not stop the test, so the
    // elapsed time is returned even when nothing was thrown.
    EXPECT_THROW(ClearChapter(), headless::ProgramEnded);
    return headless::Now() - start;
  }

  // Gives the last entry with exactly this text, or null. The pointer leads into the log itself,
  // so it must be read before anything more is printed.
  static const headless::TextEntry* LastText(const std::string& text) {
    const headless::TextEntry* found = nullptr;
    for (const headless::TextEntry& t : headless::Texts())
      if (t.text == text) found = &t;
    return found;
  }
};

TEST_F(EndingTest, NormalGameWithFewTurnsShowsItsTotalAndRanksSS) {
  PastTurns = 22;
  Turn = 8;  // 30 turns in all
  PenaltyCount1 = 3;
  PenaltyCount2 = 9;  // s = 0 + 3 + 9 \ 4 = 5
  RunToTheEnd();
  EXPECT_TRUE(headless::Printed("5章　クリア"));
  EXPECT_TRUE(headless::Printed("NORMAL"));
  EXPECT_FALSE(headless::Printed("EASY"));
  EXPECT_TRUE(headless::Printed(" 30")) << "the total before it is raised to 40";
  EXPECT_FALSE(headless::Printed(" 40"));
  const headless::TextEntry* rank = LastText("SS");
  ASSERT_NE(rank, nullptr);
  EXPECT_EQ(rank->x, 250);
  // 330 - 492 = -162, so the last and largest rank text starts above the top edge of the window.
  EXPECT_EQ(rank->y, 330 - 3 * 164) << "the last frame of the rank screen has size 164";
  EXPECT_EQ(rank->points, 164.0f);
  // 22 + 8 = 30 turns are shown, but the stored total is lifted to the minimum of 40, which is why
  // the turns add 0 to s.
  EXPECT_EQ(PastTurns, 40);
  EXPECT_TRUE(headless::Printed("作成者　Orvelle"));
  const headless::TextEntry* end = LastText("THE END");
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->x, 400 - 6 * 36);
  EXPECT_EQ(end->y, 370 - 4 * 36);
  // Silent: the music was closed and never opened again.
  const auto& music = headless::MusicCommands();
  EXPECT_EQ(music.back(), "close");
  // rfind with position 0 can match only at the start of the string, so this counts the commands
  // that begin with "open".
  EXPECT_EQ(std::count_if(music.begin(), music.end(), [](const std::string& m) { return m.rfind("open", 0) == 0; }), 0);
}

TEST_F(EndingTest, RankFollowsTurnsAndLosses) {
  struct Case {
    int pastTurns, p1, p2;
    const char* rank;
  };
  // s is the turns above 40 plus the first count plus a quarter of the second, rounded down: 300 -
  // 40 + 40 + 0 = 300 gives "Z".
  const Case cases[] = {
      {100, 0, 0, "F"},     // s = 60
      {63, 0, 3, "SS"},     // s = 23, 3 \ 4 = 0
      {64, 0, 0, "S"},      // s = 24
      {139, 0, 0, "G"},     // s = 99
      {140, 0, 0, "ランク外"},  // s = 100
      {300, 40, 0, "Z"},    // s = 300
  };
  for (const Case& c : cases) {
    PastTurns = int16_t(c.pastTurns);
    PenaltyCount1 = uint8_t(c.p1);
    PenaltyCount2 = uint8_t(c.p2);
    EXPECT_STREQ(CurrentRank(), c.rank) << c.pastTurns << " " << c.p1 << " " << c.p2;
  }
}

TEST_F(EndingTest, EasyGameGetsNoRankAndKeepsItsTurns) {
  EasyMode = 1;
  PastTurns = 10;
  Turn = 5;
  RunToTheEnd();
  EXPECT_TRUE(headless::Printed("EASY"));
  EXPECT_TRUE(headless::Printed("EASYはランク外"));
  EXPECT_TRUE(headless::Printed(" 15"));
  // 10 + 5 = 15 is below 40, so this game would show a raised total if EASY were treated like
  // NORMAL.
  EXPECT_EQ(PastTurns, 15) << "an EASY game's total is not raised";
}

TEST_F(EndingTest, EndsByItselfAboutThirteenSecondsLaterWithThePictureAroundTheView) {
  PastTurns = 50;
  Turn = 3;
  OptStory = 0;
  // The time is measured on the virtual clock, so the accepted span is 13805 to 14505 ms of game
  // time.
  const int32_t ms = RunToTheEnd();
  // 500 clear text + wipe, then 13.3 s of the ending.
  EXPECT_GE(ms, 13305 + 500);
  EXPECT_LE(ms, 13305 + 500 + 700);
  int l, t, w, h;
  headless::ControlRect(platform::Ctl::Picture1, l, t, w, h);
  EXPECT_EQ(l, 100);
  EXPECT_EQ(t, 10);
  // The last map lies around the view, shifted by (-120, -700).
  EXPECT_EQ(platform::GetPixel(Surf::Form, 5, 5), platform::GetPixel(Surf::PictureS, 125, 705));
  // Checking a second, far corner confirms the same shift there: 700 + 120 = 820 and 530 + 700 =
  // 1230.
  EXPECT_EQ(platform::GetPixel(Surf::Form, 700, 530), platform::GetPixel(Surf::PictureS, 820, 1230));
  // The zoom sizes of the first screen, in order.
  std::vector<int> sizes;
  for (const headless::TextEntry& e : headless::Texts())
    if (e.text == "ゲームクリア") sizes.push_back(int(e.points));
  // Sizes grow by 2 up to 38 and then by 22 up to 170, which makes 19 + 6 = 25 frames.
  const std::vector<int> expected = {2,  4,  6,  8,  10, 12, 14,  16,  18,  20,  22,  24, 26,
                                     28, 30, 32, 34, 36, 38, 60, 82, 104, 126, 148, 170};
  EXPECT_EQ(sizes, expected);
}

TEST_F(EndingTest, RedBoxIsDrawnOnlyBetweenSizes26And40) {
  std::vector<bool> boxAt;
  // The callback writes into the local boxAt, so it is removed again before the test returns. The
  // width test keeps refreshes of Picture1 at other sizes out of the frame count.
  headless::OnRefresh([&](Surf s) {
    if (s != Surf::Picture1) return;
    if (platform::GetSurface(Surf::Picture1).w == 576)
      boxAt.push_back(platform::GetPixel(Surf::Picture1, 225, 205) == platform::Rgb(255, 0, 0));
  });
  // The ending is entered directly, without ClearChapter, so the chapter number is set by hand.
  Chapter = 6;
  EXPECT_THROW(PlayEnding(), headless::ProgramEnded);
  headless::OnRefresh({});
  // Screen 1 has 25 frames: sizes 28 to 38 (frames 14 to 19) show the box.
  ASSERT_GE(boxAt.size(), 25u);
  // f counts from 0: f = 12 is size 26 and f = 19 is size 60, and both must be without the box.
  for (int f = 0; f < 25; ++f) EXPECT_EQ(boxAt[size_t(f)], f >= 13 && f <= 18) << "frame " << f;
}

}  // namespace
