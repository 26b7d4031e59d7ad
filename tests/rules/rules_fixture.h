// Plain ground with nobody on it, and units and tiles put down one at a time, for the rules'
// tests.
#pragma once
#include "core/state.h"
#include "display/renderer.h"
#include "rules/flood.h"
#include "support/game_fixture.h"

class RulesTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    PlainMap();
  }

  // The flood of MapGrid by a mover with the given cap (a player unit's 100 unless told).
  static void Flood(uint8_t x, uint8_t y, uint8_t allowance, uint8_t classId, uint8_t cap = 100) {
    ComputeMoveRange(MapGrid, {x, y, allowance, classId, cap});
  }

  static bool Reached(int x, int y) { return MapGrid[x][y].StepDx != 0 || MapGrid[x][y].StepDy != 0; }
};
