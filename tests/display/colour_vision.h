// Colour differences as people with each common colour vision see them: a pixel's colour under
// simulated deuteranopia, protanopia and tritanopia (Machado, Oliveira and Fernandes 2009, the
// full-severity matrices, applied in linear RGB), in CIELAB (D65), and the CIEDE2000 difference
// of two colours (Sharma, Wu and Dalal 2005).
#pragma once
#include <cstdint>

namespace colour {

enum class Vision { Normal, Deuteranopia, Protanopia, Tritanopia };
constexpr Vision kVisions[] = {Vision::Normal, Vision::Deuteranopia, Vision::Protanopia, Vision::Tritanopia};
const char* VisionName(Vision v);  // "normal", "deutan", "protan", "tritan"

struct Lab {
  double L, a, b;
};
// An sRGB pixel (0x00RRGGBB) as seen with that vision, in CIELAB.
Lab Seen(uint32_t rgb, Vision v);
double Ciede2000(const Lab& x, const Lab& y);
// The difference of two pixels' colours as seen with that vision.
double Difference(uint32_t a, uint32_t b, Vision v);

}  // namespace colour
