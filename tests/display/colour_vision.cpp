/*
 * Measures how different two 0xRRGGBB colours look to a normal or a colour-blind eye. Difference
 * passes each colour through Seen, which decodes it to linear light, applies the vision's matrix
 * and converts the result to Lab, then gives both to Ciede2000 for a single distance. Nothing is
 * kept between calls.
 */
#include "display/colour_vision.h"

#include <algorithm>
#include <cmath>

namespace colour {
namespace {

// Rows turn linear (R, G, B) into what the dichromat's cones make of it; each row sums to 1,
// so greys stay as they are.
constexpr double kMachado[4][3][3] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}},
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}},
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}},
};

// Undoes the sRGB curve, which is a straight line near black: channel 10 is 0.0392 and becomes
// 0.0030, while 255 becomes exactly 1.
double Linear(uint32_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Radians(double degrees) { return degrees * M_PI / 180.0; }
double Degrees(double radians) { return radians * 180.0 / M_PI; }

// The hue angle of (a, b) in degrees, 0 to 360; 0 for a grey.
double Hue(double a, double b) {
  // A grey has no hue, so 0 is fixed by convention; Ciede2000 counts on it when averaging hues.
  if (a == 0 && b == 0) return 0;
  const double h = Degrees(std::atan2(b, a));
  return h < 0 ? h + 360 : h;
}

}  // namespace

const char* VisionName(Vision v) {
  switch (v) {
    case Vision::Normal: return "normal";
    case Vision::Deuteranopia: return "deutan";
    case Vision::Protanopia: return "protan";
    case Vision::Tritanopia: return "tritan";
  }
  return "?";
}

Lab Seen(uint32_t rgb, Vision v) {
  const double in[3] = {Linear(rgb >> 16 & 255), Linear(rgb >> 8 & 255), Linear(rgb & 255)};
  // The enum's value picks the matrix, so the order of Vision and of the table must stay the same.
  const auto& m = kMachado[int(v)];
  double c[3];
  // Some weights are negative or above 1, so results can leave the range: pure blue under
  // protanopia gives a red of -0.205, held at 0.
  for (int i = 0; i < 3; ++i) c[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
  // Linear sRGB to XYZ, relative to the D65 white.
  const double x = (0.4124564 * c[0] + 0.3575761 * c[1] + 0.1804375 * c[2]) / 0.95047;
  const double y = 0.2126729 * c[0] + 0.7151522 * c[1] + 0.0721750 * c[2];
  const double z = (0.0193339 * c[0] + 0.1191920 * c[1] + 0.9503041 * c[2]) / 1.08883;
  const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Ciede2000(const Lab& x, const Lab& y) {
  const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b);
  const double c7 = std::pow((c1 + c2) / 2, 7);
  // Stretches a for dull colours: g is 0.5 near grey and falls towards 0 as chroma grows.
  const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
  const double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
  const double cp1 = std::hypot(a1, x.b), cp2 = std::hypot(a2, y.b);
  const double h1 = Hue(a1, x.b), h2 = Hue(a2, y.b);

  double dh = 0;
  if (cp1 * cp2 != 0) {
    dh = h2 - h1;
    // Takes the short way round the circle: from 350 to 10 is -340, which becomes 20.
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dL = y.L - x.L, dC = cp2 - cp1;
  const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2));

  const double meanL = (x.L + y.L) / 2, meanC = (cp1 + cp2) / 2;
  double meanH = h1 + h2;
  // The mean also follows the shorter arc: 20 and 220 give (240 + 360) / 2 = 300. With a grey,
  // whose hue is 0, the sum is already the other colour's hue.
  if (cp1 * cp2 != 0) meanH = std::abs(h1 - h2) <= 180 ? meanH / 2 : meanH < 360 ? (meanH + 360) / 2 : (meanH - 360) / 2;
  const double t = 1 - 0.17 * std::cos(Radians(meanH - 30)) + 0.24 * std::cos(Radians(2 * meanH)) +
                   0.32 * std::cos(Radians(3 * meanH + 6)) - 0.20 * std::cos(Radians(4 * meanH - 63));
  const double turn = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
  const double meanC7 = std::pow(meanC, 7);
  const double rc = 2 * std::sqrt(meanC7 / (meanC7 + std::pow(25.0, 7)));
  const double sl = 1 + 0.015 * std::pow(meanL - 50, 2) / std::sqrt(20 + std::pow(meanL - 50, 2));
  const double sc = 1 + 0.045 * meanC, sh = 1 + 0.015 * meanC * t;
  const double rt = -std::sin(Radians(2 * turn)) * rc;
  // The rt term couples chroma and hue differences; it matters mainly for strong blues, as turn
  // peaks at hue 275.
  return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

double Difference(uint32_t a, uint32_t b, Vision v) { return Ciede2000(Seen(a, v), Seen(b, v)); }

}  // namespace colour
