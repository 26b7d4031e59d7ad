// The faces of the game's text: the two Japanese proportional faces at 96 dots per inch, and for
// English DejaVu's condensed faces, made for the screen: clear at 12 pixels, and narrow enough
// for boxes made for Japanese (Qt takes a Japanese face for any character they lack). Apart
// from the drawing, so that a test can measure texts as the game draws them.
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <algorithm>

#include "platform/qt/qt_internal.h"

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
