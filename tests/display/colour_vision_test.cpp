// The colour-difference measure the colour-marks test relies on: CIEDE2000 against the worked
// pairs of Sharma, Wu and Dalal (2005), which cover the formula's hue and chroma edge cases, and
// the simulated colour visions against what they must keep and what they are known to lose.
#include <gtest/gtest.h>

#include "display/colour_vision.h"

using colour::Difference;
using colour::Lab;
using colour::Vision;

TEST(ColourVision, Ciede2000MatchesThePublishedPairs) {
  struct Pair {
    Lab x, y;
    double difference;
  };
  const Pair pairs[] = {
      {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},   {{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
      {{50, 2.8361, -74.0200}, {50, 0, -82.7485}, 3.4412},   {{50, 0, 0}, {50, -1, 2}, 2.3669},
      {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},     {{50, 2.49, -0.001}, {50, -2.49, 0.0011}, 7.2195},
      {{50, 2.5, 0}, {73, 25, -18}, 27.1492},                {{50, 2.5, 0}, {61, -5, 29}, 22.8977},
      {{50, 2.5, 0}, {56, -27, -3}, 31.9030},                {{50, 2.5, 0}, {58, 24, 15}, 19.4535},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  for (const Pair& p : pairs) {
    EXPECT_NEAR(colour::Ciede2000(p.x, p.y), p.difference, 5e-5) << p.difference;
    EXPECT_NEAR(colour::Ciede2000(p.y, p.x), p.difference, 5e-5) << "either way round";
  }
}

TEST(ColourVision, SimulationsKeepGreysAndLoseWhatEachDeficiencyLoses) {
  // sRGB white and a mid grey in CIELAB, the same for every vision.
  for (Vision v : colour::kVisions) {
    const Lab white = colour::Seen(0xFFFFFF, v), grey = colour::Seen(0x777777, v);
    EXPECT_NEAR(white.L, 100, 1e-3) << colour::VisionName(v);
    EXPECT_NEAR(white.a, 0, 1e-2);
    EXPECT_NEAR(grey.L, 50.03, 0.01);
    EXPECT_NEAR(grey.b, 0, 1e-2);
  }
  // Red on the game's grass nearly vanishes for a deuteranope, not for the others.
  const uint32_t red = 0xE83C30, grass = 0x70B04C;
  EXPECT_NEAR(Difference(red, grass, Vision::Deuteranopia), 7.3, 0.05);
  EXPECT_GT(Difference(red, grass, Vision::Normal), 60);
  EXPECT_GT(Difference(red, grass, Vision::Tritanopia), 50);
  // The tritanope sees yellow and pink much alike, which the others tell well apart.
  for (Vision v : {Vision::Normal, Vision::Deuteranopia, Vision::Protanopia})
    EXPECT_LT(Difference(0xFFFF00, 0xFFC0FF, Vision::Tritanopia), Difference(0xFFFF00, 0xFFC0FF, v) / 2)
        << colour::VisionName(v);
}
