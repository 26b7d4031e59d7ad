// Sharp scaling of presented pixels: see sharp_scale.h.
#include "platform/sharp_scale.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#define TARVANE_AVX2 1
#endif

namespace platform {
namespace {

// The top byte of every pixel written: a window buffer with alpha (Wayland's) shows it as it is,
// and the surfaces leave it 0.
constexpr uint32_t kOpaque = 0xFF000000u;

// a and b weighted share : 256 - share, per colour channel, rounded.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t share) {
  const uint32_t rest = 256 - share;
  const uint32_t rb = ((a & 0xFF00FFu) * share + (b & 0xFF00FFu) * rest + 0x800080u) >> 8;
  const uint32_t g = ((a & 0x00FF00u) * share + (b & 0x00FF00u) * rest + 0x008000u) >> 8;
  return kOpaque | (rb & 0xFF00FFu) | (g & 0x00FF00u);
}

#if defined(__SSE2__)
// Mix of four pixels at once, every byte (the top one too), by 16-bit weights: wLo for the first
// two pixels, wHi for the last two. In 16 bits a * w + b * (256 - w) + 128 is at most 65408, so
// the sums are exact and the result is Mix's.
inline __m128i Mix4(__m128i a, __m128i b, __m128i wLo, __m128i wHi) {
  const __m128i zero = _mm_setzero_si128(), whole = _mm_set1_epi16(256), half = _mm_set1_epi16(128);
  auto mix2 = [&](__m128i x, __m128i y, __m128i w) {
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(x, w), _mm_mullo_epi16(y, _mm_sub_epi16(whole, w)));
    return _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
  };
  return _mm_packus_epi16(mix2(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), wLo),
                          mix2(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), wHi));
}

inline __m128i Load4(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
#endif

#if defined(TARVANE_AVX2)
// The same with eight pixels where the processor has AVX2 (checked once, at run time): wLo for
// pixels 0, 1, 4 and 5 and wHi for 2, 3, 6 and 7, as the 256-bit unpacks pair them.
__attribute__((target("avx2"))) inline __m256i Mix8(__m256i a, __m256i b, __m256i wLo, __m256i wHi) {
  const __m256i zero = _mm256_setzero_si256(), whole = _mm256_set1_epi16(256), half = _mm256_set1_epi16(128);
  const __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(a, zero), wLo),
                                      _mm256_mullo_epi16(_mm256_unpacklo_epi8(b, zero), _mm256_sub_epi16(whole, wLo)));
  const __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(a, zero), wHi),
                                      _mm256_mullo_epi16(_mm256_unpackhi_epi8(b, zero), _mm256_sub_epi16(whole, wHi)));
  return _mm256_packus_epi16(_mm256_srli_epi16(_mm256_add_epi16(lo, half), 8),
                             _mm256_srli_epi16(_mm256_add_epi16(hi, half), 8));
}

__attribute__((target("avx2"))) inline __m256i Load8(const void* p) {
  return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}

const bool kHasAvx2 = __builtin_cpu_supports("avx2");
#endif

#if defined(TARVANE_AVX2)
// Down's eight pixels at a time; returns the first column it left.
__attribute__((target("avx2"))) int Down8(const uint32_t* top, const uint32_t* bottom, uint32_t* row, int x, int x1,
                                          uint32_t share) {
  const __m256i w = _mm256_set1_epi16(short(share)), opaque = _mm256_set1_epi32(int(kOpaque));
  for (; x + 8 <= x1; x += 8)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x),
                        _mm256_or_si256(Mix8(Load8(top + x), Load8(bottom + x), w, w), opaque));
  return x;
}
#endif

// Two rows blended down by one share into row[x0 .. x1 - 1].
void Down(const uint32_t* top, const uint32_t* bottom, uint32_t* row, int x0, int x1, uint32_t share) {
  int x = x0;
#if defined(TARVANE_AVX2)
  if (kHasAvx2) x = Down8(top, bottom, row, x, x1, share);
#endif
#if defined(__SSE2__)
  const __m128i w = _mm_set1_epi16(short(share)), opaque = _mm_set1_epi32(int(kOpaque));
  for (; x + 4 <= x1; x += 4)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x),
                     _mm_or_si128(Mix4(Load4(top + x), Load4(bottom + x), w, w), opaque));
