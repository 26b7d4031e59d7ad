// Compares a part of a screenshot taken at 1x with the same part of one taken at a larger scale.
//   picture_check whole ONE X Y W H  BIG X Y FACTOR
//     every pixel of the big part is the 1x pixel it shows (nearest neighbour, a whole factor)
//   picture_check sharp ONE X Y W H  BIG X Y OUTW OUTH
//     every pixel of the big part lies, channel by channel, between the 1x pixels it covers:
//     it shows one of them or a blend of those neighbours, never a colour from further away
//   picture_check find SHOT
//     prints "LEFT TOP WIDTH HEIGHT BAND" of the picture on a black screen: the box of the pixels
//     that are not black below the band at the top (a menu bar), which ends where the screen's
//     left edge turns black
//   picture_check lines SHOT
//     prints "TOP BOTTOM LEFT RIGHT" of each line of dark text in a menu's screenshot: the rows
//     holding pixels darker than a greyed-out entry's, and how far those reach across
// Prints what it found; exit status 0 when the parts agree, 1 when not, 2 on bad input.
#include <QColor>
#include <QImage>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

int Colours(const QImage& img, QRect r) {
  QSet<QRgb> seen;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) seen.insert(img.pixel(x, y) & 0xFFFFFF);
  return int(seen.size());
}

}  // namespace

// The bounding box of the pixels that are not black, below the band at the top (the menu bar
// of a full-screen window) that ends where the left edge turns black.
QRect Picture(const QImage& img, int& band) {
  band = 0;
  while (band < img.height() && (img.pixel(0, band) & 0xFFFFFF)) ++band;
  QRect box;
  for (int y = band; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) & 0xFFFFFF) box |= QRect(x, y, 1, 1);
  return box;
}

// The lines of dark text (black, not the grey of a greyed-out entry, nor the highlight's colour
// behind white text), top to bottom.
void PrintLines(const QImage& shot) {
  constexpr int kDark = 90;
  int top = -1, left = shot.width(), right = -1;
  for (int y = 0; y <= shot.height(); ++y) {
    int l = shot.width(), r = -1;
    for (int x = 0; y < shot.height() && x < shot.width(); ++x)
      if (qGray(shot.pixel(x, y)) < kDark) {
        l = std::min(l, x);
        r = x;
      }
    if (r >= 0) {
      if (top < 0) top = y;
      left = std::min(left, l);
      right = std::max(right, r);
    } else if (top >= 0) {
      std::printf("%d %d %d %d\n", top, y - 1, left, right);
      top = -1, left = shot.width(), right = -1;
    }
  }
}

int main(int argc, char** argv) {
  if (argc == 3 && QString::fromLocal8Bit(argv[1]) == "lines") {
    const QImage shot(QString::fromLocal8Bit(argv[2]));
    if (shot.isNull()) return 2;
    PrintLines(shot);
    return 0;
  }
  if (argc == 3 && QString::fromLocal8Bit(argv[1]) == "find") {
    const QImage shot(QString::fromLocal8Bit(argv[2]));
    if (shot.isNull()) return 2;
    int band = 0;
    const QRect r = Picture(shot, band);
    std::printf("%d %d %d %d %d\n", r.x(), r.y(), r.width(), r.height(), band);
    return 0;
  }
  if (argc < 10) {
    std::fprintf(stderr, "usage: picture_check whole|sharp ONE X Y W H BIG X Y FACTOR|OUTW OUTH\n");
    return 2;
  }
  const QString mode = QString::fromLocal8Bit(argv[1]);
  const QImage one(QString::fromLocal8Bit(argv[2])), big(QString::fromLocal8Bit(argv[7]));
  const QRect src(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
  const int bx = std::atoi(argv[8]), by = std::atoi(argv[9]);
  int outW = 0, outH = 0;
  if (mode == "whole" && argc == 11) {
    outW = src.width() * std::atoi(argv[10]);
    outH = src.height() * std::atoi(argv[10]);
  } else if (mode == "sharp" && argc == 12) {
    outW = std::atoi(argv[10]);
    outH = std::atoi(argv[11]);
  } else {
    std::fprintf(stderr, "picture_check: unknown mode or wrong number of arguments\n");
    return 2;
  }
  const QRect out(bx, by, outW, outH);
  if (one.isNull() || big.isNull() || src.isEmpty() || out.isEmpty() || !one.rect().contains(src) ||
      !big.rect().contains(out)) {
    std::fprintf(stderr, "picture_check: a picture is missing or the parts lie outside it\n");
    return 2;
  }
  long bad = 0;
  for (int y = 0; y < outH; ++y) {
    // The 1x rows and columns this output pixel covers.
    const int y0 = int(int64_t(y) * src.height() / outH);
    const int y1 = int((int64_t(y + 1) * src.height() + outH - 1) / outH) - 1;
    for (int x = 0; x < outW; ++x) {
      const int x0 = int(int64_t(x) * src.width() / outW);
      const int x1 = int((int64_t(x + 1) * src.width() + outW - 1) / outW) - 1;
      const QColor got = QColor::fromRgb(big.pixel(bx + x, by + y));
      int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
      for (int sy = y0; sy <= y1; ++sy)
        for (int sx = x0; sx <= x1; ++sx) {
          const QColor c = QColor::fromRgb(one.pixel(src.x() + sx, src.y() + sy));
          const int ch[3] = {c.red(), c.green(), c.blue()};
          for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], ch[i]);
            hi[i] = std::max(hi[i], ch[i]);
          }
        }
      const int g[3] = {got.red(), got.green(), got.blue()};
      const int slack = mode == "whole" ? 0 : 1;  // a blend rounds to the nearest level
      bool ok = true;
      for (int i = 0; i < 3; ++i) ok = ok && g[i] >= lo[i] - slack && g[i] <= hi[i] + slack;
      if (!ok && bad++ < 5)
        std::fprintf(stderr, "pixel %d,%d is %02x%02x%02x, outside the 1x pixels %d..%d, %d..%d\n", x, y,
                     g[0], g[1], g[2], x0, x1, y0, y1);
    }
  }
  std::printf("%s: %ld of %d pixels differ; colours %d at 1x, %d scaled\n", mode == "whole" ? "whole" : "sharp",
              bad, outW * outH, Colours(one, src), Colours(big, out));
  return bad == 0 ? 0 : 1;
}
