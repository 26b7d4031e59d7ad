// The threat view's marks: darkened ground with red diagonal hatching on each threatened cell.
// The hatching tells the cells apart without colour; units and range marks are drawn on top.
#include "display/threat_marks.h"

#include <algorithm>
#include <cstring>

#include "display/colour_marks.h"
#include "platform/surface.h"

bool ThreatMarks[kMapSize][kMapSize];
bool ThreatFocus[kMapSize][kMapSize];

namespace {

// The state the marks were worked out from. Every byte of the units and the map counts, so
// no action that changes them can leave old marks on the screen.
struct Inputs {
  uint8_t layers[kMapSize][kMapSize][2];
  UnitRecord units[kUnitCount + 1];
  ItemRecord items[kItemCount + 1];
};
Inputs Stamp;
bool Stamped;
bool Focused;

void TakeInputs(Inputs& in) {
  std::memcpy(in.layers, MapLayers, sizeof MapLayers);
  std::memcpy(in.units, UnitTable, sizeof UnitTable);
  std::memcpy(in.items, ItemTable, sizeof ItemTable);
}

bool SameInputs(const Inputs& in) {
  return std::memcmp(in.layers, MapLayers, sizeof MapLayers) == 0 &&
         std::memcmp(in.units, UnitTable, sizeof UnitTable) == 0 &&
         std::memcmp(in.items, ItemTable, sizeof ItemTable) == 0;
}

// The ground is darkened (its colours kept, so the terrain stays what it is) and crossed by
// two-tone diagonals, a light and a dark line side by side, which show on any terrain; red,
// or the colour-vision marks' own two lines.
constexpr int kDarken = 208;                              // of 256 kept
constexpr uint32_t kHatchLight = platform::Rgb(255, 96, 96);
constexpr uint32_t kHatchDark = platform::Rgb(96, 0, 0);
constexpr int kHatchPeriod = 12;

uint32_t Darken(uint32_t px) {
  auto channel = [&](int shift) { return ((px >> shift & 255) * kDarken >> 8) << shift; };
  return channel(16) | channel(8) | channel(0);
}

}  // namespace

void ResetThreatMarks() {
  std::memset(ThreatMarks, 0, sizeof ThreatMarks);
  Stamped = false;
  ClearThreatFocus();
}

void FocusThreatMarks(const bool (&cells)[kMapSize][kMapSize]) {
  std::memcpy(ThreatFocus, cells, sizeof ThreatFocus);
  Focused = true;
}

void ClearThreatFocus() {
  std::memset(ThreatFocus, 0, sizeof ThreatFocus);
  Focused = false;
}

bool ThreatFocused() { return Focused; }

void StampThreatMarks() {
  TakeInputs(Stamp);
  Stamped = true;
}

bool ThreatMarksCurrent() { return Stamped && SameInputs(Stamp); }

bool ThreatMarksShown() {
  return platform::Settings().threatView && EnemyPhase == 0 && ThreatMarksCurrent();
}

void DrawThreatMarks(platform::Surf s, int left, int top, int w, int h, int cell, int ox, int oy,
                     bool focused) {
  if (!ThreatMarksShown()) return;
  const bool (&cells)[kMapSize][kMapSize] = focused && Focused ? ThreatFocus : ThreatMarks;
  platform::Surface& f = platform::GetSurface(s);
  const bool cues = ColourVisionMarks();
  const uint32_t light = cues ? kCueLight : kHatchLight, dark = cues ? kCueDark : kHatchDark;
  for (int x = 0; x < kMapSize; ++x)
    for (int y = 0; y < kMapSize; ++y) {
      if (!cells[x][y]) continue;
      // The cell's pixels inside the view, in the view's own coordinates.
      const int cx = cell * x - ox, cy = cell * y - oy;
      for (int py = std::max(cy, 0); py < std::min(cy + cell, h); ++py)
        for (int px = std::max(cx, 0); px < std::min(cx + cell, w); ++px) {
          const int sx = left + px, sy = top + py;
          if (sx < 0 || sy < 0 || sx >= f.w || sy >= f.h) continue;
          uint32_t& p = f.px[size_t(sy) * size_t(f.w) + size_t(sx)];
          // Diagonals of the whole map, so the hatching runs on unbroken across a zone.
          const int d = (px + ox + py + oy) % kHatchPeriod;
          p = d == 0 ? light : d == 1 ? dark : Darken(p);
        }
    }
}
