/*
 * Looks up the unit on each of the twelve cells around a position, using the DirDx/DirDy offsets,
 * so FillDirectionOffsets must have run before a scan.
 */
#include "core/neighbours.h"

#include "core/state.h"

uint8_t NeighbourUnits[12];
uint8_t NeighbourHp[12];
uint8_t DamagedNeighbour;

void ScanNeighbours(int16_t x, int16_t y) {
  for (uint8_t& hp : NeighbourHp) hp = 255;
  for (int i = 0; i < 12; ++i) {
    int nx = x + DirDx[i], ny = y + DirDy[i];
    int m = UnitAt(nx, ny);
    if (m == 0) {
      NeighbourUnits[i] = kPlaceholderUnit;
      continue;
    }
    NeighbourUnits[i] = uint8_t(m);
    const UnitRecord& r = UnitTable[m];
    // Assigned, not added up: wounded units at left (i 0) and right (i 2) leave 4, not 5.
    if (i < 4 && r.Hp != r.MaxHp) DamagedNeighbour = uint8_t(1 << i);
    if (r.Side == 1) NeighbourHp[i] = r.Hp;
  }
}

void ResetNeighbours() {
  for (uint8_t& n : NeighbourUnits) n = kPlaceholderUnit;
  for (uint8_t& hp : NeighbourHp) hp = 255;
  DamagedNeighbour = 0;
}
