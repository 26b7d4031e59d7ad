// Sharp scaling of presented pixels: see sharp_scale.h.
#include "platform/sharp_scale.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace platform {
namespace {

// a and b weighted share : 256 - share, per colour channel, rounded.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t share) {
  const uint32_t rest = 256 - share;
  const uint32_t rb = ((a & 0xFF00FFu) * share + (b & 0xFF00FFu) * rest + 0x800080u) >> 8;
  const uint32_t g = ((a & 0x00FF00u) * share + (b & 0x00FF00u) * rest + 0x008000u) >> 8;
  return 0xFF000000u | (rb & 0xFF00FFu) | (g & 0x00FF00u);
}

}  // namespace

std::vector<SharpScaler::Tap> SharpScaler::Axis(int from, int num, int den) {
  // Output pixel i covers the source span [i * den, (i + 1) * den) in units of 1 / num of a
  // source pixel; with num >= den it is never wider than one source pixel, so it touches two
  // at most.
  const int to = int((int64_t(from) * num + den - 1) / den);
  std::vector<Tap> taps(size_t(std::max(to, 0)));
  for (int i = 0; i < to; ++i) {
    const int64_t start = int64_t(i) * den, end = start + den;
    const int first = int(start / num);
    const int64_t edge = int64_t(first + 1) * num;
    uint32_t share = 256;
    if (end > edge && first + 1 < from) share = uint32_t(((edge - start) * 256 + den / 2) / den);
    if (share == 0) taps[size_t(i)] = {first + 1, 256};
    else taps[size_t(i)] = {first, std::min<uint32_t>(share, 256)};
  }
  return taps;
}

SharpScaler::SharpScaler(int srcW, int srcH, int num, int den)
    : srcW_(srcW), srcH_(srcH), num_(std::max(num, 1)), den_(std::clamp(den, 1, std::max(num, 1))) {
  x_ = Axis(srcW, num_, den_);
  y_ = Axis(srcH, num_, den_);
  for (const auto* axis : {&x_, &y_})
    for (const Tap& t : *axis)
      if (t.share != 256) whole_ = false;
}

void SharpScaler::Scale(const uint32_t* src, int srcStride, uint32_t* dst, int dstStride,
                        PixelRect out) const {
  const int x0 = std::max(out.x, 0), x1 = std::min(out.x + out.w, OutWidth());
  const int y0 = std::max(out.y, 0), y1 = std::min(out.y + out.h, OutHeight());
  if (x0 >= x1 || y0 >= y1) return;
  const size_t rowBytes = size_t(x1 - x0) * sizeof(uint32_t);
  for (int y = y0; y < y1; ++y) {
    uint32_t* row = dst + std::ptrdiff_t(y) * dstStride;
    const Tap ty = y_[size_t(y)];
    // A row that shows the same source row as the one above is that row again.
    if (y > y0 && ty.share == 256 && y_[size_t(y - 1)].share == 256 && y_[size_t(y - 1)].first == ty.first) {
      std::memcpy(row + x0, row - dstStride + x0, rowBytes);
      continue;
    }
    const uint32_t* a = src + std::ptrdiff_t(ty.first) * srcStride;
    if (whole_) {
      for (int x = x0; x < x1; ++x) row[x] = a[x_[size_t(x)].first];
      continue;
    }
    const uint32_t* b = ty.share == 256 ? a : a + srcStride;
    for (int x = x0; x < x1; ++x) {
      const Tap tx = x_[size_t(x)];
      uint32_t top = a[tx.first], bottom = b[tx.first];
      if (tx.share != 256) {
        top = Mix(top, a[tx.first + 1], tx.share);
        bottom = Mix(bottom, b[tx.first + 1], tx.share);
      }
      row[x] = ty.share == 256 ? top : Mix(top, bottom, ty.share);
    }
  }
}

PixelRect SharpScaler::OutputRect(PixelRect s) const {
  // Output pixel i shows source pixels first .. first + 1 (the second one only when shared);
  // an output pixel shows part of the rectangle when either of those lies within it.
  auto span = [](const std::vector<Tap>& axis, int a, int n, int& outA, int& outN) {
    int lo = -1, hi = -1;
    for (int i = 0; i < int(axis.size()); ++i) {
      const Tap t = axis[size_t(i)];
      const int last = t.share == 256 ? t.first : t.first + 1;
      if (last < a || t.first >= a + n) continue;
      if (lo < 0) lo = i;
      hi = i;
    }
    outA = lo < 0 ? 0 : lo;
    outN = lo < 0 ? 0 : hi - lo + 1;
  };
  PixelRect r;
  span(x_, s.x, s.w, r.x, r.w);
  span(y_, s.y, s.h, r.y, r.h);
  if (r.w == 0 || r.h == 0) return {};
  return r;
}

int SharpScaler::SourceX(int outX) const {
  if (x_.empty()) return 0;
  const int i = std::clamp(outX, 0, OutWidth() - 1);
  return std::min(int((int64_t(i) * 2 + 1) * den_ / (int64_t(num_) * 2)), srcW_ - 1);
}

int SharpScaler::SourceY(int outY) const {
  if (y_.empty()) return 0;
  const int i = std::clamp(outY, 0, OutHeight() - 1);
  return std::min(int((int64_t(i) * 2 + 1) * den_ / (int64_t(num_) * 2)), srcH_ - 1);
}

}  // namespace platform
