// artc: the art compiler. Reads the text pixel grids of content/art (*.art) and writes the
// game's built-in pictures as C++ arrays (the ones src/display/artwork.h declares), and on
// request PNG previews of every picture for people to look at.
//
//   artc <art-folder> [--cpp <out.cpp>] [--png <folder>] [--icons <folder>]
//
// --icons writes the window icon for the desktop's icon theme, <folder>/NxN/apps/tarvane.png
// for N = 16 to 256, scaled by nearest pixel so that it stays as sharp as the game draws it.
//
// An .art file is a list of blocks separated by blank lines; '#' starts a comment line.
//   palette NAME          then lines "c RRGGBB [words]": one character, one colour
//   tile N NAME           a 16 x 16 terrain tile (palette "terrain"); the name is for people
//   figure NAME           a 16 x 16 unit figure ('.' is the black background)
//   row R PLAYER ENEMY    which figures the unit sheet row R shows ('-' for none)
//   swatch R RRGGBB       the solid swatch in column 6, row R of the unit sheet
//   glyph C               one letter of the GAME OVER picture (palette "letters")
//   text WORDS / gap N / space N / shadow RRGGBB     how the GAME OVER words are set
//   picture NAME          a whole picture ("masks" 125 x 30, "icon" 32 x 32)
//   legend c N|mountain|forest|wall|castle / place X Y ROW player|enemy [acted] / preview
//                         a sample map for the PNG preview only
// Grid rows follow their header line directly, one character a pixel, until a blank line.
//
// The unit sheet is derived as far as it can be, so that it is right by construction: each
// figure is drawn once with team-colour characters, the side's palette colours it blue or red,
// the acted picture is a greyed, darker copy, and every mask is the exact silhouette.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Palette = std::map<char, uint32_t>;

struct Grid {
  std::string where;  // file:line, for messages
  std::vector<std::string> rows;
  int W() const { return rows.empty() ? 0 : int(rows[0].size()); }
  int H() const { return int(rows.size()); }
};

struct Image {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  Image() = default;
  Image(int w_, int h_, uint32_t fill = 0) : w(w_), h(h_), px(size_t(w_) * h_, fill) {}
  uint32_t& At(int x, int y) { return px[size_t(y) * w + x]; }
  uint32_t At(int x, int y) const { return px[size_t(y) * w + x]; }
  void Put(const Image& src, int dx, int dy) {
    for (int y = 0; y < src.h; ++y)
      for (int x = 0; x < src.w; ++x)
        if (dx + x >= 0 && dx + x < w && dy + y >= 0 && dy + y < h) At(dx + x, dy + y) = src.At(x, y);
  }
};

struct UnitRow {
  std::string player, enemy;
};

// A preview map cell: a tile number, or a kind whose tile comes from its neighbours.
enum class Kind { Tile, Mountain, Forest, Wall, Castle };
struct Legend {
  int tile = 0;
  Kind kind = Kind::Tile;
};

struct Placement {
  int x, y, row;
  bool enemy, acted;
};

// Everything read from the art folder.
struct Art {
  std::map<std::string, Palette> palettes;
  std::map<int, Grid> tiles;
  std::map<std::string, Grid> figures;
  std::map<int, UnitRow> rows;
  std::map<int, uint32_t> swatches;
  std::map<char, Grid> glyphs;
  std::map<std::string, Grid> pictures;
  std::string text;
  int gap = 2, space = 10;
  uint32_t shadow = 0x303030;
  std::map<char, Legend> legend;
  std::vector<Placement> places;
  Grid preview;
};

[[noreturn]] void Fail(const std::string& where, const std::string& msg) {
  std::fprintf(stderr, "artc: %s: %s\n", where.c_str(), msg.c_str());
  std::exit(1);
}

