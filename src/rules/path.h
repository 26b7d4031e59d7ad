// Paths along the steps of a flood, and where a walk along one ends.
#pragma once
#include <cstdint>

#include "rules/flood.h"

constexpr int kPathCells = 101;  // PathX/PathY hold cells 0..100
using PathCells = int16_t[kPathCells];

// The cells from (x, y) back along the steps of `grid` to the flood's start (sx, sy), (x, y)
// first: returns the number of steps, 0 when (x, y) is the start, or -1 when the steps do not
// lead there within the table's cells (a cell the flood did not reach, or flooded for
// somebody else).
int FollowPathBack(const MoveGrid& grid, int x, int y, int sx, int sy, PathCells& px,
                   PathCells& py);

// Where an enemy's walk along path cells n (its own cell) .. 0 (its goal) ends, the index of
// the cell it stops on. `radius` is the allowance of the flood the path came from, so the
// points spent to reach a cell are radius minus its MoveLeft. It stops where its Move runs
// out, and never on an occupied cell: it walks through one only when a free cell within its
// Move follows on the path.
int EnemyWalkEnd(const MoveGrid& grid, const PathCells& px, const PathCells& py, int n,
                 int radius, int move);

// The acting unit's cell: where the last walk ended (PathX/PathY at PathStep). From the end of
// a walk until its action ends the unit is on neither cell of the unit layer.
void ActingCell(int& x, int& y);
