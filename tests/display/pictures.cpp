/*
 * Paints the test pictures straight into the platform surfaces: a terrain coloured by position,
 * and a unit sheet drawn small on Picture4, then doubled onto Form.
 */
#include "display/pictures.h"

namespace testpics {

using platform::Surf;

void PatternTerrain() {
  for (int y = 0; y < 1536; ++y)
    for (int x = 0; x < 1536; ++x) platform::SetPixel(Surf::PictureS, x, y, TerrainColor(x, y));
}

void MakeUnitSheet() {
  platform::BoxFill(Surf::Picture4, 0, 0, 111, 143, 0);
  for (int row = 0; row < 9; ++row)
    for (int col = 0; col < 6; ++col) {
      const int x = 16 * col, y = 16 * row;
      if (col == 2 || col == 5) {
        // BoxFill includes both corners, so + 15 fills a 16-pixel cell. White goes first, or it
        // would cover the black square.
        platform::BoxFill(Surf::Picture4, x, y, x + 15, y + 15, 0xFFFFFF);
        platform::BoxFill(Surf::Picture4, x + 4, y + 4, x + 11, y + 11, 0);
      } else {
        platform::BoxFill(Surf::Picture4, x + 4, y + 4, x + 11, y + 11, SpriteColor(col, row));
      }
    }
  platform::BoxFill(Surf::Picture4, 96, 0, 111, 15, kBlue);
  platform::BoxFill(Surf::Picture4, 96, 16, 111, 31, kRed);
  platform::StretchBlit(Surf::Form, 0, 0, 224, 288, Surf::Picture4, 0, 0, 112, 144);
}

}  // namespace testpics
