// The threat view as a player meets it: F9 turns it on and off, and the marks follow every
// change of the map: a walk, a death, a door, a reinforcement and a load.
#include "game/mainloop.h"
#include "data/saves.h"
#include "display/layout.h"
#include "display/threat_marks.h"
#include "enemy/turnflow.h"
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

}  // namespace
}  // namespace player_test
