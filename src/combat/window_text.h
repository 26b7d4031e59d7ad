// Small drawing helpers shared by the combat windows: text at an explicit point and a change
// of font size that keeps the window's face and style.
#pragma once
#include <string>

#include "platform/surface.h"

// Prints with the top-left corner at (x, y) in the window's current font and colour.
inline void PrintAt(platform::Surf s, int x, int y, const std::string& text) {
  platform::SetTextPos(s, x, y);
  platform::Print(s, text);
}

inline void SetFontSize(platform::Surf s, float points) {
  const platform::Surface& f = platform::GetSurface(s);
  platform::SetFont(s, f.face, points, f.bold, f.italic);
}
