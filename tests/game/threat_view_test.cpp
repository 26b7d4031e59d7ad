// The threat view as a player meets it: F9 turns it on and off, and the marks follow every
// change of the map: a walk, a death, a door, a reinforcement and a load.
#include "chapter/saving.h"
#include "display/layout.h"
#include "display/threat_marks.h"
#include "enemy/threat.h"
#include "enemy/turnflow.h"
#include "game/mainloop.h"
#include "player/player_fixture.h"

namespace player_test {
namespace {

constexpr int kKeyF4 = 115, kKeyF9 = 120;
constexpr uint8_t kWall = 34, kDoor = 47;

class ThreatViewPlayer : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    OptQuickEnemy = 1;
    SetMapControls(0, -1);  // the map in the player's hands
  }
  static void TurnOn() {
    platform::PlayerSettings s = platform::Settings();
    s.threatView = true;
    platform::SetSettings(s);
  }
  // One pass of the main loop with a key held (or none).
  static void Pass(int vk = 0) {
    if (vk != 0) headless::SetKeyDown(vk, true);
    MainLoopPass();
    if (vk != 0) headless::SetKeyDown(vk, false);
  }
  // A sword enemy; guards (ai 1) never move.
  static UnitRecord& Enemy(int u, int x, int y, uint8_t move, uint8_t ai) {
    UnitRecord& e = Unit(u, x, y, 2, 101, move);
    e.Items[0] = {kIronSword, 0};
    e.AiMode = ai;
    return e;
  }
  // A wall down column x over the whole map, open at (x, gapY) with the given tile.
  static void WallWithGap(int x, int gapY, uint8_t gapTile) {
    for (int y = 0; y < kMapSize; ++y) MapLayers[y][x][0] = y == gapY ? gapTile : kWall;
    BuildMapGrid();
    ShipMap();
  }
  static bool Marked(int x, int y) { return ThreatMarksShown() && ThreatMarks[x][y]; }
};

TEST_F(ThreatViewPlayer, F9TurnsItOnAndOffOncePerPress) {
  Unit(1, 5, 5);
  Enemy(40, 10, 5, 3, 0);
  Pass();
  EXPECT_FALSE(platform::Settings().threatView) << "off by default";
  EXPECT_FALSE(Marked(9, 5));
  headless::SetKeyDown(kKeyF9, true);
  for (int i = 0; i < 4; ++i) MainLoopPass();  // held: one toggle
  EXPECT_TRUE(platform::Settings().threatView);
  EXPECT_TRUE(Marked(9, 5));
  EXPECT_TRUE(Marked(6, 5)) << "3 steps and a blow";
  EXPECT_FALSE(Marked(5, 5)) << "one step too far";
  headless::SetKeyDown(kKeyF9, false);
  Pass();
  Pass(kKeyF9);
  EXPECT_FALSE(platform::Settings().threatView);
  EXPECT_FALSE(ThreatMarksShown());
}

TEST_F(ThreatViewPlayer, F9DoesNothingWhileTheMapIsNotInThePlayersHands) {
  Unit(1, 5, 5);
  SetMapControls(1, 0);  // as during the enemy phase
  EXPECT_FALSE(platform::IsMenuEnabled(platform::Menu::Mthreat));
  Pass(kKeyF9);
  EXPECT_FALSE(platform::Settings().threatView);
}

TEST_F(ThreatViewPlayer, TheViewMenuEntryTogglesItAndIsTickedWhileItIsOn) {
  Unit(1, 5, 5);
  Enemy(40, 10, 5, 3, 0);
  platform::Event e{platform::EventKind::MenuCommand};
  e.menu = platform::Menu::Mthreat;
  headless::EventAt(headless::Now(), e);
  Pass();
  EXPECT_TRUE(platform::Settings().threatView);
  EXPECT_TRUE(platform::IsMenuChecked(platform::Menu::Mthreat));
  EXPECT_TRUE(Marked(9, 5));
  headless::EventAt(headless::Now(), e);
  Pass();
  EXPECT_FALSE(platform::Settings().threatView);
  EXPECT_FALSE(platform::IsMenuChecked(platform::Menu::Mthreat));
}