#endif
  for (; x < x1; ++x) row[x] = Mix(top[x], bottom[x], share);
}

// A row with each source pixel k times, opaque, output columns x0 .. x1 - 1: 2x and 3x without
// a division or a table per pixel.
void Repeat(const uint32_t* from, uint32_t* row, int x0, int x1, int k) {
  if (k == 1) {
    for (int x = x0; x < x1; ++x) row[x] = from[x] | kOpaque;
    return;
  }
  int x = x0;
  for (; x < x1 && x % k; ++x) row[x] = from[x / k] | kOpaque;  // up to a source pixel's first column
  if (k == 2) {
#if defined(__SSE2__)
    const __m128i opaque = _mm_set1_epi32(int(kOpaque));
    for (; x + 8 <= x1; x += 8) {  // four source pixels to eight
      const __m128i four = _mm_or_si128(Load4(from + x / 2), opaque);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_unpacklo_epi32(four, four));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x + 4), _mm_unpackhi_epi32(four, four));
    }
#endif
    for (; x + 2 <= x1; x += 2) row[x] = row[x + 1] = from[x / 2] | kOpaque;
  } else if (k == 3) {
    for (const uint32_t* p = from + x / 3; x + 3 <= x1; x += 3, ++p) row[x] = row[x + 1] = row[x + 2] = *p | kOpaque;
  }
  for (; x < x1; ++x) row[x] = from[x / k] | kOpaque;
}

#if defined(TARVANE_AVX2)
// Across eight columns at a time from column x (a multiple of 8), as long as each eight take
// their pixels from eight source pixels in a row (base[x / 8] >= 0, index[x / 8] their places
// in it, a byte each): one load, and a permutation each for the first and the second pixels.
// Returns the first column it left.
__attribute__((target("avx2"))) int Across8(const uint32_t* from, uint32_t* row, int x, int x1, const int* base,
                                            const uint64_t* index, const uint64_t* weight) {
  const __m256i one = _mm256_set1_epi32(1), opaque = _mm256_set1_epi32(int(kOpaque));
  for (; x + 8 <= x1 && base[x / 8] >= 0; x += 8) {
    const __m256i places = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(index + x / 8)));
    const __m256i eight = Load8(from + base[x / 8]);
    const __m256i a = _mm256_permutevar8x32_epi32(eight, places);
    const __m256i b = _mm256_permutevar8x32_epi32(eight, _mm256_add_epi32(places, one));
    const __m256i w03 = Load8(weight + x), w47 = Load8(weight + x + 4);
    const __m256i mixed = Mix8(a, b, _mm256_permute2x128_si256(w03, w47, 0x20), _mm256_permute2x128_si256(w03, w47, 0x31));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), _mm256_or_si256(mixed, opaque));
  }
  return x;
}
#endif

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
  for (const Tap& t : x_) {
    left_.push_back(t.first);
    if (t.first + 1 < srcW) paired_ = int(left_.size());
    weight_.push_back(uint64_t(t.share) * 0x0001000100010001u);
  }
  for (int x = 0; x + 8 <= paired_; x += 8) {
    const int base = left_[size_t(x)];
    uint64_t places = 0;
    bool inEight = base + 8 <= srcW;
    for (int j = 0; j < 8; ++j) {
      const int at = left_[size_t(x + j)] - base, last = x_[size_t(x + j)].share == 256 ? at : at + 1;
      inEight = inEight && last <= 7;
      places |= uint64_t(std::clamp(at, 0, 7)) << (8 * j);
    }
    octetBase_.push_back(inEight ? base : -1);
    octetPlaces_.push_back(places);
  }
  octetBase_.push_back(-1);  // the columns after: Across8 stops there
  rows_.resize(2 * x_.size());
}

