// Presenting the game's pixels larger without blurring them: a whole factor repeats each pixel
// (nearest neighbour); any other factor (1.5, or a full screen's height) is sharp scaling,
// nearest up to the next whole factor and then an area average down, which comes to each
// screen pixel taking the game pixels it covers by their share of its area. An edge between two
// game pixels then blends only those two; no pixel shimmers as the picture moves. Plain
// pixel buffers, no Qt, so the scaling is tested and timed exactly like the surfaces.
#pragma once
#include <cstdint>
#include <vector>

namespace platform {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

class SharpScaler {
 public:
  // From a source of srcW x srcH pixels by the factor num / den (at least 1), both ways, so
  // pixels stay square; the output is the source's size times the factor, rounded up (its last
  // column and row may show part of a source pixel).
  SharpScaler(int srcW, int srcH, int num, int den);
  int OutWidth() const { return int(x_.size()); }
  int OutHeight() const { return int(y_.size()); }
  bool Whole() const { return whole_; }  // every output pixel shows one source pixel

  // Writes the output pixels of `out` (clipped to the output) from the source; strides are in
  // pixels. Source pixels are 0x..RRGGBB (the top byte is not read); every output pixel is
  // 0xFFRRGGBB, opaque in a window buffer that has alpha. Not for two threads at once on one
  // scaler (it keeps two rows of its work).
  void Scale(const uint32_t* src, int srcStride, uint32_t* dst, int dstStride, PixelRect out) const;
  // The output pixels that show any part of the source rectangle.
  PixelRect OutputRect(PixelRect source) const;
  // The source pixel under the centre of an output pixel (for the mouse).
  int SourceX(int outX) const;
  int SourceY(int outY) const;

 private:
  // One output pixel on one axis: the first source pixel it covers and that pixel's share of
  // it in 1/256; the rest (when share < 256) comes from the next source pixel.
  struct Tap {
    int first;
    uint32_t share;
  };
  static std::vector<Tap> Axis(int from, int num, int den);
  // One source row across the output columns x0 .. x1 - 1, into row[x0 .. x1 - 1].
  void Across(const uint32_t* from, uint32_t* row, int x0, int x1) const;
  std::vector<Tap> x_, y_;
  // Across, column by column: the first source pixel and its share as four 16-bit weights; the
  // columns before paired_ have a second source pixel in the row.
  std::vector<int> left_;
  int paired_ = 0;
  std::vector<uint64_t> weight_;
  // Across with AVX2, eight columns at a time: the first source pixel of each eight (-1 where
  // their pixels do not lie within eight source pixels in the row) and each column's place
  // among those eight, a byte each.
  std::vector<int> octetBase_;
  std::vector<uint64_t> octetPlaces_;
  mutable std::vector<uint32_t> rows_;  // two source rows scaled across, the work of one Scale
  int srcW_, srcH_, num_, den_;
  bool whole_ = true;
};

}  // namespace platform
