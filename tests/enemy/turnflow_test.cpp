/*
 * Runs complete turn changes through EndPlayerTurn on small boards and checks the printed texts,
 * the turn counter, the phase flags and where units end up. A unit's position is kept twice, in
 * its UnitTable record and in the unit layer of MapLayers, so the tests set and check both.
 * EndPlayerTurn returns only when the whole change is over; callbacks booked with CallAt look at
 * the state in the middle of it, and keys needed by a screen inside it must be down beforehand.
 */
#include <gtest/gtest.h>

#include "enemy/turnflow.h"
#include "enemy_fixture.h"
#include "platform/headless/headless.h"

using TurnFlow = EnemyTest;

TEST_F(TurnFlow, WarningOnlyAtTheEndOfTurn80) {
  Place(1, 1, 5, 5, 20);
  // The warning depends on the turn being ended, before the counter rises: ending 79 gives 80 and
  // no warning, ending 80 prints it and gives 81.
  Turn = 79;
  EndPlayerTurn();
  EXPECT_FALSE(headless::Printed("注意　100ターンたつと"));
  EXPECT_EQ(Turn, 80);

  // Without this, banners logged by the first call could satisfy the checks below.
  headless::ClearLogs();
  EndPlayerTurn();
  EXPECT_TRUE(headless::Printed("注意　100ターンたつと"));
  EXPECT_TRUE(headless::Printed("ゲームオーバーです。"));
  EXPECT_TRUE(headless::Printed("ENEMY PHASE")) << "the enemy phase follows the warning";
  EXPECT_EQ(Turn, 81);
}

TEST_F(TurnFlow, Turn100EndsInDefeatWithoutAnEnemyPhase) {
  Place(1, 1, 5, 5, 20);
  // After the unit number come side, x, y, HP, weapon, Move and AI mode. This enemy stands beside
  // unit 1, so an enemy phase would give it a target at once.
  Place(40, 2, 6, 5, 20, kSword, 5, 2);
  Turn = 100;
  // The game-over screen returns when F4 is held.
  headless::SetKeyDown(115, true);
  EndPlayerTurn();
  EXPECT_TRUE(headless::Printed("敵の大軍が到着し"));
  EXPECT_TRUE(headless::Printed("解放軍は壊滅しました｡"));
  EXPECT_TRUE(headless::Printed("F3=前のターン"));
  EXPECT_FALSE(headless::Printed("ENEMY PHASE"));
  EXPECT_EQ(UnitTable[40].Acted, 0) << "no enemy moves";
  EXPECT_EQ(Turn, 100);
  EXPECT_EQ(EnemyPhase, 0);
  EXPECT_EQ(GameOver, 1) << "the buttons stay dead under the game-over picture";
}

TEST_F(TurnFlow, PlayerPhaseBannerShowsTheNewTurnAndEveryUnitIsReady) {
  Place(1, 1, 5, 5, 20);
  UnitTable[1].Acted = 1;
  UnitTable[90].Acted = 1;  // off the map: made ready too
  Turn = 6;
  EndPlayerTurn();
  EXPECT_TRUE(headless::Printed("PLAYER PHASE"));
  EXPECT_TRUE(headless::Printed("ターン数　7"));
  EXPECT_EQ(Turn, 7);
  for (int u = 1; u <= kUnitCount; ++u) EXPECT_EQ(UnitTable[u].Acted, 0) << u;
  EXPECT_EQ(EnemyPhase, 0);
}

TEST_F(TurnFlow, BannerTimesAddUp) {
  Place(1, 1, 5, 5, 20);
  const int32_t start = headless::Now();
  EndPlayerTurn();
  // A lower bound of 1600 ms, so other waits within the turn do not break the test.
  EXPECT_GE(headless::Now() - start, 500 + 600 + 500);
}

