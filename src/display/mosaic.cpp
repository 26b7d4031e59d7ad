// The mosaic-and-iris transition around loading and showing the map, which also rebuilds the
// doubled unit sheet that the renderer copies sprites from.
#include <cmath>

#include "core/clock.h"
#include "core/state.h"
#include "display/layout.h"
#include "platform/surface.h"

using platform::Surf;

namespace {

constexpr int kViewW = 576, kViewH = 512;

// The mosaic uses the top-left of the Form surface as scratch, where the doubled unit sheet
// lives, so it is rebuilt after every transition.
void RebuildUnitSheet() {
  platform::StretchBlit(Surf::Form, 0, 0, 224, 288, Surf::Picture4, 0, 0, 112, 144);
  DrawnScrollPx = ScrollPx;
  DrawnScrollPy = ScrollPy;
}

}  // namespace

void MosaicTransition(uint8_t mode) {
  if (OptMosaic != 1) {
    if (mode == 0) RebuildUnitSheet();
    return;
  }
  const bool opening = mode < 3;
  int u = mode == 4 ? 280 : 0;  // iris offset
  double a = 0.786;
  if (!opening) {
    // Nothing to fade out of a view that is already dark.
    if (platform::GetPixel(Surf::Picture1, 10, 10) == 0 &&
        platform::GetPixel(Surf::Picture1, 50, 50) == 0)
      return;
    a = 1.561;
  }
  for (;;) {
    const int32_t deadline = platform::NowMs() + 50;
    platform::ProcessEvents();
    // The block size follows the tangent of a sweeping angle, finer steps near the top.
    double s;
    if (opening) {
      a += a >= 1.3 ? 0.05 : 0.2;
      s = std::nearbyint(std::tan(a));
      if (a > 1.561) s = 100;
    } else {
      a -= a >= 1.3 ? 0.05 : 0.2;
      s = std::nearbyint(std::tan(a));
      if (a < 0.85) s = 1;
    }
    const int w = int(std::nearbyint(s / 100 * kViewW));
    const int h = int(std::nearbyint(s / 100 * kViewH));
    platform::StretchBlit(Surf::Form, 0, 0, w, h, Surf::PictureS, ScrollPx, ScrollPy, kViewW, kViewH);
    platform::StretchBlit(Surf::Picture1, 0, 0, kViewW, kViewH, Surf::Form, 0, 0, w, h);
    if (mode == 2 || mode == 4) {
      platform::SetPenWidth(Surf::Picture1, 300);
      platform::BoxOutline(Surf::Picture1, 144 - u, 128 - u, 432 + u, 384 + u, 0);
      u += mode == 2 ? 50 : -35;
      platform::SetPenWidth(Surf::Picture1, 1);
    }
    const int32_t left = deadline - platform::NowMs();
    if (left > 0) WaitMs(left);
    platform::Refresh(Surf::Picture1);
    if (s < 2 || s > 99) break;
  }
  RebuildUnitSheet();
}