uint32_t ParseColour(const std::string& s, const std::string& where) {
  if (s.size() != 6 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    Fail(where, "colour must be six hex digits, not '" + s + "'");
  return uint32_t(std::stoul(s, nullptr, 16));
}

int ParseInt(const std::string& s, const std::string& where) {
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos)
    Fail(where, "expected a number, not '" + s + "'");
  return std::stoi(s);
}

std::string Trim(const std::string& s) {
  size_t e = s.find_last_not_of(" \t\r");
  return e == std::string::npos ? "" : s.substr(0, e + 1);
}

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> w;
  for (std::string x; in >> x;) w.push_back(x);
  return w;
}

void ReadFile(const fs::path& path, Art& art) {
  std::ifstream in(path);
  if (!in) Fail(path.string(), "cannot read");
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(Trim(l));
  const std::string file = path.filename().string();
  size_t i = 0;
  auto where = [&](size_t n) { return file + ":" + std::to_string(n + 1); };
  // The rows of a grid: every following line up to a blank one, all the same width.
  auto readGrid = [&](size_t header) {
    Grid g;
    g.where = where(header);
    while (i < lines.size() && !lines[i].empty()) {
      if (!g.rows.empty() && lines[i].size() != g.rows[0].size())
        Fail(where(i), "grid row of width " + std::to_string(lines[i].size()) + ", expected " +
                           std::to_string(g.rows[0].size()));
      g.rows.push_back(lines[i++]);
    }
    if (g.rows.empty()) Fail(g.where, "grid without rows");
    return g;
  };
  while (i < lines.size()) {
    const size_t h = i;
    const std::string line = lines[i++];
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> w = Words(line);
    const std::string& cmd = w[0];
    auto need = [&](size_t n) {
      if (w.size() < n + 1) Fail(where(h), "'" + cmd + "' needs " + std::to_string(n) + " arguments");
    };
    if (cmd == "palette") {
      need(1);
      Palette& p = art.palettes[w[1]];
      while (i < lines.size() && !lines[i].empty()) {
        std::vector<std::string> e = Words(lines[i]);
        if (lines[i][0] == '#') {
          ++i;
          continue;
        }
        if (lines[i].size() < 8 || lines[i][1] != ' ' || e.size() < 2)
          Fail(where(i), "palette entry must be 'c RRGGBB'");
        char c = lines[i][0];
        if (c == '#') Fail(where(i), "'#' cannot be a pixel character");
        if (p.count(c)) Fail(where(i), std::string("character '") + c + "' defined twice");
        p[c] = ParseColour(e[1], where(i));
        ++i;
      }
    } else if (cmd == "tile") {
      need(1);
      int n = ParseInt(w[1], where(h));
      if (art.tiles.count(n)) Fail(where(h), "tile " + w[1] + " drawn twice");
      art.tiles[n] = readGrid(h);
    } else if (cmd == "figure") {
      need(1);
      if (art.figures.count(w[1])) Fail(where(h), "figure " + w[1] + " drawn twice");
      art.figures[w[1]] = readGrid(h);
    } else if (cmd == "glyph") {
      need(1);
      art.glyphs[w[1][0]] = readGrid(h);
    } else if (cmd == "picture") {
      need(1);
      art.pictures[w[1]] = readGrid(h);
    } else if (cmd == "row") {
      need(3);
      art.rows[ParseInt(w[1], where(h))] = {w[2], w[3]};
    } else if (cmd == "swatch") {
      need(2);
      art.swatches[ParseInt(w[1], where(h))] = ParseColour(w[2], where(h));
    } else if (cmd == "text") {
      need(1);
      art.text = line.substr(5);
    } else if (cmd == "gap") {
      need(1);
      art.gap = ParseInt(w[1], where(h));
    } else if (cmd == "space") {
      need(1);
      art.space = ParseInt(w[1], where(h));
    } else if (cmd == "shadow") {
      need(1);
      art.shadow = ParseColour(w[1], where(h));
    } else if (cmd == "legend") {
      need(2);
      const std::map<std::string, Kind> kinds = {
          {"mountain", Kind::Mountain}, {"forest", Kind::Forest}, {"wall", Kind::Wall}, {"castle", Kind::Castle}};
      Legend l;
      auto k = kinds.find(w[2]);
      if (k != kinds.end()) l.kind = k->second;
      else l.tile = ParseInt(w[2], where(h));
      art.legend[w[1][0]] = l;
    } else if (cmd == "place") {
      need(4);
      art.places.push_back({ParseInt(w[1], where(h)), ParseInt(w[2], where(h)), ParseInt(w[3], where(h)),
                            w[4] == "enemy", w.size() > 5 && w[5] == "acted"});
    } else if (cmd == "preview") {
      art.preview = readGrid(h);
    } else {
      Fail(where(h), "unknown block '" + cmd + "'");
    }
  }
}

