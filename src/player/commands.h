// The commands of the two menus of the player phase, one row each: the map menu's six entries
// and the unit command menu's commands, each with its caption, when it is offered and what
// choosing it does. The menus draw the rows; the controller runs the row under the hand.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/platform.h"

// Where the map menu's "設 定" and "ヘルプ" go: to the menu bar's commands Mset and Mhelp, which
// the game routes to their handlers as it routes the menu bar's own (the dialogs and the help
// stand above this folder). The game sets it at its start and with every reset.
extern void (*MenuBarCommand)(platform::Menu m);

// The map menu's entries, top to bottom; all six are always there.
enum class MapCommand : uint8_t { Status, WholeMap, Settings, Load, Help, EndTurn };

struct MapCommandRow {
  MapCommand id;
  const char* caption;
  void (*run)();
};
const std::vector<MapCommandRow>& MapCommands();
// The map menu's row of an entry.
uint8_t MapMenuRow(MapCommand c);

// The unit command menu's commands in the order they are offered.
enum class UnitCommand : uint8_t { Talk, Seize, Visit, Depot, Attack, Door, Chest, Wait, Staff, Items, Trade };

// Which of the three masks the scan of the acting unit's cell and neighbours fills offers a
// command (OpenCommandMenu), or whether it is always offered.
enum class Offer : uint8_t { Place, Action, Unit, Always };

struct UnitCommandRow {
  UnitCommand id;
  const char* caption;
  Offer offer;
  uint8_t bit;    // the command's bit in its mask
  void (*run)();  // nullptr: chosen, it only closes the menu
};
// In menu order. A new command is one row here plus its handler.
std::vector<UnitCommandRow>& UnitCommands();

// The commands of the unit menu as last opened, row by row.
extern std::vector<UnitCommand> OfferedCommands;

// What choosing the row under the hand does; a row past the last does nothing.
void RunMapCommand(uint8_t row);
void RunUnitCommand(uint8_t row);
