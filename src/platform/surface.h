// Persistent drawing surfaces, shared by both platforms: plain 32-bit pixel buffers with the
// raster operations the game uses. Nothing here knows about Qt or SDL, so every copy, line,
// box and pixel read gives the same pixels on the real and the headless platform.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

enum class Rop : uint8_t { Copy, And, Or };  // SRCCOPY, SRCAND, SRCPAINT

struct Surface {
  int w = 0, h = 0;
  std::vector<uint32_t> px;  // 0x00RRGGBB, row-major
  uint32_t back = 0;         // background colour for Clear
  Face face = Face::Gothic;
  float points = 9.0f;
  bool bold = false, italic = false;
  uint32_t textColor = 0;
  int textX = 0, textY = 0;
  int penWidth = 1;
};

constexpr uint32_t Rgb(int r, int g, int b) {
  return (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
}

Surface& GetSurface(Surf s);
// Sizes every surface to its start size and clears it to black; used at start-up and by tests.
void ResetSurfaces();
void ResizeSurface(Surf s, int w, int h);  // keeps what fits, fills the rest with the background

// Fill with the background colour and put the text position at (0, 0).
void Clear(Surf s);
void SetBackColor(Surf s, uint32_t rgb);
void SetFont(Surf s, Face face, float points, bool bold = false, bool italic = false);
void SetTextColor(Surf s, uint32_t rgb);
void SetTextPos(Surf s, int x, int y);
void SetPenWidth(Surf s, int width);
// Prints at the text position, then moves it to the left edge one line lower.
void Print(Surf s, const std::string& text);
// A number printed on its own carries one leading blank (the sign position).
void PrintNumber(Surf s, long value);
std::string NumberText(long value);  // " 7", "-3"
// Prints with the top-left corner at (x, y); the text position then moves as after Print.
void PrintAt(Surf s, int x, int y, const std::string& text);
// Changes the font size and keeps the surface's face and style.
void SetFontSize(Surf s, float points);

uint32_t GetPixel(Surf s, int x, int y);  // 0 outside the surface
void SetPixel(Surf s, int x, int y, uint32_t rgb);
// Lines and boxes use the surface's pen width; a width w > 1 is centred on the ideal line.
void Line(Surf s, int x1, int y1, int x2, int y2, uint32_t rgb);
void BoxOutline(Surf s, int x1, int y1, int x2, int y2, uint32_t rgb);
void BoxFill(Surf s, int x1, int y1, int x2, int y2, uint32_t rgb);  // corners inclusive

// Rectangle copy with a raster operation; clipped to both surfaces. Source and destination
// may be the same surface and may overlap: the result is as if the source were copied first.
void Blit(Surf dst, int dx, int dy, int w, int h, Surf src, int sx, int sy, Rop rop = Rop::Copy);
// Nearest-pixel scaled copy between rectangles of different sizes, same overlap rule.
void StretchBlit(Surf dst, int dx, int dy, int dw, int dh, Surf src, int sx, int sy, int sw,
                 int sh, Rop rop = Rop::Copy);
// Copies a built-in picture (row-major 0x00RRGGBB pixels) onto a surface at (0, 0).
void LoadPicture(Surf s, const uint32_t* pixels, int w, int h);

}  // namespace platform