const Palette& NeedPalette(const Art& art, const std::string& name) {
  auto it = art.palettes.find(name);
  if (it == art.palettes.end()) Fail("art", "palette '" + name + "' is missing");
  return it->second;
}

// Colours a grid; each character is looked up in the palettes in the order given.
Image Render(const Grid& g, std::initializer_list<const Palette*> pals, int w, int h) {
  if (g.W() != w || g.H() != h)
    Fail(g.where, "grid is " + std::to_string(g.W()) + " x " + std::to_string(g.H()) + ", expected " +
                      std::to_string(w) + " x " + std::to_string(h));
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      char c = g.rows[y][x];
      bool found = false;
      for (const Palette* p : pals) {
        auto it = p->find(c);
        if (it != p->end()) {
          img.At(x, y) = it->second;
          found = true;
          break;
        }
      }
      if (!found) Fail(g.where, std::string("character '") + c + "' is in no palette (row " + std::to_string(y + 1) + ")");
    }
  return img;
}

// The acted picture: greyed and darkened, but never pure black, which would punch a hole
// through the sprite when it is painted over its mask.
uint32_t Acted(uint32_t c) {
  if (c == 0) return 0;
  int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
  int lum = (r * 30 + g * 59 + b * 11) / 100;
  auto ch = [&](int v) {
    int o = (lum * 55 + v * 8) / 100;
    return o < 12 ? 12 : o;
  };
  return (uint32_t(ch(r)) << 16) | (uint32_t(ch(g)) << 8) | uint32_t(ch(b));
}

Image ActedOf(const Image& img) {
  Image o = img;
  for (uint32_t& p : o.px) p = Acted(p);
  return o;
}

// Black exactly where the sprite has a pixel, white elsewhere.
Image MaskOf(const Image& img) {
  Image o = img;
  for (uint32_t& p : o.px) p = p == 0 ? 0xFFFFFF : 0;
  return o;
}

// A figure palette may use pure black only for the background character '.'.
void CheckSpritePalette(const Art& art, const std::string& name) {
  for (auto [c, rgb] : NeedPalette(art, name)) {
    if (c == '.' && rgb != 0) Fail(name, "'.' must be the black background 000000");
    if (c != '.' && rgb == 0) Fail(name, std::string("'") + c + "' is pure black; use a very dark colour");
  }
}

Image BuildTerrain(const Art& art) {
  const Palette& pal = NeedPalette(art, "terrain");
  Image sheet(160, 96);
  for (int t = 0; t < 60; ++t) {
    auto it = art.tiles.find(t);
    if (it == art.tiles.end()) Fail("terrain", "tile " + std::to_string(t) + " is not drawn");
    sheet.Put(Render(it->second, {&pal}, 16, 16), 16 * (t % 10), 16 * (t / 10));
  }
  for (auto& [t, g] : art.tiles)
    if (t >= 60) Fail(g.where, "tile numbers go from 0 to 59");
  return sheet;
}

