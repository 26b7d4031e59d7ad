// The hurried enemy phase: the accelerate button held, the setting "敵フェイズを早送りする",
// and cancel skipping walks change how long the player waits and nothing else. Whole enemy
// phases of every chapter are played at each pace from the same start and must end in the
// same state, byte for byte, as at the normal pace.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "chapter/saving.h"
#include "core/pace.h"
#include "core/presses.h"
#include "core/random.h"
#include "core/state.h"
#include "data/saves.h"
#include "display/artwork.h"
#include "display/layout.h"
#include "display/renderer.h"
#include "display/walk.h"
#include "enemy/turnflow.h"
#include "enemy_fixture.h"
#include "rules/flood.h"
#include "support/game_fixture.h"

namespace {

constexpr int kCancel = 90, kAccelerate = 65, kConfirm = 88;  // Z, A, X of the new game's keys

struct Pace {
  const char* name;
  bool accelerate;  // held all through
  bool setting;     // the player's setting on
  bool cancel;      // pressed every 50 ms
};
constexpr Pace kNormal{"normal", false, false, false};
constexpr Pace kPaces[] = {
    {"accelerate held", true, false, false},
    {"setting on", false, true, false},
    {"cancel pressed", false, false, true},
    {"all of them", true, true, true},
};

void UseSetting(bool fast) {
  platform::PlayerSettings s = platform::Settings();
  s.fastEnemyPhase = fast;
  platform::SetSettings(s);
}

// Presses cancel every 50 ms of the platform's clock, for as long as the test runs.
void PressCancelEvery50Ms() {
  headless::CallAt(headless::Now() + 50, [] {
    headless::SetKeyDown(kCancel, true);
    headless::SetKeyDown(kCancel, false);
    PressCancelEvery50Ms();
  });
}

struct EndState {
  std::vector<uint8_t> units, layers, save;
  int16_t turn;
  uint8_t gameOver;
  double nextDraw;
  int32_t waitedMs;  // on the platform's clock: what the player waited
  std::vector<int32_t> phaseMs;  // the same for each phase
  int fights, levelUps;  // enemy blows struck, levels gained: what the phases held
};

void ExpectSame(const EndState& a, const EndState& b, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(a.units, b.units) << "units (places, HP, experience, levels, items)";
  EXPECT_EQ(a.layers, b.layers) << "the map's unit layer";
  EXPECT_EQ(a.save, b.save) << "the save's bytes";
  EXPECT_EQ(a.turn, b.turn);
  EXPECT_EQ(a.gameOver, b.gameOver);
  EXPECT_EQ(a.nextDraw, b.nextDraw) << "the random numbers go on alike";
}

// The chapter as it starts, in its window, ready to be saved.
void StartChapter(int chapter) {
  StartSavableGame(chapter);
  LoadArtwork();
  LayoutMainWindow();
  BuildMapImage();
}

// Enemy phases from the chapter's start, as PresentedFramesTest plays them: every enemy but the
// guards hunting over the whole map with a long stride, so that many walk, fight and level up
// within the phases, and a leader who cannot be wounded (no phase ends the game). Four phases
// bring the first reinforcements of chapters 4 and 5.
EndState Play(int chapter, const Pace& pace, bool quick, int phases) {
  StartChapter(chapter);
  for (int u = 1; u <= kUnitCount; ++u)
    if (UnitTable[u].Side == 2 && UnitTable[u].AiMode != 1) {
      UnitTable[u].AiMode = 6;
      UnitTable[u].Move = 12;
    }
  UnitTable[1].Def = 99;
  UnitTable[1].Hp = UnitTable[1].MaxHp;
  OptQuickEnemy = quick ? 1 : 0;
  EnemyPhase = 0;
  UseSetting(pace.setting);
  if (pace.accelerate) headless::SetKeyDown(kAccelerate, true);
  if (pace.cancel) PressCancelEvery50Ms();
  SeedRandom(7);
  EndState s;
  const int32_t start = headless::Now();
  for (int phase = 0; phase < phases && GameOver == 0; ++phase) {
    const int32_t before = headless::Now();
    EndPlayerTurn();
    s.phaseMs.push_back(headless::Now() - before);
  }
  s.waitedMs = headless::Now() - start;
  QuickSave();
  s.save = headless::GetFile("data/save0.sav");
  const auto* units = reinterpret_cast<const uint8_t*>(UnitTable);
  s.units.assign(units, units + sizeof UnitTable);
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x) s.layers.push_back(MapLayers[y][x][1]);
  s.turn = Turn;
  s.gameOver = GameOver;
  s.nextDraw = Rnd();
  s.fights = CountPrinted("敵の攻撃");
  s.levelUps = CountPrinted("LV UP");
  return s;
}

