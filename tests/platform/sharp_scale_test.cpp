// Sharp scaling of presented pixels: whole factors repeat pixels exactly, other factors blend
// only the game pixels an output pixel covers, a partial update gives the same pixels as a
// whole one, and every pixel written is opaque.
#include "platform/sharp_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using platform::PixelRect;
using platform::SharpScaler;

struct Size {
  int w, h;
};

std::vector<uint32_t> Noise(int w, int h, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<uint32_t> px(size_t(w) * size_t(h));
  for (uint32_t& p : px) p = rng() & 0xFFFFFFu;
  return px;
}

std::vector<uint32_t> ScaleAll(const SharpScaler& s, const std::vector<uint32_t>& src, int srcW) {
  std::vector<uint32_t> out(size_t(s.OutWidth()) * size_t(s.OutHeight()), 0xDEADBEEFu);
  s.Scale(src.data(), srcW, out.data(), s.OutWidth(), {0, 0, s.OutWidth(), s.OutHeight()});
  return out;
}

int Channel(uint32_t p, int i) { return int((p >> (8 * i)) & 255u); }

TEST(SharpScale, WholeFactorsRepeatEachPixel) {
  for (int k : {1, 2, 3}) {
    const int w = 37, h = 23;
    const auto src = Noise(w, h, unsigned(k));
    const SharpScaler s(w, h, k, 1);
    EXPECT_TRUE(s.Whole());
    const auto out = ScaleAll(s, src, w);
    for (int y = 0; y < h * k; ++y)
      for (int x = 0; x < w * k; ++x)
        ASSERT_EQ(out[size_t(y) * size_t(w * k) + size_t(x)], src[size_t(y / k) * size_t(w) + size_t(x / k)] | 0xFF000000u)
            << "factor " << k << " at " << x << "," << y;
  }
}

TEST(SharpScale, OtherFactorsBlendOnlyTheCoveredPixels) {
  // 1.5x, a full screen's height of 1080 pixels, and an odd factor just above 1.
  for (Size f : {Size{3, 2}, Size{1080, 565}, Size{550, 543}}) {
    const int w = 791, h = 543;
    const auto src = Noise(w, h, 7);
    const SharpScaler s(w, h, f.w, f.h);
    const Size out{s.OutWidth(), s.OutHeight()};
    EXPECT_EQ(out.w, (w * f.w + f.h - 1) / f.h);
    EXPECT_FALSE(s.Whole());
    const auto got = ScaleAll(s, src, w);
    int blended = 0;
    for (int y = 0; y < out.h; ++y) {
      const int y0 = int(int64_t(y) * f.h / f.w);
      const int y1 = std::min(h - 1, int((int64_t(y + 1) * f.h + f.w - 1) / f.w) - 1);
      for (int x = 0; x < out.w; ++x) {
        const int x0 = int(int64_t(x) * f.h / f.w);
        const int x1 = std::min(w - 1, int((int64_t(x + 1) * f.h + f.w - 1) / f.w) - 1);
        const uint32_t p = got[size_t(y) * size_t(out.w) + size_t(x)];
        if (x0 == x1 && y0 == y1) {
          ASSERT_EQ(p & 0xFFFFFFu, src[size_t(y0) * size_t(w) + size_t(x0)]) << "inside one pixel";
          continue;
        }
        ++blended;
        for (int c = 0; c < 3; ++c) {
          int lo = 255, hi = 0;
          for (int sy = y0; sy <= y1; ++sy)
            for (int sx = x0; sx <= x1; ++sx) {
              lo = std::min(lo, Channel(src[size_t(sy) * size_t(w) + size_t(sx)], c));
              hi = std::max(hi, Channel(src[size_t(sy) * size_t(w) + size_t(sx)], c));
            }
          ASSERT_GE(Channel(p, c), lo) << out.w << " wide, at " << x << "," << y;
          ASSERT_LE(Channel(p, c), hi) << out.w << " wide, at " << x << "," << y;
        }
      }
    }
    EXPECT_GT(blended, 0);
  }
}

TEST(SharpScale, AnEdgeAtHalfAPixelIsAnEvenBlend) {
  // Black | white at 1.5x: the middle output pixel covers half of each.
  const std::vector<uint32_t> src = {0x000000u, 0xFFFFFFu};
  const SharpScaler s(2, 1, 3, 2);
  const auto out = ScaleAll(s, src, 2);
  EXPECT_EQ(out[0] & 0xFFFFFFu, 0x000000u);
  EXPECT_EQ(out[1] & 0xFFFFFFu, 0x808080u);
  EXPECT_EQ(out[2] & 0xFFFFFFu, 0xFFFFFFu);
}

TEST(SharpScale, APartialUpdateGivesTheSamePixelsAsAWholeOne) {
  const int w = 120, h = 90;
  for (Size f : {Size{1, 1}, Size{3, 2}, Size{2, 1}, Size{1038, 543}}) {
    const SharpScaler s(w, h, f.w, f.h);
    const Size out{s.OutWidth(), s.OutHeight()};
    auto src = Noise(w, h, 1);
    auto shown = ScaleAll(s, src, w);
    // A part of the source changes; only the output pixels that show it are scaled again.
    const PixelRect changed{33, 17, 29, 41};
    const auto fresh = Noise(w, h, 2);
    for (int y = changed.y; y < changed.y + changed.h; ++y)
      for (int x = changed.x; x < changed.x + changed.w; ++x)
        src[size_t(y) * size_t(w) + size_t(x)] = fresh[size_t(y) * size_t(w) + size_t(x)];
    s.Scale(src.data(), w, shown.data(), out.w, s.OutputRect(changed));
    EXPECT_EQ(shown, ScaleAll(s, src, w)) << out.w << " x " << out.h;
  }
}