Image Figure(const Art& art, const std::string& name, const char* side) {
  auto it = art.figures.find(name);
  if (it == art.figures.end()) Fail("units", "figure '" + name + "' is not drawn");
  return Render(it->second, {&NeedPalette(art, side), &NeedPalette(art, "figure")}, 16, 16);
}

Image BuildUnits(const Art& art) {
  Image sheet(112, 144);
  for (int r = 0; r < 9; ++r) {
    auto it = art.rows.find(r);
    if (it == art.rows.end()) Fail("units", "row " + std::to_string(r) + " is not given");
    const std::string* names[2] = {&it->second.player, &it->second.enemy};
    for (int s = 0; s < 2; ++s) {
      Image ready(16, 16);
      if (*names[s] != "-") ready = Figure(art, *names[s], s == 0 ? "player" : "enemy");
      sheet.Put(ready, 48 * s, 16 * r);
      sheet.Put(ActedOf(ready), 48 * s + 16, 16 * r);
      sheet.Put(MaskOf(ready), 48 * s + 32, 16 * r);
    }
  }
  for (int r = 0; r < 4; ++r) {
    auto it = art.swatches.find(r);
    if (it == art.swatches.end()) Fail("units", "swatch " + std::to_string(r) + " is not given");
    sheet.Put(Image(16, 16, it->second), 96, 16 * r);
  }
  auto hand = art.figures.find("hand");
  if (hand == art.figures.end()) Fail("units", "the hand cursor (figure hand) is not drawn");
  Image h = Render(hand->second, {&NeedPalette(art, "cursor")}, 16, 16);
  sheet.Put(h, 96, 64);
  sheet.Put(MaskOf(h), 96, 80);
  return sheet;
}

Image BuildGameOver(const Art& art) {
  const Palette& pal = NeedPalette(art, "letters");
  if (art.text.empty()) Fail("gameover", "no 'text' given");
  for (auto [c, rgb] : pal)
    if (rgb != 0 && (rgb | art.shadow) != rgb)
      Fail("gameover", std::string("letter colour '") + c + "' would be tinted where it is painted over the shadow");
  std::vector<Image> letters;
  int width = 0, height = 0;
  for (char c : art.text) {
    if (c == ' ') {
      letters.emplace_back(art.space, 1);
    } else {
      auto it = art.glyphs.find(c);
      if (it == art.glyphs.end()) Fail("gameover", std::string("glyph '") + c + "' is not drawn");
      letters.push_back(Render(it->second, {&pal}, it->second.W(), it->second.H()));
      height = std::max(height, letters.back().h);
    }
    width += letters.back().w;
  }
  width += art.gap * int(letters.size() - 1);
  if (width > 180 || height > 40) Fail("gameover", "the words do not fit into 180 x 40");
  Image pic(180, 80);
  int x = (180 - width) / 2;
  const int y = (40 - height) / 2;
  for (const Image& l : letters) {
    if (l.h > 1) pic.Put(l, x, y + (height - l.h) / 2);
    x += l.w + art.gap;
  }
  for (int yy = 0; yy < 40; ++yy)
    for (int xx = 0; xx < 180; ++xx)
      if (pic.At(xx, yy) != 0) pic.At(xx, yy + 40) = art.shadow;
  return pic;
}

Image BuildPicture(const Art& art, const std::string& name, const std::string& palette, int w, int h) {
  auto it = art.pictures.find(name);
  if (it == art.pictures.end()) Fail("art", "picture '" + name + "' is not drawn");
  return Render(it->second, {&NeedPalette(art, palette)}, w, h);
}

// ---- Output --------------------------------------------------------------------------------

void WriteArray(std::ostream& out, const char* name, const char* dims, const Image& img, const char* comment) {
  out << "\n// " << comment << "\nconst uint32_t " << name << "[" << dims << "] = {";
  char buf[16];
  for (size_t i = 0; i < img.px.size(); ++i) {
    if (i % 12 == 0) out << "\n   ";
    std::snprintf(buf, sizeof buf, " 0x%06X,", unsigned(img.px[i]));
    out << buf;
  }
  out << "\n};\n";
}