TEST_F(ThreatViewPlayer, AWalkIntoTheGapClosesTheWayBeyond) {
  WallWithGap(10, 5, 20);
  Enemy(40, 12, 5, 4, 0);
  Unit(1, 5, 9);
  Unit(2, 8, 8);
  TurnOn();
  Pass();
  EXPECT_TRUE(Marked(7, 5)) << "through the gap: 4 steps to (8, 5)";
  WalkTo(2, 10, 5);
  Choose("待機");
  Pass();
  EXPECT_FALSE(Marked(7, 5)) << "the unit in the gap blocks the way";
  EXPECT_TRUE(Marked(10, 5)) << "and is struck from (11, 5)";
}

TEST_F(ThreatViewPlayer, AnEnemyThatFallsThreatensNothingMore) {
  Item(kIronSword, 1, 1, 1, 0, 30);
  ItemTable[kIronSword].Hit = 100;
  Enemy(40, 10, 5, 3, 0).Hp = 1;
  UnitRecord& p = Unit(1, 12, 5);
  p.Items[0] = {kIronSword, 0};
  p.Skl = 100;
  TurnOn();
  Pass();
  ASSERT_TRUE(Marked(8, 5));
  WalkTo(1, 11, 5);
  Choose("攻撃");
  Confirm();  // the sword
  Confirm();  // the enemy
  ASSERT_FALSE(UnitOnMap(40)) << "the blow kills it";
  Pass();
  EXPECT_TRUE(ThreatMarksShown());
  EXPECT_FALSE(ThreatMarks[8][5]);
  EXPECT_FALSE(ThreatMarks[11][4]);
}

TEST_F(ThreatViewPlayer, AnOpenedDoorLetsTheEnemyThrough) {
  WallWithGap(10, 5, kDoor);
  Enemy(40, 12, 5, 4, 0);
  Unit(1, 9, 5).Items[0] = {kDoorKey, 2};
  TurnOn();
  Pass();
  EXPECT_FALSE(Marked(9, 5)) << "the door is shut";
  Stay(1);
  Choose("扉");
  ASSERT_EQ(MapLayers[5][10][0], 58);
  Pass();
  EXPECT_TRUE(Marked(9, 5)) << "struck from the doorway";
}

TEST_F(ThreatViewPlayer, ReinforcementsThreatenFromTheNextPlayerPhase) {
  Chapter = 5;
  Turn = 7;  // units 42 on (8, 2) and 43 on (12, 2) arrive
  Unit(1, 30, 30);
  for (int u : {42, 43}) {
    Enemy(u, 0, 0, 5, 1);  // guards: they arrive and stay
    MapLayers[0][0][1] = 0;
    UnitTable[u].X = UnitTable[u].Y = kOffMap;
  }
  TurnOn();
  Pass();
  EXPECT_FALSE(Marked(8, 3));
  bool hiddenInPhase = false;
  headless::CallAt(headless::Now() + 700, [&] {
    hiddenInPhase = EnemyPhase == -1 && !ThreatMarksShown();
  });
  EndPlayerTurn();
  EXPECT_TRUE(hiddenInPhase);
  ASSERT_EQ(UnitTable[42].X, 8);
  EXPECT_TRUE(Marked(8, 3)) << "as the player phase starts, before any pass";
  EXPECT_TRUE(Marked(13, 2));
  EXPECT_FALSE(Marked(10, 2)) << "two cells from each sword";
}

TEST_F(ThreatViewPlayer, ALoadBringsBackTheMarksOfTheLoadedGame) {
  Enemy(40, 10, 5, 3, 0);
  Unit(1, 30, 30);
  SaveSlot = 1;
  SaveGame();
  TurnOn();
  Pass();
  ASSERT_TRUE(Marked(6, 5));
  MapLayers[5][10][1] = 0;  // the enemy elsewhere
  MapLayers[20][20][1] = 40;
  BuildMapGrid();
  Pass();
  ASSERT_FALSE(Marked(6, 5));
  ASSERT_TRUE(Marked(20, 17));
  Pass(kKeyF4);
  ASSERT_EQ(UnitTable[40].X, 10);
  Pass();
  EXPECT_TRUE(Marked(6, 5));
  EXPECT_FALSE(Marked(20, 17));
}

