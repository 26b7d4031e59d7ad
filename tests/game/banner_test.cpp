// The texts printed over the map view at the end of a turn: each is read on its own, never
// printed over another.
#include <vector>

#include "enemy/turnflow.h"
#include "player/player_fixture.h"

namespace player_test {
namespace {

class BannerTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    Unit(1, 10, 10);
    ViewOn(10, 10);
    // For every refresh of the map view: how many texts had been printed on it by then.
    headless::OnRefresh([this](platform::Surf s) {
      if (s == platform::Surf::Picture1)
        shown_.push_back(int(headless::TextsOn(platform::Surf::Picture1).size()));
    });
  }
  void TearDown() override { headless::OnRefresh(nullptr); }

  // Index of the first text on the map view that starts with the given text.
  static int TextIndex(const std::string& text) {
    const std::vector<std::string> texts = headless::TextsOn(platform::Surf::Picture1);
    for (size_t i = 0; i < texts.size(); ++i)
      if (texts[i] == text) return int(i);
    return -1;
  }

  // True when the map view was shown again without any new text after the text at index
  // `first` and before the one at index `next` was printed: the earlier text was drawn over.
  bool RedrawnBetween(int first, int next) const {
    for (size_t i = 1; i < shown_.size(); ++i)
      if (shown_[i - 1] > first && shown_[i] == shown_[i - 1] && shown_[i] <= next) return true;
    return false;
  }

  std::vector<int> shown_;
};

TEST_F(BannerTest, TheTurnEightyWarningIsGoneBeforeTheEnemyPhaseBanner) {
  Turn = 80;
  headless::ClearLogs();
  EndPlayerTurn();
  ASSERT_EQ(Turn, 81);
  const int warning = TextIndex("ゲームオーバーです。");
  const int banner = TextIndex("ENEMY PHASE");
  ASSERT_GE(warning, 0);
  ASSERT_GT(banner, warning);
  EXPECT_TRUE(RedrawnBetween(warning, banner))
      << "\"ENEMY PHASE\" is printed over the turn-limit warning";
}

TEST_F(BannerTest, AnOrdinaryTurnStillShowsBothBanners) {
  Turn = 5;
  headless::ClearLogs();
  EndPlayerTurn();
  EXPECT_EQ(Turn, 6);
  EXPECT_GE(TextIndex("ENEMY PHASE"), 0);
  EXPECT_GT(TextIndex("PLAYER PHASE"), TextIndex("ENEMY PHASE"));
  EXPECT_LT(TextIndex("ゲームオーバーです。"), 0);
}

}  // namespace
}  // namespace player_test
