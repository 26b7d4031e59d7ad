// Text on surfaces, painted straight into a surface's pixels with a transparent background,
// in the faces of qt_fonts.cpp.
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "platform/qt/qt_internal.h"
#include "platform/surface.h"

namespace platform {

void DrawText(Surf s, int x, int y, const std::string& text, Face face, float points, bool bold,
              bool italic, uint32_t rgb) {
  Surface& surf = GetSurface(s);
  if (text.empty() || surf.w <= 0 || surf.h <= 0) return;
  const QString t = QString::fromUtf8(text.data(), qsizetype(text.size()));
  const QFont font = qt::FontFor(face, points, bold, italic);
  const QFontMetrics fm(font);
  QImage image(reinterpret_cast<uchar*>(surf.px.data()), surf.w, surf.h, surf.w * 4,
               QImage::Format_RGB32);
  {
    QPainter p(&image);
    p.setFont(font);
    p.setPen(QColor::fromRgb(rgb & 0xFFFFFF));
    p.setBackgroundMode(Qt::TransparentMode);
    p.drawText(QPoint(x, y + fm.ascent()), t);
  }
  // The painter sets the unused top byte of what it touched; put it back to 0 so every pixel
  // stays 0x00RRGGBB and copies with AND/OR keep working on plain colour values.
  // Synthetic bold and slant may reach a little past the metrics, hence the margin.
  const int m = 2 + font.pixelSize() / 4;
  const QRect r = (fm.boundingRect(t).translated(x, y + fm.ascent()) |
                   QRect(x, y, fm.horizontalAdvance(t), fm.height()))
                      .adjusted(-m, -m, m, m)
                      .intersected(QRect(0, 0, surf.w, surf.h));
  for (int yy = r.top(); yy <= r.bottom(); ++yy) {
    uint32_t* row = surf.px.data() + size_t(yy) * surf.w;
    for (int xx = r.left(); xx <= r.right(); ++xx) row[xx] &= 0xFFFFFF;
  }
}

int TextWidth(const std::string& text, Face face, float points, bool bold, bool italic) {
  const QFontMetrics fm(qt::FontFor(face, points, bold, italic));
  return fm.horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

}  // namespace platform
