// Text on surfaces: the two Japanese proportional faces at 96 dots per inch, painted straight
// into a surface's pixels with a transparent background. English is written in DejaVu's
// condensed faces, made for the screen: clear at 12 pixels, and narrow enough for boxes made
// for Japanese (Qt takes a Japanese face for any character they lack).
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <algorithm>

#include "platform/qt/qt_internal.h"
#include "platform/surface.h"

namespace platform::qt {
namespace {

QString gGothic = QStringLiteral("IPAPGothic");
QString gMincho = QStringLiteral("IPAPMincho");
const QString kLatinSans = QStringLiteral("DejaVu Sans");
const QString kLatinSerif = QStringLiteral("DejaVu Serif");

// The family a font file brings, or "" when the file cannot be loaded.
QString AddFontFile(const QString& path) {
  const int id = QFontDatabase::addApplicationFont(path);
  if (id < 0) return {};
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  return families.isEmpty() ? QString() : families.first();
}

// Any installed family that can write Japanese, preferring one whose name says it is the
// wanted kind ("Gothic"/"Sans" or "Mincho"/"Serif").
QString JapaneseFallback(const QStringList& hints) {
  const QStringList families = QFontDatabase::families(QFontDatabase::Japanese);
  for (const QString& hint : hints)
    for (const QString& f : families)
      if (f.contains(hint, Qt::CaseInsensitive)) return f;
  return families.isEmpty() ? QString() : families.first();
}

}  // namespace

void LoadFonts() {
  QString g = AddFontFile(QStringLiteral("/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"));
  if (g.isEmpty() && !QFontDatabase::hasFamily(gGothic))
    g = JapaneseFallback({QStringLiteral("PGothic"), QStringLiteral("Gothic"), QStringLiteral("Sans")});
  if (!g.isEmpty()) gGothic = g;
  QString m = AddFontFile(QStringLiteral("/usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf"));
  if (m.isEmpty() && !QFontDatabase::hasFamily(gMincho))
    m = JapaneseFallback({QStringLiteral("PMincho"), QStringLiteral("Mincho"), QStringLiteral("Serif")});
  if (!m.isEmpty()) gMincho = m;
}

QFont FontFor(Face face, float points, bool bold, bool italic) {
  QFont f;
  if (CurrentLanguage() == Language::English) {
    f = QFont(face == Face::Mincho ? kLatinSerif : kLatinSans);
    f.setStretch(QFont::Condensed);
  } else {
    f = QFont(face == Face::Mincho ? gMincho : gGothic);
  }
  // Pixel sizes, so that 9 points are 12 pixels whatever the screen reports.
  f.setPixelSize(std::max(1, PointsToPixels(points)));
  f.setBold(bold);
  f.setItalic(italic);
  // On a desktop that scales (device pixel ratio not 1) Qt leaves text unhinted; the game's
  // text keeps the light hinting that fontconfig gives it elsewhere, so that its pixels are the
  // same on every desktop.
  if (qGuiApp && qGuiApp->devicePixelRatio() != 1.0) f.setHintingPreference(QFont::PreferVerticalHinting);
  return f;
}

}  // namespace platform::qt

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