void SharpScaler::Across(const uint32_t* from, uint32_t* row, int x0, int x1) const {
  if (whole_ && num_ % den_ == 0) {
    Repeat(from, row, x0, x1, num_ / den_);
    return;
  }
  if (whole_) {
    for (int x = x0; x < x1; ++x) row[x] = from[left_[size_t(x)]] | kOpaque;
    return;
  }
  int x = x0;
  auto column = [&](int c) {
    const Tap t = x_[size_t(c)];
    return t.share == 256 ? from[t.first] | kOpaque : Mix(from[t.first], from[t.first + 1], t.share);
  };
#if defined(TARVANE_AVX2)
  if (kHasAvx2) {
    for (; x < x1 && x % 8; ++x) row[x] = column(x);
    x = Across8(from, row, x, x1, octetBase_.data(), octetPlaces_.data(), weight_.data());
  }
#endif
#if defined(__SSE2__)
  // The tables' addresses held here: a store of four pixels may alias anything, so the
  // compiler would fetch them again for every four.
  const int* left = left_.data();
  const uint64_t* weight = weight_.data();
  const __m128i opaque = _mm_set1_epi32(int(kOpaque));
  // A column's two source pixels in one load, side by side (where a column shows one, the
  // second weighs nothing), as far as the second one lies inside the row.
  auto pair = [from](int first) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + first)); };
  for (const int end = std::min(x1, paired_); x + 4 <= end; x += 4) {
    const int* l = left + x;
    const __m128 p01 = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(l[0]), pair(l[1])));
    const __m128 p23 = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(l[2]), pair(l[3])));
    const __m128i a = _mm_castps_si128(_mm_shuffle_ps(p01, p23, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i b = _mm_castps_si128(_mm_shuffle_ps(p01, p23, _MM_SHUFFLE(3, 1, 3, 1)));
    const __m128i mixed = Mix4(a, b, Load4(weight + x), Load4(weight + x + 2));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_or_si128(mixed, opaque));
  }
#endif
  for (; x < x1; ++x) row[x] = column(x);
}

void SharpScaler::Scale(const uint32_t* src, int srcStride, uint32_t* dst, int dstStride,
                        PixelRect out) const {
  const int x0 = std::max(out.x, 0), x1 = std::min(out.x + out.w, OutWidth());
  const int y0 = std::max(out.y, 0), y1 = std::min(out.y + out.h, OutHeight());
  if (x0 >= x1 || y0 >= y1) return;
  // Each source row is scaled across once. A row of the output that shows one source row takes
  // it straight (the first time) or copies it; one that blends two takes them from where they
  // were scaled, an output row or one of two rows of work. Output rows go down, so of the two
  // rows held the one to give up is always the one higher up in the source.
  const size_t rowBytes = size_t(x1 - x0) * sizeof(uint32_t);
  struct Held {
    int source = -1;
    const uint32_t* px = nullptr;  // indexed by output column
  } held[2];
  auto hold = [&](int sourceRow, const uint32_t* px) { held[held[0].source < held[1].source ? 0 : 1] = {sourceRow, px}; };
  auto find = [&](int sourceRow) -> const uint32_t* {
    for (const Held& h : held)
      if (h.source == sourceRow) return h.px;
    return nullptr;
  };
  auto acrossInto = [&](int sourceRow, uint32_t* px) {
    Across(src + std::ptrdiff_t(sourceRow) * srcStride, px, x0, x1);
    hold(sourceRow, px);
    return px;
  };
  // A source row for a blend: scaled into the next output row when that row shows it alone,
  // else into the row of work not held.
  auto forBlend = [&](int sourceRow, int y) -> const uint32_t* {
    if (const uint32_t* px = find(sourceRow)) return px;
    if (y + 1 < y1 && y_[size_t(y + 1)].share == 256 && y_[size_t(y + 1)].first == sourceRow)
      return acrossInto(sourceRow, dst + std::ptrdiff_t(y + 1) * dstStride);
    const Held& kept = held[0].source < held[1].source ? held[1] : held[0];  // hold gives up the other
    return acrossInto(sourceRow, kept.px == &rows_[0] ? &rows_[x_.size()] : &rows_[0]);
  };
  for (int y = y0; y < y1; ++y) {
    uint32_t* row = dst + std::ptrdiff_t(y) * dstStride;
    const Tap ty = y_[size_t(y)];
    if (ty.share == 256) {
      const uint32_t* px = find(ty.first);
      if (!px) acrossInto(ty.first, row);
      else if (px != row) std::memcpy(row + x0, px + x0, rowBytes);
    } else {
      const uint32_t* top = forBlend(ty.first, y);
      Down(top, forBlend(ty.first + 1, y), row, x0, x1, ty.share);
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
