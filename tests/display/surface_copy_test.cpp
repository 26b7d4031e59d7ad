// Copies between surfaces against a plain pixel-by-pixel copy: every destination pixel checked
// on its own against both surfaces' edges, the raster operation applied per pixel. Random
// rectangles of every kind (unscaled, doubled, halved, any scale), partly or wholly outside
// either surface, between two surfaces and within one, where the copy may overlap itself.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/surface.h"

namespace {

using platform::Rop;
using platform::Surf;

void PixelByPixelCopy(Surf dst, int dx, int dy, int dw, int dh, Surf src, int sx, int sy, int sw,
                      int sh, Rop rop) {
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  const platform::Surface& fs = platform::GetSurface(src);
  const std::vector<uint32_t> source = fs.px;  // read as it was before the copy
  platform::Surface& fd = platform::GetSurface(dst);
  for (int y = 0; y < dh; ++y)
    for (int x = 0; x < dw; ++x) {
      const int tx = dx + x, ty = dy + y;
      const int px = sx + int((long long)x * sw / dw), py = sy + int((long long)y * sh / dh);
      if (tx < 0 || ty < 0 || tx >= fd.w || ty >= fd.h) continue;
      if (px < 0 || py < 0 || px >= fs.w || py >= fs.h) continue;
      const uint32_t s = source[size_t(py) * fs.w + px];
      uint32_t& d = fd.px[size_t(ty) * fd.w + tx];
      d = (rop == Rop::And ? d & s : rop == Rop::Or ? d | s : s) & 0xFFFFFF;
    }
}

void Scribble(std::mt19937& rng) {
  for (Surf s : {Surf::Picture1, Surf::Picture4, Surf::Picture7})
    for (uint32_t& p : platform::GetSurface(s).px) p = rng() & 0xFFFFFF;
}

TEST(SurfaceCopyTest, EveryKindOfCopyEqualsThePixelByPixelCopy) {
  platform::ResetSurfaces();
  std::mt19937 rng(7);
  constexpr Surf kSurfaces[] = {Surf::Picture1, Surf::Picture4, Surf::Picture7};
  for (int run = 0; run < 500; ++run) {
    if (run % 50 == 0) Scribble(rng);
    const Surf src = kSurfaces[rng() % 3];
    const Surf dst = run % 4 == 0 ? src : kSurfaces[rng() % 3];
    const Rop rop = Rop(rng() % 3);
    const int sw = 1 + int(rng() % 200), sh = 1 + int(rng() % 200);
    int dw = sw, dh = sh;  // unscaled
    switch (run % 5) {
      case 1: dw = 2 * sw, dh = 2 * sh; break;
      case 2: dw = std::max(1, sw / 2), dh = std::max(1, sh / 2); break;
      case 3: dw = 1 + int(rng() % 300), dh = 1 + int(rng() % 300); break;
      default: break;
    }
    const int sx = int(rng() % 700) - 150, sy = int(rng() % 600) - 150;
    const int dx = int(rng() % 700) - 150, dy = int(rng() % 600) - 150;
    const std::vector<uint32_t> start = platform::GetSurface(dst).px;
    PixelByPixelCopy(dst, dx, dy, dw, dh, src, sx, sy, sw, sh, rop);
    const std::vector<uint32_t> want = platform::GetSurface(dst).px;
    platform::GetSurface(dst).px = start;
    platform::StretchBlit(dst, dx, dy, dw, dh, src, sx, sy, sw, sh, rop);
    ASSERT_EQ(platform::GetSurface(dst).px, want)
        << "run " << run << ": " << int(src) << " (" << sx << "," << sy << " " << sw << "x" << sh
        << ") to " << int(dst) << " (" << dx << "," << dy << " " << dw << "x" << dh << ") rop "
        << int(rop);
  }
}

// Clearing fills one row and copies it on in doubling pieces: every pixel of surfaces of many
// sizes (one pixel, one row, one column, odd sizes, the window sizes) takes the background.
TEST(SurfaceCopyTest, ClearFillsEveryPixelOfEverySize) {
  platform::ResetSurfaces();
  std::mt19937 rng(11);
  const int sizes[][2] = {{1, 1}, {1, 7}, {9, 1}, {3, 5}, {179, 189}, {239, 219}, {576, 512}};
  for (const auto& size : sizes) {
    platform::ResizeSurface(Surf::Picture5, size[0], size[1]);
    for (uint32_t& p : platform::GetSurface(Surf::Picture5).px) p = rng() & 0xFFFFFF;
    const uint32_t back = rng() & 0xFFFFFF;
    platform::SetBackColor(Surf::Picture5, back);
    platform::SetTextPos(Surf::Picture5, 4, 9);
    platform::Clear(Surf::Picture5);
    const platform::Surface& f = platform::GetSurface(Surf::Picture5);
    ASSERT_EQ(f.px.size(), size_t(size[0]) * size_t(size[1]));
    ASSERT_EQ(f.px, std::vector<uint32_t>(f.px.size(), back)) << size[0] << "x" << size[1];
    EXPECT_EQ(f.textX, 0);
    EXPECT_EQ(f.textY, 0);
  }
}

}  // namespace
