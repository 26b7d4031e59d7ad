// A fresh game for every test: all state reset, the headless platform reset, and the build
// output (data files, music, effects) loaded into the platform's in-memory files.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "core/state.h"
#include "platform/headless/headless.h"
#include "platform/surface.h"

// Resets everything; with loadContent the compiled content of the build is available as files.
void ResetAll(bool loadContent = true);

// The key bindings of a new game: the arrows, X confirm, Z cancel, A accelerate, S next unit.
constexpr uint8_t kNewGameKeys[8] = {37, 38, 39, 40, 88, 90, 65, 83};
void UseNewGameKeys();  // KeyBindings <- kNewGameKeys

// How many times a text was printed, on any surface.
int CountPrinted(const std::string& text);

// A hand-made map is shipped: with Chapter 1..5 the map in play becomes that chapter's map
// file, the map a save of it is checked against. PlainMap and SetTile do it themselves.
void ShipMap();

// Plain ground (tile 20, cost 1) with no unit on every cell, in the map layers and the grid.
void PlainMap();

// A unit of level 1 with 20 HP standing on the map at (x, y), with C in every weapon type.
UnitRecord& PlaceUnit(int u, int x, int y, uint8_t side = 1, uint8_t classId = 1,
                      uint8_t move = 5);
// A tile on cell (x, y) of the map, and the grid built again.
void SetTile(int x, int y, uint8_t tile);

// A chapter of the shipped content as it starts, with the NORMAL roster: the item table read,
// every unit off the map and then placed by the map file, the grid built. False when the item
// table is missing.
bool LoadChapterContent(int chapter);

// A game that can be saved: the shipped content, the chapter as it starts on NORMAL (turn 1,
// every chapter before it cleared in one turn), the new-game keys.
void StartSavableGame(int chapter);

// Every reinforcement that ever arrives in the chapter, put on the map now (an occupied arrival
// cell keeps its unit away, as in play).
void PlaceEveryReinforcement(int chapter);

// The main window as the game sets it up (pictures, controls) with a chapter of the shipped
// content loaded over the NORMAL roster as it stands (units the map does not name keep their
// roster places), the new-game keys and its map image built. False when the item table is missing.
bool OpenChapterWindow(int chapter);

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
};
