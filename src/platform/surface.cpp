#include "platform/surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

struct StartSize {
  int w, h;
};
// Start sizes in the order of Surf.
constexpr StartSize kStart[] = {
    {576, 512},    // Picture1
    {1536, 1536},  // PictureS
    {160, 96},     // Picture2
    {68, 68},      // Picture3
    {112, 144},    // Picture4
    {179, 189},    // Picture5
    {179, 184},    // Picture6
    {180, 80},     // Picture7
    {791, 543},    // Form
    {400, 300},    // Title
    {125, 30},     // TitleMasks
};
static_assert(sizeof(kStart) / sizeof(kStart[0]) == size_t(Surf::Count));

Surface gSurfaces[size_t(Surf::Count)];
bool gInitialised = false;

// Copies n pixels between places that never overlap (a copy within one surface goes through a
// copy of its source first). memcpy, not std::copy's memmove: under AddressSanitizer memmove
// is a plain loop, which made copying pixels most of the time of the tests that play.
void CopyPixels(const uint32_t* from, size_t n, uint32_t* to) {
  if (n > 0) std::memcpy(to, from, n * sizeof(uint32_t));
}

}  // namespace

Surface& GetSurface(Surf s) {
  if (!gInitialised) ResetSurfaces();
  return gSurfaces[size_t(s)];
}

void ResetSurfaces() {
  gInitialised = true;
  for (size_t i = 0; i < size_t(Surf::Count); ++i) {
    Surface& f = gSurfaces[i];
    f = Surface{};
    f.w = kStart[i].w;
    f.h = kStart[i].h;
    f.px.assign(size_t(f.w) * f.h, 0);
  }
}

void ResizeSurface(Surf s, int w, int h) {
  Surface& f = GetSurface(s);
  if (w == f.w && h == f.h) return;
  std::vector<uint32_t> px(size_t(std::max(w, 0)) * std::max(h, 0), f.back);
  for (int y = 0; y < std::min(h, f.h); ++y)
    for (int x = 0; x < std::min(w, f.w); ++x) px[size_t(y) * w + x] = f.px[size_t(y) * f.w + x];
  f.px.swap(px);
  f.w = std::max(w, 0);
  f.h = std::max(h, 0);
}

void Clear(Surf s) {
  Surface& f = GetSurface(s);
  // One row filled, then copied in ever larger pieces: copies run at memory speed, a fill of a
  // colour that is not one repeated byte does not.
  const size_t n = f.px.size(), first = std::min<size_t>(n, size_t(std::max(f.w, 1)));
  std::fill_n(f.px.begin(), first, f.back);
  for (size_t done = first; done < n; done *= 2)
    CopyPixels(f.px.data(), std::min(done, n - done), f.px.data() + done);
  f.textX = f.textY = 0;
}

void SetBackColor(Surf s, uint32_t rgb) { GetSurface(s).back = rgb & 0xFFFFFF; }

void SetFont(Surf s, Face face, float points, bool bold, bool italic) {
  Surface& f = GetSurface(s);
  f.face = face;
  f.points = points;
  f.bold = bold;
  f.italic = italic;
}

void SetTextColor(Surf s, uint32_t rgb) { GetSurface(s).textColor = rgb & 0xFFFFFF; }

void SetTextPos(Surf s, int x, int y) {
  Surface& f = GetSurface(s);
  f.textX = x;
  f.textY = y;
}

void SetPenWidth(Surf s, int width) { GetSurface(s).penWidth = std::max(width, 1); }

void Print(Surf s, const std::string& text) {
  Surface& f = GetSurface(s);
  DrawText(s, f.textX, f.textY, text, f.face, f.points, f.bold, f.italic, f.textColor);
  f.textX = 0;
  f.textY += LineHeight(f.points);
}

std::string NumberText(long value) {
  return value < 0 ? std::to_string(value) : std::string(" ").append(std::to_string(value));
}

void PrintNumber(Surf s, long value) { Print(s, NumberText(value)); }

void PrintAt(Surf s, int x, int y, const std::string& text) {
  SetTextPos(s, x, y);
  Print(s, text);
}

void SetFontSize(Surf s, float points) {
  const Surface& f = GetSurface(s);
  SetFont(s, f.face, points, f.bold, f.italic);
}

uint32_t GetPixel(Surf s, int x, int y) {
  const Surface& f = GetSurface(s);
  if (x < 0 || y < 0 || x >= f.w || y >= f.h) return 0;
  return f.px[size_t(y) * f.w + x] & 0xFFFFFF;
}

void SetPixel(Surf s, int x, int y, uint32_t rgb) {
  Surface& f = GetSurface(s);
  if (x < 0 || y < 0 || x >= f.w || y >= f.h) return;
  f.px[size_t(y) * f.w + x] = rgb & 0xFFFFFF;
}

void BoxFill(Surf s, int x1, int y1, int x2, int y2, uint32_t rgb) {
  Surface& f = GetSurface(s);
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, f.w - 1);
  y2 = std::min(y2, f.h - 1);
  if (x1 > x2 || y1 > y2) return;  // wholly outside the surface
  for (int y = y1; y <= y2; ++y)
    std::fill(f.px.begin() + size_t(y) * f.w + x1, f.px.begin() + size_t(y) * f.w + x2 + 1,
              rgb & 0xFFFFFF);
}

