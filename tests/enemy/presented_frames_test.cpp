// The enemy phase leaves out the drawings nobody sees: the steps of a walk under the quick
// display and the steps outside the view. What the screen shows must stay exactly the same, so
// every case plays the same enemy phases twice from the same start, once as the game does and
// once with every walk step drawn (DrawEveryWalkStep), and compares the frames presented.
//
// A frame is what the screen shows after a refresh: each picture box as it was at its own last
// refresh (its pixels and the texts printed into it, which the test platform logs instead of
// drawing), the labels' captions and the cursor frame. A frame counts as presented when it
// stays on the screen for some time, so of the frames refreshed at the same virtual
// millisecond only the last one counts, and a frame equal to the one before it shows nothing
// new.
#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

#include "core/random.h"
#include "core/state.h"
#include "enemy/turnflow.h"
#include "display/walk.h"
#include "support/game_fixture.h"

namespace {

using platform::Ctl;
using platform::Surf;

constexpr Surf kShown[] = {Surf::Picture1, Surf::Picture3, Surf::Picture5, Surf::Picture6,
                           Surf::Form};
constexpr Ctl kLabels[] = {Ctl::Label1, Ctl::Label2, Ctl::Label3, Ctl::Label4,
                           Ctl::Label5, Ctl::Label6, Ctl::Label7, Ctl::Label8,
                           Ctl::Label9, Ctl::Label10, Ctl::Label11};

size_t Mix(size_t h, size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)); }

struct Frame {
  int32_t ms;
  size_t hash;
  bool operator==(const Frame&) const = default;
};

struct Recording {
  std::vector<Frame> presented;
  int viewRefreshes = 0;
};

// Records a frame at every refresh while it lives.
class FrameRecorder {
 public:
  FrameRecorder() {
    headless::OnRefresh([this](Surf s) { OnRefresh(s); });
  }
  ~FrameRecorder() { headless::OnRefresh(nullptr); }

  Recording Presented() const {
    Recording r;
    r.viewRefreshes = viewRefreshes_;
    for (size_t i = 0; i < frames_.size(); ++i) {
      if (i + 1 < frames_.size() && frames_[i + 1].ms == frames_[i].ms) continue;
      if (!r.presented.empty() && r.presented.back().hash == frames_[i].hash) continue;
      r.presented.push_back(frames_[i]);
    }
    return r;
  }

 private:
  void OnRefresh(Surf s) {
    // Texts printed since the last refresh, counted on the surface they went to.
    const std::vector<headless::TextEntry>& texts = headless::Texts();
    for (; textsSeen_ < texts.size(); ++textsSeen_) {
      size_t& t = texts_[size_t(texts[textsSeen_].surf)];
      t = Mix(t, std::hash<std::string>()(texts[textsSeen_].text));
    }
    if (s == Surf::Picture1) ++viewRefreshes_;
    for (size_t k = 0; k < std::size(kShown); ++k) {
      if (kShown[k] != s) continue;
      const std::vector<uint32_t>& px = platform::GetSurface(s).px;
      const std::string_view bytes(reinterpret_cast<const char*>(px.data()), px.size() * 4);
      shown_[k] = Mix(std::hash<std::string_view>()(bytes), texts_[size_t(s)]);
    }
    size_t h = 0;
    for (size_t v : shown_) h = Mix(h, v);
    for (Ctl c : kLabels) h = Mix(h, std::hash<std::string>()(platform::Caption(c)));
    int l, t, w, ht;
    headless::ControlRect(Ctl::Shape1, l, t, w, ht);
    h = Mix(h, size_t(l) << 48 ^ size_t(t) << 32 ^ size_t(w) << 16 ^ size_t(ht));
    h = Mix(h, platform::IsControlVisible(Ctl::Shape1));
    frames_.push_back({headless::Now(), h});
  }

  std::vector<Frame> frames_;
  size_t shown_[std::size(kShown)] = {};
  size_t texts_[size_t(Surf::Count)] = {};
  size_t textsSeen_ = 0;
  int viewRefreshes_ = 0;
};

struct Case {
  int chapter;
  bool quick;
  bool reinforcements;
  int move = 0;  // every enemy's Move, when not 0: walks long enough to leave the view
};

// Three whole enemy phases (banners, arrivals, the enemies' turns, the next player phase) from
// the chapter's start, every enemy but the guards hunting over the whole map so that many walk
// and fight. The leader cannot be wounded, so that no phase ends the game.
// The camera centres on each enemy before it moves, so only a walk longer than half the view
// has steps outside it.
Recording PlayPhases(const Case& c, bool everyStep) {
  ResetAll();
  EXPECT_TRUE(OpenChapterWindow(c.chapter));
  if (c.reinforcements) PlaceEveryReinforcement(c.chapter);
  for (int u = 1; u <= kUnitCount; ++u)
    if (UnitTable[u].Side == 2) {
      if (UnitTable[u].AiMode != 1) UnitTable[u].AiMode = 6;
      if (c.move != 0) UnitTable[u].Move = uint8_t(c.move);
    }
  UnitTable[1].Def = 99;
  UnitTable[1].Hp = UnitTable[1].MaxHp;
  OptQuickEnemy = c.quick ? 1 : 0;
  EnemyPhase = 0;
  SeedRandom(5);
  DrawEveryWalkStep = everyStep;
  Recording r;
  {
    FrameRecorder recorder;
    for (int phase = 0; phase < 3 && GameOver == 0; ++phase) EndPlayerTurn();
    r = recorder.Presented();
  }
  DrawEveryWalkStep = false;
  return r;
}

class PresentedFramesTest : public ::testing::TestWithParam<Case> {};

TEST_P(PresentedFramesTest, LeavingOutUnseenStepsPresentsTheSameFrames) {
  const Recording reference = PlayPhases(GetParam(), true);
  const Recording played = PlayPhases(GetParam(), false);
  ASSERT_GT(reference.presented.size(), 5u);
  // The first frame that differs is the one to look at; a missing or extra frame shows there too.
  const size_t both = std::min(played.presented.size(), reference.presented.size());
  for (size_t i = 0; i < both; ++i)
    ASSERT_EQ(played.presented[i], reference.presented[i]) << "presented frame " << i;
  ASSERT_EQ(played.presented.size(), reference.presented.size());
  // The shortcuts are taken: with the quick display no enemy walk is drawn, and the long walks
  // leave the view.
  if (GetParam().quick || GetParam().move != 0) {
    EXPECT_LT(played.viewRefreshes, reference.viewRefreshes);
  }
}

INSTANTIATE_TEST_SUITE_P(Chapters, PresentedFramesTest,
                         ::testing::Values(Case{1, false, false}, Case{1, true, false},
                                           Case{2, false, false}, Case{2, true, false},
                                           Case{3, false, false}, Case{3, true, false},
                                           Case{4, false, false}, Case{4, true, false},
                                           Case{5, false, false}, Case{5, true, false},
                                           Case{5, false, true}, Case{5, true, true},
                                           Case{1, false, false, 15},
                                           Case{5, false, true, 15}));

}  // namespace