class PaceTest : public ::testing::TestWithParam<int> {};

TEST_P(PaceTest, EveryPaceEndsTheEnemyPhasesInTheNormalPacesState) {
  const int chapter = GetParam();
  for (bool quick : {false, true}) {
    const EndState normal = Play(chapter, kNormal, quick, 4);
    ASSERT_EQ(normal.save.size(), size_t(kSaveSize));
    std::printf("chapter %d%s: %d enemy blows, %d levels gained, %.1f s at the normal pace\n", chapter,
                quick ? " (quick display)" : "", normal.fights, normal.levelUps, normal.waitedMs / 1000.0);
    EXPECT_GT(normal.fights, 0) << "the phases hold fights, whose draws must stay the same";
    for (const Pace& p : kPaces) {
      const EndState hurried = Play(chapter, p, quick, 4);
      ExpectSame(hurried, normal, std::string(p.name) + (quick ? ", quick display" : ""));
      // With the quick display the enemies' walks take no time to skip.
      if (p.accelerate || p.setting || !quick) {
        EXPECT_LT(hurried.waitedMs, normal.waitedMs) << p.name;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Chapters, PaceTest, ::testing::Values(1, 2, 3, 4, 5));

// What a player waits through chapter 5's enemy phases at each pace, on the platform's clock,
// the first four as Play plays them. The hurried paces are several times quicker; the fights,
// at half their time, keep them from a whole four times.
TEST(PaceTimes, Chapter5sEnemyPhases) {
  auto show = [](const char* name, const EndState& s, const EndState& normal) {
    std::string line;
    for (int32_t ms : s.phaseMs) {
      char part[16];
      std::snprintf(part, sizeof part, " %.1f", ms / 1000.0);
      line += part;
    }
    std::printf("chapter 5, four enemy phases, %-16s%s s, %.1f s in all (%.1f times quicker)\n", name, line.c_str(),
                s.waitedMs / 1000.0, double(normal.waitedMs) / s.waitedMs);
  };
  const EndState normal = Play(5, kNormal, false, 4);
  show(kNormal.name, normal, normal);
  for (const Pace& p : kPaces) {
    const EndState hurried = Play(5, p, false, 4);
    show(p.name, hurried, normal);
    if (p.accelerate || p.setting) {
      EXPECT_LT(hurried.waitedMs * 2, normal.waitedMs) << p.name;
    }
  }
}

// ---- The rules of the pace ------------------------------------------------------------------

using Pacing = EnemyTest;

TEST_F(Pacing, OnlyTheEnemyPhaseIsHurriedAndTheGameClockLosesNothing) {
  UseNewGameKeys();
  headless::SetKeyDown(kAccelerate, true);
  EnemyPhase = 0;
  EXPECT_EQ(PacedMs(400), 400) << "the player's own phase";
  EnemyPhase = -1;
  const int32_t clock = GameClockMs();
  EXPECT_EQ(PacedMs(400), 100);
  EXPECT_EQ(PacedFightMs(300), 150);
  EXPECT_EQ(PacedMs(30), 7);
  EXPECT_EQ(GameClockMs() - clock, 300 + 150 + 23) << "what was left out, on a clock that did not move";
  headless::SetKeyDown(kAccelerate, false);
  EXPECT_EQ(PacedMs(400), 400) << "let go";
  UseSetting(true);
  EXPECT_EQ(PacedMs(400), 100) << "the setting hurries without the button";
}

// The accelerate button is read as bound: another key held does not hurry the phase.
TEST_F(Pacing, TheBoundAccelerateButtonHurries) {
  UseNewGameKeys();
  KeyBindings[6] = 74;  // J
  headless::SetKeyDown(kAccelerate, true);
  EXPECT_EQ(PacedMs(400), 400);
  headless::SetKeyDown(74, true);
  EXPECT_EQ(PacedMs(400), 100);
}

// A press of cancel skips the rest of this enemy's walk: the walk ends where it would have,
// at once, and the game clock counts the steps as walked. The next enemy walks again.
TEST_F(Pacing, CancelSkipsTheRestOfTheWalkOnly) {
  UseNewGameKeys();
  OptQuickEnemy = 0;
  Place(1, 1, 2, 10, 20);
  Place(40, 2, 20, 10, 20, kSword, 12, 6);
  Place(41, 2, 20, 14, 20, kSword, 12, 6);
  // The walk of enemy u to (x, y): the time it took and the time the game clock counted.
  auto walkOf = [](int u, int x, int y, bool cancel) {
    StartEnemyTurnPace();
    if (cancel) {
      headless::SetKeyDown(kCancel, true);
      headless::SetKeyDown(kCancel, false);
    }
    TargetUnit = int16_t(u);
    SearchRadius = 20;
    ComputeMoveRange(MapGrid, MoverOf(UnitTable[u], SearchRadius));
    const int32_t clock = GameClockMs(), now = headless::Now();
    WalkUnit(int16_t(x), int16_t(y), uint8_t(u));
    return std::pair<int32_t, int32_t>{headless::Now() - now, GameClockMs() - clock};
  };
  // A step's wait comes before the next step: n steps wait n - 1 times.
  const auto [walked, walkedCounted] = walkOf(41, 12, 14, false);
  EXPECT_EQ(walked, 7 * MoveStepMs) << "eight steps, walked";
  EXPECT_EQ(walkedCounted, walked);
  const auto [waited, counted] = walkOf(40, 10, 10, true);
  EXPECT_EQ(PathX[PathStep], 10);
  EXPECT_EQ(PathY[PathStep], 10);
  EXPECT_EQ(waited, 0) << "skipped";
  EXPECT_EQ(counted, 9 * MoveStepMs) << "ten steps, counted as walked";
  // Cancel pressed again before the next enemy's turn (during 40's fight, say): 41, back where
  // it came from, walks in full, for the press was meant for the enemy before.
  headless::SetKeyDown(kCancel, true);
  headless::SetKeyDown(kCancel, false);
  UnitTable[41].X = 20;
  MapLayers[14][20][1] = 41;
  const auto [again, againCounted] = walkOf(41, 12, 14, false);
  EXPECT_EQ(again, 7 * MoveStepMs);
  EXPECT_EQ(againCounted, again);
}

// A key pressed while the enemy phase looks at the buttons is still a press for the player
// phase, as it always was; only cancel, taken for the walk, is used up.
TEST_F(Pacing, OtherPressesStayForThePlayerPhase) {
  UseNewGameKeys();
  ForgetKeyPresses();
  headless::SetKeyDown(kConfirm, true);
  headless::SetKeyDown(kConfirm, false);
  headless::SetKeyDown(kCancel, true);
  headless::SetKeyDown(kCancel, false);
  PacedMs(400);
  EnemyPhase = 0;
  platform::KeyboardSnapshot(KeyState);
  EXPECT_TRUE(KeyActs(kConfirm, false, 0)) << "kept";
  EXPECT_FALSE(KeyActs(kCancel, false, 0)) << "taken by the enemy phase";
}

}  // namespace