// Whether the map view shows the hatching on a cell of the view (the camera at 0, 0).
bool HatchedOnView(int x, int y) {
  for (int py = 0; py < 32; ++py)
    for (int px = 0; px < 32; ++px)
      if (platform::GetPixel(platform::Surf::Picture1, 32 * x + px, 32 * y + py) == platform::Rgb(255, 96, 96))
        return true;
  return false;
}

// The count line beside the terrain frame, as last printed ("" when none was).
std::string CountLine() {
  std::string last;
  for (const headless::TextEntry& e : headless::Texts())
    if (e.surf == platform::Surf::Form && e.text.rfind("狙う敵", 0) == 0) last = e.text;
  return last;
}

TEST_F(ThreatViewPlayer, ConfirmingOnAnEnemyShowsItsReachAloneUntilTheNextButton) {
  Unit(1, 2, 2);
  Enemy(40, 10, 5, 3, 0);
  Enemy(41, 10, 9, 3, 0);
  ScrollPx = ScrollPy = 0;
  // The view off: confirming on an enemy draws its range and no hatching.
  CursorTo(10, 5);
  Pass(KeyBindings[kConfirm]);
  EXPECT_FALSE(HatchedOnView(10, 3));
  Pass(KeyBindings[kCancel]);
  TurnOn();
  Pass();
  ASSERT_TRUE(HatchedOnView(10, 3));
  ASSERT_TRUE(HatchedOnView(10, 11));
  Picture1_KeyUp(KeyBindings[kConfirm]);  // a fresh press
  Pass(KeyBindings[kConfirm]);
  EXPECT_TRUE(ThreatFocused());
  EXPECT_TRUE(HatchedOnView(10, 3)) << "enemy 40's reach";
  EXPECT_TRUE(HatchedOnView(10, 7)) << "both reach it";
  EXPECT_FALSE(HatchedOnView(10, 11)) << "enemy 41's alone";
  for (int x = 0; x < 18; ++x)
    for (int y = 0; y < 16; ++y) EXPECT_EQ(HatchedOnView(x, y), ThreatFocus[x][y]) << x << "," << y;
  Pass(KeyBindings[kLeft]);
  EXPECT_FALSE(ThreatFocused());
  EXPECT_TRUE(HatchedOnView(10, 11)) << "every enemy's again";
}

TEST_F(ThreatViewPlayer, TheLineBesideTheTerrainFrameCountsTheEnemiesThatCanStrikeTheCell) {
  Unit(1, 2, 2);
  Enemy(40, 10, 5, 3, 0);
  Enemy(41, 10, 9, 3, 0);
  ScrollPx = ScrollPy = 0;
  CursorTo(10, 7);
  Pass();
  EXPECT_EQ(CountLine(), "") << "nothing while the view is off";
  TurnOn();
  const struct {
    int x, y, count;
  } cells[] = {{10, 7, 2}, {10, 3, 1}, {10, 11, 1}, {2, 2, 0}, {10, 5, 0}};
  for (const auto& c : cells) {
    CursorTo(c.x, c.y);
    Pass();
    EXPECT_EQ(CountLine(), "狙う敵 " + std::to_string(c.count)) << c.x << "," << c.y;
    EXPECT_EQ(EnemiesReaching(c.x, c.y), c.count);
  }
  // The line goes with the view: the strip is bare again.
  Pass(kKeyF9);
  const platform::Surface& form = platform::GetSurface(platform::Surf::Form);
  for (int y = 128; y <= 142; ++y)
    for (int x = 600; x <= 668; ++x)
      ASSERT_EQ(form.px[size_t(y) * size_t(form.w) + size_t(x)], platform::WindowBackgroundColor()) << x << "," << y;
}

}  // namespace
}  // namespace player_test
