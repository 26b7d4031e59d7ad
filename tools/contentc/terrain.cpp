// The movement cost of every terrain tile, as the game's map grid takes it.
#include "contentc.h"

namespace contentc {

uint8_t MoveCostOf(uint8_t t) {
  switch (t) {
    case 0: case 8: case 9: case 18: return 200;  // sea and castle: fliers only
    case 1: return 7;
    case 2: case 3: case 4: case 12: case 13: case 14: case 22: case 23: case 24: return 6;
    case 5: case 6: case 7: case 15: case 16: case 17: case 25: case 26: case 27: return 2;
    case 21: case 32: case 33: return 3;
    default: return IsClosedTerrain(t) ? 255 : 1;
  }
}

bool IsClosedTerrain(uint8_t t) {
  switch (t) {
    case 34: case 35: case 36: case 38: case 39: case 44: case 45: case 46:
    case 47: case 48: case 54: case 55: case 56:
      return true;
    default:
      return false;
  }
}

}  // namespace contentc
