// The target cursor shared by the trade, attack and staff commands: it jumps between the units
// of one side around the acting unit, in the order of the neighbour positions.
#include <algorithm>

#include "combat/forecast.h"
#include "core/state.h"
#include "player/attack.h"
#include "player/buttons.h"
#include "player/menus.h"
#include "rules/path.h"

namespace {

// Reach 1: the four cells beside the unit; 2: the eight at distance 2; otherwise all twelve.
void ReachPositions(uint8_t reach, int& lo, int& hi) {
  lo = reach == 2 ? 4 : 0;
  hi = reach == 1 ? 3 : 11;
}

void CursorOnCell(int x, int y) {
  CursorPx = int16_t(x * 32 - ScrollPx);
  CursorPy = int16_t(y * 32 - ScrollPy);
}

void CursorOnPosition(int i) {
  int x, y;
  ActingCell(x, y);
  CursorOnCell(x + DirDx[i], y + DirDy[i]);
}

}  // namespace

void CursorOnActingUnit() {
  int x, y;
  ActingCell(x, y);
  CursorOnCell(x, y);
}

void SelectFirstTarget(uint8_t reach, uint8_t side, UiState state) {
  int lo, hi;
  ReachPositions(reach, lo, hi);
  for (int i = lo; i <= hi; ++i)
    if (NeighbourOfSide(i, side)) {
      CursorOnPosition(i);
      UiFlags[state] = -1;
      TargetDir = uint8_t(i);
      return;
    }
}

void CycleTarget(int16_t key, uint8_t reach, uint8_t side, UiState state) {
  bool back = Is(key, kLeft) || Is(key, kUp);
  bool forward = Is(key, kRight) || Is(key, kDown);
  if (!back && !forward && !Is(key, kCancel)) return;
  CursorOnActingUnit();
  if (!back && !forward) return;

  int lo, hi;
  ReachPositions(reach, lo, hi);
  int t = TargetDir;
  int found = -1;
  if (back) {
    for (int i = std::min(t - 1, hi); i >= lo && found < 0; --i)
      if (NeighbourOfSide(i, side)) found = i;
    for (int i = hi; i >= std::max(t, lo) && found < 0; --i)
      if (NeighbourOfSide(i, side)) found = i;
  } else {
    for (int i = std::max(t + 1, lo); i <= hi && found < 0; ++i)
      if (NeighbourOfSide(i, side)) found = i;
    for (int i = lo; i <= std::min(t, hi) && found < 0; ++i)
      if (NeighbourOfSide(i, side)) found = i;
  }
  if (found < 0) return;
  TargetDir = uint8_t(found);
  CursorOnPosition(found);
  UiFlags[state] = -1;
}