// The scaler's pixels by their definition, one output pixel at a time: on each axis an output
// pixel covers the span [i * den, (i + 1) * den) in units of 1 / num of a source pixel; where it
// crosses into the next source pixel it takes the first one's share of it in 1/256 (rounded),
// a share that rounds to nothing gives the next pixel whole. The source's top byte is not read:
// every output pixel's is 0xFF (a window buffer with alpha would otherwise show what lies
// behind the window).
struct RefTap {
  int first;
  uint32_t share;
};

std::vector<RefTap> RefAxis(int from, int num, int den) {
  std::vector<RefTap> taps;
  for (int64_t i = 0; i * den < int64_t(from) * num; ++i) {
    const int64_t start = i * den, edge = (start / num + 1) * num;
    const int first = int(start / num);
    if (start + den <= edge || first + 1 >= from) {
      taps.push_back({first, 256});
      continue;
    }
    const auto share = uint32_t(((edge - start) * 256 + den / 2) / den);
    taps.push_back(share == 0 ? RefTap{first + 1, 256} : RefTap{first, std::min(share, 256u)});
  }
  return taps;
}

uint32_t RefMix(uint32_t a, uint32_t b, uint32_t share) {
  uint32_t p = 0xFF000000u;
  for (int c = 0; c < 3; ++c)
    p |= uint32_t((Channel(a, c) * int(share) + Channel(b, c) * int(256 - share) + 128) >> 8) << (8 * c);
  return p;
}

uint32_t RefPixel(const std::vector<uint32_t>& src, int srcW, RefTap tx, RefTap ty) {
  auto at = [&](int x, int y) { return src[size_t(y) * size_t(srcW) + size_t(x)] | 0xFF000000u; };
  auto across = [&](int y) { return tx.share == 256 ? at(tx.first, y) : RefMix(at(tx.first, y), at(tx.first + 1, y), tx.share); };
  return ty.share == 256 ? across(ty.first) : RefMix(across(ty.first), across(ty.first + 1), ty.share);
}

TEST(SharpScale, EveryFactorGivesThePixelsOfItsDefinition) {
  // Whole factors, 1.5x, the full screens of common screens below a menu bar, and odd ones.
  const Size factors[] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {200, 100}, {3, 2}, {150, 100}, {5, 2},
                          {1048, 543}, {1408, 543}, {1568, 543}, {2128, 543}, {550, 543}, {7, 3}};
  std::mt19937 rng(11);
  for (Size f : factors)
    for (int round = 0; round < 6; ++round) {
      // Sizes from one pixel up; sources with random top bytes.
      const int w = round == 0 ? 1 : int(rng() % 97) + 1, h = round == 1 ? 1 : int(rng() % 61) + 1;
      std::vector<uint32_t> src(size_t(w) * size_t(h));
      for (uint32_t& p : src) p = uint32_t(rng());
      const SharpScaler s(w, h, f.w, f.h);
      const auto tx = RefAxis(w, f.w, f.h), ty = RefAxis(h, f.w, f.h);
      ASSERT_EQ(s.OutWidth(), int(tx.size()));
      ASSERT_EQ(s.OutHeight(), int(ty.size()));
      // The whole picture, then a random part of it over a picture of other pixels, at a stride
      // wider than the picture.
      const int stride = s.OutWidth() + 5;
      std::vector<uint32_t> out(size_t(stride) * size_t(s.OutHeight()), 0x12345678u);
      s.Scale(src.data(), w, out.data(), stride, {0, 0, s.OutWidth(), s.OutHeight()});
      for (int y = 0; y < s.OutHeight(); ++y)
        for (int x = 0; x < s.OutWidth(); ++x)
          ASSERT_EQ(out[size_t(y) * size_t(stride) + size_t(x)], RefPixel(src, w, tx[size_t(x)], ty[size_t(y)]))
              << f.w << "/" << f.h << " from " << w << " x " << h << " at " << x << "," << y;
      const std::vector<uint32_t> whole = out;
      std::fill(out.begin(), out.end(), 0x12345678u);
      const int px = int(rng() % unsigned(s.OutWidth())), py = int(rng() % unsigned(s.OutHeight()));
      const PixelRect part{px - 3, py - 2, int(rng() % 40) + 1, int(rng() % 40) + 1};
      s.Scale(src.data(), w, out.data(), stride, part);
      for (int y = 0; y < s.OutHeight(); ++y)
        for (int x = 0; x < s.OutWidth() + 5; ++x) {
          const bool inside = x >= part.x && x < part.x + part.w && y >= part.y && y < part.y + part.h &&
                              x < s.OutWidth();
          const size_t i = size_t(y) * size_t(stride) + size_t(x);
          ASSERT_EQ(out[i], inside ? whole[i] : 0x12345678u)
              << f.w << "/" << f.h << " part at " << x << "," << y << (inside ? " inside" : " outside");
        }
    }
}

TEST(SharpScale, TheMouseFindsThePixelUnderIt) {
  const SharpScaler two(791, 543, 2, 1);
  EXPECT_EQ(two.OutWidth(), 1582);
  EXPECT_EQ(two.OutHeight(), 1086);
  for (int x : {0, 1, 2, 3, 1580, 1581}) EXPECT_EQ(two.SourceX(x), x / 2);
  EXPECT_EQ(two.SourceY(1085), 542);
  const SharpScaler half(2, 2, 3, 2);  // 1.5x: the middle output pixel counts for the second
  EXPECT_EQ(half.SourceX(0), 0);
  EXPECT_EQ(half.SourceX(1), 1);
  EXPECT_EQ(half.SourceX(2), 1);
  EXPECT_EQ(half.SourceX(-5), 0) << "clamped to the picture";
}

}  // namespace