uint32_t Crc(const std::vector<uint8_t>& v, size_t from) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = from; i < v.size(); ++i) {
    c ^= v[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return c ^ 0xFFFFFFFFu;
}

void Be32(std::vector<uint8_t>& v, uint32_t x) {
  for (int s = 24; s >= 0; s -= 8) v.push_back(uint8_t(x >> s));
}

void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
  Be32(png, uint32_t(data.size()));
  size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  Be32(png, Crc(png, start));
}

// An RGB PNG with stored (uncompressed) deflate blocks, each pixel drawn scale x scale.
void WritePng(const Image& img, int scale, const fs::path& path) {
  const int w = img.w * scale, h = img.h * scale;
  std::vector<uint8_t> raw;
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);
    for (int x = 0; x < w; ++x) {
      uint32_t p = img.At(x / scale, y / scale);
      raw.push_back(uint8_t(p >> 16));
      raw.push_back(uint8_t(p >> 8));
      raw.push_back(uint8_t(p));
    }
  }
  std::vector<uint8_t> z = {0x78, 0x01};
  for (size_t pos = 0; pos < raw.size() || pos == 0; pos += 65535) {
    size_t n = std::min<size_t>(65535, raw.size() - pos);
    z.push_back(pos + n >= raw.size() ? 1 : 0);
    z.push_back(uint8_t(n));
    z.push_back(uint8_t(n >> 8));
    z.push_back(uint8_t(~n));
    z.push_back(uint8_t(~n >> 8));
    z.insert(z.end(), raw.begin() + long(pos), raw.begin() + long(pos + n));
    if (n == 0) break;
  }
  uint32_t a = 1, b = 0;
  for (uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  Be32(z, (b << 16) | a);
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  Be32(ihdr, uint32_t(w));
  Be32(ihdr, uint32_t(h));
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
  Chunk(png, "IHDR", ihdr);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), long(png.size()));
  if (!out) Fail(path.string(), "cannot write");
}

// A square copy of a picture, size x size, every pixel taken from the nearest source pixel.
Image Resized(const Image& img, int size) {
  Image out(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) out.At(x, y) = img.At(x * img.w / size, y * img.h / size);
  return out;
}