TEST_F(TurnFlow, Chapter4Turn3ReinforcementsArriveOnTheDiagonal) {
  Chapter = 4;
  Turn = 3;
  Place(1, 1, 5, 5, 20);
  for (int u : {74, 75, 76, 77}) {
    Place(u, 2, 0, 0, 20, kSword, 5, 1);
    // Place fills the record but also puts the unit on the map; clearing the cell and the
    // coordinates leaves it waiting to arrive.
    MapLayers[0][0][1] = 0;
    UnitTable[u].X = UnitTable[u].Y = kOffMap;
  }
  OptAutoCursor = 0;
  OptSound = 1;
  headless::CallAt(headless::Now() + 1000, [] {
    // Before the first enemy acts the view is on unit 75 at (46, 45).
    EXPECT_EQ(ScrollPx, 960);
    EXPECT_EQ(ScrollPy, 1024);
  });
  EndPlayerTurn();
  // Unit, x, y. On this diagonal x + y is 91 for each cell, as in 47 + 44.
  const int cells[4][3] = {{74, 47, 44}, {75, 46, 45}, {76, 45, 46}, {77, 44, 47}};
  for (const auto& c : cells) {
    EXPECT_EQ(UnitTable[c[0]].X, c[1]) << c[0];
    EXPECT_EQ(UnitTable[c[0]].Y, c[2]) << c[0];
    EXPECT_EQ(MapLayers[c[2]][c[1]][1], c[0]);
  }
  int moves = 0;
  for (const std::string& e : headless::Effects()) moves += e == "wav/移動2.wav";  // 70..79 fly in
  EXPECT_GE(moves, 4) << "each arrival has its own move sound";
}

TEST_F(TurnFlow, BlockedArrivalCellKeepsThatUnitOutForGood) {
  Chapter = 4;
  Turn = 3;
  Place(1, 1, 5, 5, 20);
  Place(2, 1, 46, 45, 20);
  for (int u : {74, 75, 76, 77}) {
    UnitTable[u] = UnitTable[1];
    UnitTable[u].Side = 2;
    UnitTable[u].ClassId = 101;
    // Mode 1 guards its place, so the arrival columns can still be checked after the enemy phase.
    UnitTable[u].AiMode = 1;
    UnitTable[u].X = UnitTable[u].Y = kOffMap;
  }
  ScrollPx = ScrollPy = 0;
  OptAutoCursor = 0;
  headless::CallAt(headless::Now() + 1000, [] {
    EXPECT_EQ(ScrollPx, 0) << "the view is not moved when the view unit did not arrive";
  });
  EndPlayerTurn();
  EXPECT_EQ(UnitTable[75].X, kOffMap);
  EXPECT_EQ(MapLayers[45][46][1], 2);
  EXPECT_EQ(UnitTable[74].X, 47);
  EXPECT_EQ(UnitTable[76].X, 45);
  EXPECT_EQ(UnitTable[77].X, 44);
  // Later turns never bring it back.
  UnitTable[2].X = 40;
  MapLayers[45][46][1] = 0;
  MapLayers[40][40][1] = 2;
  EndPlayerTurn();
  EndPlayerTurn();
  EXPECT_EQ(UnitTable[75].X, kOffMap);
}

TEST_F(TurnFlow, PlaceReinforcementRefusesOccupiedAndInvalidCells) {
  Place(2, 1, 10, 10, 20);
  headless::ClearLogs();
  PlaceReinforcement(70, 10, 10);
  EXPECT_EQ(UnitTable[70].X, kOffMap);
  EXPECT_TRUE(headless::Effects().empty());
  PlaceReinforcement(70, 48, 3);
  // Unit 0 would mean an empty cell in the layer.
  PlaceReinforcement(0, 3, 3);
  PlaceReinforcement(102, 3, 3);
  EXPECT_EQ(MapLayers[3][3][1], 0);
  OptSound = 1;
  PlaceReinforcement(70, 3, 3);
  EXPECT_EQ(MapLayers[3][3][1], 70);
  ASSERT_EQ(headless::Effects().size(), 1u);
  EXPECT_EQ(headless::Effects()[0], "wav/移動2.wav") << "units 70..79 fly in";
}

TEST_F(TurnFlow, LeaderDeathStopsTheEnemyPhaseAndTheTurnStays) {
  // A strong enemy next to a weak leader; a second enemy later in the scan must not act.
  Place(1, 1, 10, 10, 1);
  UnitTable[1].Def = 0;
  UnitTable[1].Spd = 0;
  UnitTable[1].Lck = 0;
  Place(40, 2, 11, 10, 20, kSword, 5, 1);
  UnitTable[40].Str = 30;
  UnitTable[40].Skl = 30;
  ItemTable[kSword].Hit = 255;
  // Mode 6 hunts across the map, so an unchanged position shows its turn never came.
  Place(41, 2, 30, 30, 20, kSword, 5, 6);
  Turn = 4;
  headless::SetKeyDown(114, true);  // F3 ends the game-over screen
  EndPlayerTurn();
  EXPECT_EQ(GameOver, 1);
  EXPECT_EQ(UnitTable[41].X, 30) << "no further enemy acts";
  EXPECT_EQ(UnitTable[41].Acted, 0);
  EXPECT_EQ(Turn, 4);
  EXPECT_FALSE(headless::Printed("PLAYER PHASE"));
}