void Line(Surf s, int x1, int y1, int x2, int y2, uint32_t rgb) {
  // Bresenham; a wide pen stamps a square of its width centred on each point.
  const int w = GetSurface(s).penWidth;
  const int lo = -(w / 2), hi = lo + w - 1;
  if (w > 1 && (x1 == x2 || y1 == y2)) {
    // A straight wide line is one box: the same pixels as stamping every point, far faster.
    BoxFill(s, std::min(x1, x2) + lo, std::min(y1, y2) + lo, std::max(x1, x2) + hi,
            std::max(y1, y2) + hi, rgb);
    return;
  }
  int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    if (w == 1) SetPixel(s, x1, y1, rgb);
    else BoxFill(s, x1 + lo, y1 + lo, x1 + hi, y1 + hi, rgb);
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x1 += sx; }
    if (e2 <= dx) { err += dx; y1 += sy; }
  }
}

void BoxOutline(Surf s, int x1, int y1, int x2, int y2, uint32_t rgb) {
  Line(s, x1, y1, x2, y1, rgb);
  Line(s, x2, y1, x2, y2, rgb);
  Line(s, x2, y2, x1, y2, rgb);
  Line(s, x1, y2, x1, y1, rgb);
}

void StretchBlit(Surf dst, int dx, int dy, int dw, int dh, Surf src, int sx, int sy, int sw,
                 int sh, Rop rop) {
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  const Surface& fs = GetSurface(src);
  Surface& fd = GetSurface(dst);
  // Pixels from outside the source, or onto outside the destination, are left alone. Source
  // columns and rows grow with destination ones, so what is left is one rectangle of the
  // destination, found once.
  auto column = [&](int x) { return sx + int((long long)x * sw / dw); };
  auto row = [&](int y) { return sy + int((long long)y * sh / dh); };
  int x0 = std::max(0, -dx), x1 = std::min(dw, fd.w - dx);
  int y0 = std::max(0, -dy), y1 = std::min(dh, fd.h - dy);
  while (x0 < x1 && column(x0) < 0) ++x0;
  while (x0 < x1 && column(x1 - 1) >= fs.w) --x1;
  while (y0 < y1 && row(y0) < 0) ++y0;
  while (y0 < y1 && row(y1 - 1) >= fs.h) --y1;
  if (x0 >= x1 || y0 >= y1) return;

  // A copy within one surface takes the source rectangle first, so overlapping copies behave
  // like copies of a copy; between two surfaces the source is read where it is.
  std::vector<uint32_t> tmp;
  const uint32_t* from = fs.px.data();
  int fromW = fs.w, fromX = 0, fromY = 0;
  if (src == dst) {
    fromX = column(x0);
    fromY = row(y0);
    fromW = column(x1 - 1) + 1 - fromX;
    const int rows = row(y1 - 1) + 1 - fromY;
    tmp.resize(size_t(fromW) * rows);
    for (int y = 0; y < rows; ++y)
      CopyPixels(fs.px.data() + size_t(fromY + y) * fs.w + fromX, fromW, tmp.data() + size_t(y) * fromW);
    from = tmp.data();
  }

  // Every pixel is 0x00RRGGBB (whatever stores one masks it), so an unscaled plain copy moves
  // whole rows as they are.
  if (rop == Rop::Copy && sw == dw) {
    for (int y = y0; y < y1; ++y)
      CopyPixels(from + size_t(row(y) - fromY) * fromW + (sx + x0 - fromX), x1 - x0,
                 fd.px.data() + size_t(dy + y) * fd.w + (dx + x0));
    return;
  }

  // The raster operation and the way to the source column are chosen once for the whole copy;
  // unscaled and doubled copies need no table of columns.
  std::vector<int> table;
  auto copy = [&](auto apply, auto sourceColumn) {
    for (int y = y0; y < y1; ++y) {
      const uint32_t* in = from + size_t(row(y) - fromY) * fromW;
      uint32_t* out = fd.px.data() + size_t(dy + y) * fd.w;
      for (int x = x0; x < x1; ++x)
        out[dx + x] = apply(out[dx + x], in[sourceColumn(x) - fromX]) & 0xFFFFFF;
    }
  };
  auto withColumns = [&](auto apply) {
    if (sw == dw) {
      copy(apply, [&](int x) { return sx + x; });
    } else if (dw == 2 * sw) {
      copy(apply, [&](int x) { return sx + x / 2; });
    } else {
      table.resize(size_t(dw));
      for (int x = x0; x < x1; ++x) table[size_t(x)] = column(x);
      copy(apply, [&](int x) { return table[size_t(x)]; });
    }
  };
  switch (rop) {
    case Rop::And: withColumns([](uint32_t d, uint32_t s) { return d & s; }); break;
    case Rop::Or: withColumns([](uint32_t d, uint32_t s) { return d | s; }); break;
    default: withColumns([](uint32_t, uint32_t s) { return s; }); break;
  }
}

void Blit(Surf dst, int dx, int dy, int w, int h, Surf src, int sx, int sy, Rop rop) {
  StretchBlit(dst, dx, dy, w, h, src, sx, sy, w, h, rop);
}

void LoadPicture(Surf s, const uint32_t* pixels, int w, int h) {
  Surface& f = GetSurface(s);
  for (int y = 0; y < std::min(h, f.h); ++y)
    for (int x = 0; x < std::min(w, f.w); ++x) f.px[size_t(y) * f.w + x] = pixels[size_t(y) * w + x] & 0xFFFFFF;
}

int PointsToPixels(float points) { return int(points * 96.0f / 72.0f + 0.5f); }

int LineHeight(float points) {
  int px = PointsToPixels(points);
  return px + (px + 3) / 4;  // one line of a Japanese proportional face: about 1.25 em
}

}  // namespace platform
