// The whole map shrunk into the map view, every unit a small coloured square, and a legend
// beside the view. The player-phase controller restores the normal screen on the next button.
#include "display/wholemap.h"

#include "core/clock.h"
#include "core/state.h"
#include "core/text.h"
#include "display/colour_marks.h"
#include "display/layout.h"
#include "display/threat_marks.h"
#include "platform/surface.h"

using platform::Surf;

namespace {

constexpr int kLeft = 48, kTop = 16;  // the shrunk map's place in the view, 10 pixels a cell
constexpr int kSwatchX = 96, kBlueY = 0, kRedY = 16;  // swatches of the unit sheet
// The legend stands right of the view, above the "情　報" label: swatches from x = 580, texts
// from x = 600 and y = 18 (their glyphs reach above the swatches' top at y = 20).
constexpr int kLegendLeft = 580, kLegendTop = 0, kLegendRight = 790, kLegendBottom = 127;

// A unit's square, size x size pixels of its side's swatch; with the colour-vision marks a
// dark and a light line go round it, inside the square.
void Square(Surf s, int x, int y, int size, int swatchY) {
  platform::Blit(s, x, y, size, size, Surf::Picture4, kSwatchX, swatchY);
  if (!ColourVisionMarks()) return;
  platform::BoxOutline(s, x, y, x + size - 1, y + size - 1, kCueDark);
  platform::BoxOutline(s, x + 1, y + 1, x + size - 2, y + size - 2, kCueLight);
}

void Legend(int swatchY, int swatchTop, int textTop, const char* text) {
  Square(Surf::Form, 580, swatchTop, 11, swatchY);
  platform::PrintAt(Surf::Form, 600, textTop, text);
}

}  // namespace

void EraseWholeMapLegend() {
  platform::BoxFill(Surf::Form, kLegendLeft, kLegendTop, kLegendRight, kLegendBottom,
                    platform::WindowBackgroundColor());
  platform::Refresh(Surf::Form);
}

void ParkPointer() {
  if (OptMouse != 1) return;
  int left = 0, top = 0;
  platform::WindowPosition(left, top);
  platform::SetPointerPosition(left + 610, top + 280);
  WaitMs(50);
}

void Mzen_Click() {
  ParkPointer();
  SetMapControls(2, 0);
  platform::Clear(Surf::Picture1);
  platform::StretchBlit(Surf::Picture1, kLeft, kTop, 480, 480, Surf::PictureS, 0, 0, 1536, 1536);
  DrawThreatMarks(Surf::Picture1, kLeft, kTop, 480, 480, 10, 0, 0);
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x) {
      // Squares go where the unit's record says; a unit the record puts off the map has none.
      int u = UnitAt(x, y);
      if (u == 0 || !UnitOnMap(u)) continue;
      const UnitRecord& unit = UnitTable[u];
      Square(Surf::Picture1, 10 * unit.X + kLeft, 10 * unit.Y + kTop, 10, unit.Side == 1 ? kBlueY : kRedY);
    }
  platform::Refresh(Surf::Picture1);

  platform::SetFont(Surf::Form, platform::Face::Gothic, 12);
  Legend(kBlueY, 20, 18, Tr("味方ユニット"));
  Legend(kRedY, 50, 48, Tr("敵ユニット"));
  platform::PrintAt(Surf::Form, 600, 80, Tr("何か押すと戻ります"));
  platform::Refresh(Surf::Form);
}
