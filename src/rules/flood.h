// The movement flood: for every cell a mover can reach, the points left on arrival by the
// cheapest path and one step back toward the start. It reads the terrain of the grid it is
// given and the units of the unit layer, writes nothing else and draws nothing.
#pragma once
#include <cstdint>

#include "core/state.h"

using MoveGrid = MapCell[kMapSize][kMapSize];  // indexed [x][y], as MapGrid

// Who floods from where: the start cell, the movement points, the class (its side and whether
// it flies) and the cost cap, the dearest cell it may enter at all.
struct Mover {
  uint8_t x, y;
  uint8_t allowance;
  uint8_t classId;
  uint8_t cap;
};

// A unit's flood with the given allowance. An enemy never enters a cell that costs more than
// its own Move; a player unit's cap is 100, so that only fliers cross sea and castle cells.
Mover MoverOf(const UnitRecord& u, uint8_t allowance);
// The allowance of an enemy's flood by its behaviour class: how far it looks for a target.
uint8_t SearchRadiusFor(const UnitRecord& u);

// Rewrites StepDx, StepDy and MoveLeft of the whole grid from its Terrain and MoveCost: a cell
// is reached when one of its steps is nonzero; the start keeps the whole allowance. Units of
// the mover's side are walked through, every other unit blocks (a unit byte naming no unit
// blocks too).
void ComputeMoveRange(MoveGrid& grid, const Mover& m);
// The same flood again on a grid that the same mover's flood from the same cell with the same
// allowance filled last (the units may have moved since): only the cells within the allowance
// of the start, all either flood can reach, are rewritten; the grid is as ComputeMoveRange
// leaves it.
void ComputeMoveRangeAgain(MoveGrid& grid, const Mover& m);

using GoalCells = bool[kMapSize][kMapSize];  // indexed [x][y]
// The same flood for a mover that only wants the goals it reaches with the most points left:
// the search heads for the goals and stops once the nearest are settled. Every cell it reached
// reads as after ComputeMoveRange, every other cell as unreached; the nearest goals and every
// cell of their cheapest paths are among those reached, so which goals are nearest, their
// points left and their paths are the same. With no goal in reach it reaches all the flood does.
void ComputeMoveRangeToNearest(MoveGrid& grid, const Mover& m, const GoalCells& goals);
