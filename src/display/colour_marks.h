// The marks for every colour vision, the player's setting "色覚に配慮した表示": the cursor frame,
// the whole map's unit squares and the threat view's hatching carry a light and a dark line.
// On every terrain tile, as drawn and as the threat view darkens it, one of the two differs from
// each of the tile's main colours by a CIEDE2000 difference of more than 20 for normal vision
// and for simulated deuteranopia, protanopia and tritanopia alike (the colour-marks test measures
// it on the drawn pixels): a yellow-green as light as sand and a violet-blue, whose lightness
// and hue the terrain's greens, blues, browns and greys do not reach together.
#pragma once
#include <cstdint>

#include "platform/platform.h"
#include "platform/surface.h"

constexpr uint32_t kCueLight = platform::Rgb(180, 255, 30);
constexpr uint32_t kCueDark = platform::Rgb(105, 0, 240);

// Off by default: the marks then look as they always did.
inline bool ColourVisionMarks() { return platform::Settings().colourVisionMarks; }
