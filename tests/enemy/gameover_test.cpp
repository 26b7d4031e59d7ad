#include <gtest/gtest.h>

#include "core/random.h"
#include "enemy/gameover.h"
#include "platform/headless/headless.h"
#include "platform/surface.h"
#include "support/game_fixture.h"

using platform::Surf;

class GameOverScreen : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // A picture whose coloured half is pure green and whose shadow half is grey.
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 180; ++x)
        platform::SetPixel(Surf::Picture7, x, y, y < 40 ? platform::Rgb(0, 200, 0) : platform::Rgb(60, 60, 60));
    SeedRandom(7);
  }
};

TEST_F(GameOverScreen, AssemblesTheShadowedPictureAndReturnsOnF4) {
  OptMusic = 1;
  headless::CallAt(5000, [] { headless::SetKeyDown(115, true); });
  ShowGameOver();
  EXPECT_EQ(headless::MusicCommands().front(), "close");
  EXPECT_TRUE(headless::Printed("F3=前のターン"));
  EXPECT_TRUE(headless::Printed("F4=セーブから"));
  // The shadow shows 10 px down and right of the words: below the last row of the words.
  EXPECT_EQ(platform::GetPixel(Surf::Picture1, 200, 285), platform::Rgb(60, 60, 60));
  // Where words and shadow overlap the colours are ORed.
  EXPECT_EQ(platform::GetPixel(Surf::Picture1, 250, 250) & 0x00FF00, 0x00FF00u & (platform::Rgb(0, 200, 0) | platform::Rgb(60, 60, 60)));
  EXPECT_EQ(platform::GetSurface(Surf::Picture1).points, 36) << "font size back to 36";
  EXPECT_FALSE(platform::IsControlVisible(platform::Ctl::VScroll1));
  EXPECT_FALSE(platform::IsMenuEnabled(platform::Menu::Msave));
}

TEST_F(GameOverScreen, F3HeldDuringTheAssemblyEndsAtTheFirstWavePass) {
  headless::SetKeyDown(114, true);
  const int32_t start = headless::Now();
  ShowGameOver();
  // 41 frames of 20 ms, 500 ms and 1000 ms of pauses, then one wave pass at most.
  EXPECT_GE(headless::Now() - start, 41 * 20 + 1500);
  EXPECT_LT(headless::Now() - start, 41 * 20 + 1500 + 40);
}

TEST_F(GameOverScreen, EndsTheProgramAfter1000PassesWithoutAKey) {
  EXPECT_THROW(ShowGameOver(), headless::ProgramEnded);
  EXPECT_TRUE(headless::FilesWritten().empty()) << "nothing is saved";
}

TEST_F(GameOverScreen, PiecesStartFromNewPlacesEachTime) {
  // The first frame differs between two defeats in one run: the generator is not reseeded.
  std::vector<uint32_t> first[2];
  for (int run = 0; run < 2; ++run) {
    headless::CallAt(headless::Now() + 1, [&first, run] { first[run] = platform::GetSurface(Surf::Picture1).px; });
    headless::SetKeyDown(114, true);
    ShowGameOver();
  }
  EXPECT_NE(first[0], first[1]);
}
