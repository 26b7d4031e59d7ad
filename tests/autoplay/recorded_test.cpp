// The autoplayer's results on a few fixed seeds stay as recorded: every attempt of a campaign's
// chapters (one careful NORMAL campaign through all five, the others through the first two or
// three), with its outcome, turns, losses and kills. A content change that
// moves the difficulty curve (or a rule change that moves the game) shows here first; after
// such a change, measure the curve again (content/README.md) and record the new results.
#include <gtest/gtest.h>

#include <string>

#include "autoplayer.h"
#include "policy.h"

namespace {

struct Recorded {
  const char* name;
  bool easy;
  autoplay::Style style;
  int seed, last;
  const char* results;  // per attempt: "chapter.attempt outcome turns/losses/kills", space-separated
};

void PrintTo(const Recorded& r, std::ostream* os) { *os << r.name; }

class RecordedCampaign : public ::testing::TestWithParam<Recorded> {};

TEST_P(RecordedCampaign, PlaysAsRecorded) {
  const Recorded& rec = GetParam();
  ASSERT_TRUE(autoplay::LoadContent(TARVANE_OUT_DIR));
  ASSERT_TRUE(autoplay::StartNewGame(rec.easy));
  autoplay::SetStyle(rec.style);
  std::string played;
  autoplay::PlayCampaign(rec.seed, rec.last, 1, nullptr, 0, [&](int attempt, const autoplay::ChapterResult& r) {
    EXPECT_TRUE(r.faults.empty()) << r.faults.front();
    played += (played.empty() ? "" : " ") + std::to_string(r.chapter) + "." + std::to_string(attempt) + " " + r.outcome +
              " " + std::to_string(r.turns) + "/" + std::to_string(r.losses) + "/" + std::to_string(r.enemyKills);
  });
  autoplay::SetStyle(autoplay::Style::Careful);
  EXPECT_EQ(played, rec.results);
}

using autoplay::Style;
INSTANTIATE_TEST_SUITE_P(
    Seeds, RecordedCampaign,
    ::testing::Values(
        Recorded{"NormalCareful21", false, Style::Careful, 21, 5,
                 "1.0 win 11/0/7 2.0 win 16/0/7 3.0 win 22/2/13 4.0 win 21/5/13 5.0 win 10/0/3"},
        Recorded{"NormalCareful22", false, Style::Careful, 22, 2, "1.0 win 11/0/7 2.0 loss 15/2/6 2.1 win 18/1/7"},
        Recorded{"NormalCareless21", false, Style::Careless, 21, 2, "1.0 win 14/1/7 2.0 win 20/5/7"},
        Recorded{"EasyCareful21", true, Style::Careful, 21, 2, "1.0 win 11/0/6 2.0 win 15/0/7"}),
    [](const ::testing::TestParamInfo<Recorded>& info) { return std::string(info.param.name); });

}  // namespace
