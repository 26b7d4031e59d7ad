// A small PNG writer (stored deflate blocks), so tests can dump a surface for a human look
// without any image library.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/surface.h"

namespace headless {
namespace {

// Bitwise CRC-32, low bit first; the subtraction yields an all-ones mask when the low bit is set,
// else zero. The result lacks the final inversion, which Chunk applies.
uint32_t Crc(const uint8_t* p, size_t n, uint32_t c = 0xFFFFFFFFu) {
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return c;
}

void Be32(std::vector<uint8_t>& v, uint32_t x) {
  for (int s = 24; s >= 0; s -= 8) v.push_back(uint8_t(x >> s));
}

// The length field counts the data alone, while the CRC covers the four type letters as well.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  Be32(out, uint32_t(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  Be32(out, Crc(body.data(), body.size()) ^ 0xFFFFFFFFu);
}

}  // namespace

bool SavePng(platform::Surf surf, const std::string& path) {
  const platform::Surface& f = platform::GetSurface(surf);
  std::vector<uint8_t> raw;
  raw.reserve(size_t(f.h) * (f.w * 3 + 1));
  for (int y = 0; y < f.h; ++y) {
    // Each row starts with its filter type; 0 means the pixels are stored unfiltered.
    raw.push_back(0);
    for (int x = 0; x < f.w; ++x) {
      uint32_t p = f.px[size_t(y) * f.w + x];
      raw.push_back(uint8_t(p >> 16));
      raw.push_back(uint8_t(p >> 8));
      raw.push_back(uint8_t(p));
    }
  }
  std::vector<uint8_t> z = {0x78, 0x01};
  // Adler-32 of the uncompressed rows, which closes the zlib stream, high half b.
  uint32_t a = 1, b = 0;
  for (uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  // A stored block holds at most 65535 bytes: a 179 x 189 surface gives 101682 raw bytes, so
  // blocks of 65535 and 36147. The pos == 0 test still emits one final block for an empty surface.
  for (size_t pos = 0; pos < raw.size() || pos == 0;) {
    size_t n = std::min<size_t>(65535, raw.size() - pos);
    bool last = pos + n >= raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(uint8_t(n));
    z.push_back(uint8_t(n >> 8));
    // The length is repeated as its ones' complement, low byte first like the length itself.
    z.push_back(uint8_t(~n));
    z.push_back(uint8_t(~n >> 8));
    z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
    pos += n;
    if (last) break;
  }
  Be32(z, (b << 16) | a);
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  Be32(ihdr, uint32_t(f.w));
  Be32(ihdr, uint32_t(f.h));
  // 8 bits per channel, RGB without alpha, no interlacing.
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
  Chunk(out, "IHDR", ihdr);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  FILE* fp = std::fopen(path.c_str(), "wb");
  if (!fp) return false;
  bool ok = std::fwrite(out.data(), 1, out.size(), fp) == out.size();
  // fclose comes first so that the file is closed even after a short write, and a failed flush
  // counts as failure.
  return std::fclose(fp) == 0 && ok;
}

}  // namespace headless