// The sample map of the preview, at the game's 2x. Mountains, forests, walls and castles take
// their tile from the neighbouring cells of the same kind, by the rules of the map compiler.
Image BuildPreview(const Art& art, const Image& terrain, const Image& units) {
  const Grid& g = art.preview;
  Image map(g.W() * 16, g.H() * 16);
  // Beyond the edge of the map a block is taken to go on.
  auto same = [&](int x, int y, char c) { return x < 0 || y < 0 || x >= g.W() || y >= g.H() || g.rows[y][x] == c; };
  auto block = [](int base, bool l, bool u, bool r, bool d) {
    int row = (!u && d) ? 0 : (u && !d) ? 2 : 1;
    int col = (!l && r) ? 0 : (l && !r) ? 2 : 1;
    return base + 10 * row + col;
  };
  for (int y = 0; y < g.H(); ++y)
    for (int x = 0; x < g.W(); ++x) {
      char c = g.rows[y][x];
      auto it = art.legend.find(c);
      if (it == art.legend.end()) Fail(g.where, std::string("'") + c + "' has no legend");
      bool l = same(x - 1, y, c), u = same(x, y - 1, c), r = same(x + 1, y, c), d = same(x, y + 1, c);
      int t = it->second.tile;
      switch (it->second.kind) {
        case Kind::Mountain: t = block(2, l, u, r, d); break;
        case Kind::Forest: t = block(5, l, u, r, d); break;
        case Kind::Wall: t = (!l && !r && (u || d)) ? 48 : block(34, l, u, r, d); break;
        case Kind::Castle: t = !d ? 18 : (l && r) ? 9 : 8; break;
        case Kind::Tile: break;
      }
      for (int py = 0; py < 16; ++py)
        for (int px = 0; px < 16; ++px)
          map.At(x * 16 + px, y * 16 + py) = terrain.At(16 * (t % 10) + px, 16 * (t / 10) + py);
    }
  for (const Placement& p : art.places) {
    int sx = (p.enemy ? 48 : 0) + (p.acted ? 16 : 0), mx = p.enemy ? 80 : 32;
    for (int py = 0; py < 16; ++py)
      for (int px = 0; px < 16; ++px) {
        uint32_t& d = map.At(p.x * 16 + px, p.y * 16 + py);
        d = (d & units.At(mx + px, p.row * 16 + py)) | units.At(sx + px, p.row * 16 + py);
      }
  }
  return map;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: artc <art-folder> [--cpp <out.cpp>] [--png <folder>] [--icons <folder>]\n");
    return 2;
  }
  std::string cppOut, pngDir, iconDir;
  for (int a = 2; a + 1 < argc; a += 2) {
    std::string opt = argv[a];
    if (opt == "--cpp") cppOut = argv[a + 1];
    else if (opt == "--png") pngDir = argv[a + 1];
    else if (opt == "--icons") iconDir = argv[a + 1];
    else Fail("artc", "unknown option " + opt);
  }
  Art art;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(argv[1]))
    if (e.path().extension() == ".art") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) ReadFile(f, art);
  for (const char* p : {"figure", "player", "enemy", "cursor"})
    if (art.palettes.count(p)) CheckSpritePalette(art, p);

  const Image terrain = BuildTerrain(art);
  const Image units = BuildUnits(art);
  const Image gameover = BuildGameOver(art);
  const Image masks = BuildPicture(art, "masks", "mask", 125, 30);
  const Image icon = BuildPicture(art, "icon", "icon", 32, 32);

  if (!cppOut.empty()) {
    std::ostringstream out;
    out << "// Generated by artc from content/art; edit the .art files, not this.\n"
           "#include \"display/artwork.h\"\n";
    WriteArray(out, "kTerrainSheet", "96 * 160", terrain, "Picture2: the terrain tiles 0..59");
    WriteArray(out, "kUnitSheet", "144 * 112", units, "Picture4: units, masks, swatches, hand cursor");
    WriteArray(out, "kGameOverPicture", "80 * 180", gameover, "Picture7: GAME OVER above its shadow");
    WriteArray(out, "kTitleMasks", "30 * 125", masks, "the title window's five dither masks");
    WriteArray(out, "kWindowIcon", "32 * 32", icon, "the window icon");
    std::ofstream f(cppOut, std::ios::binary);
    f << out.str();
    if (!f) Fail(cppOut, "cannot write");
  }
  if (!pngDir.empty()) {
    fs::create_directories(pngDir);
    const fs::path d(pngDir);
    WritePng(terrain, 1, d / "terrain.png");
    WritePng(terrain, 2, d / "terrain@2x.png");
    WritePng(units, 1, d / "units.png");
    WritePng(units, 2, d / "units@2x.png");
    WritePng(gameover, 2, d / "gameover@2x.png");
    WritePng(masks, 2, d / "masks@2x.png");
    WritePng(icon, 2, d / "icon@2x.png");
    if (art.preview.H() > 0) WritePng(BuildPreview(art, terrain, units), 2, d / "preview@2x.png");
  }
  if (!iconDir.empty()) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
      const std::string n = std::to_string(size);
      const fs::path d = fs::path(iconDir) / (n + "x" + n) / "apps";
      fs::create_directories(d);
      WritePng(Resized(icon, size), 1, d / "tarvane.png");
    }
  }
  return 0;
}
