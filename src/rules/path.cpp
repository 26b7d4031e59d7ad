// Following a flood's steps back, and the enemy's rule of where a walk stops.
#include "rules/path.h"

#include <algorithm>

int FollowPathBack(const MoveGrid& grid, int x, int y, int sx, int sy, PathCells& px,
                   PathCells& py) {
  if (!OnMap(x, y)) return -1;
  px[0] = int16_t(x);
  py[0] = int16_t(y);
  int n = 0;
  while (x != sx || y != sy) {
    const MapCell& c = grid[x][y];
    if ((c.StepDx == 0 && c.StepDy == 0) || n + 1 >= kPathCells) return -1;
    x += c.StepDx;
    y += c.StepDy;
    if (!OnMap(x, y)) return -1;
    ++n;
    px[n] = int16_t(x);
    py[n] = int16_t(y);
  }
  return n;
}

int EnemyWalkEnd(const MoveGrid& grid, const PathCells& px, const PathCells& py, int n,
                 int radius, int move) {
  auto used = [&](int j) { return radius - grid[px[j]][py[j]].MoveLeft; };
  auto occupied = [&](int j) { return MapLayers[py[j]][px[j]][1] != 0; };
  // Whether the walk may go on through the occupied cell g: a free cell within its Move follows.
  auto mayPass = [&](int g) {
    for (int j = g - 1; j >= 0; --j) {
      if (used(j) > move) return false;
      if (!occupied(j)) return true;
    }
    return false;
  };
  for (int g = n - 1; g >= 0; --g)
    if (move < used(g) || (occupied(g) && !mayPass(g))) return g + 1;
  return 0;
}

void ActingCell(int& x, int& y) {
  const int step = std::clamp<int>(PathStep, 0, kPathCells - 1);
  x = PathX[step];
  y = PathY[step];
}
