// Map sources: a grid of 48 lines of 48 legend characters, then the unit placements.
// The legend gives each character a tile number or one of the joinable kinds (mountain,
// forest, castle, wall), whose tile the compiler picks from the neighbouring cells.
#include <map>

#include "contentc.h"
#include "source_text.h"

namespace contentc {

namespace {

enum TerrainKind { kTile, kMountain, kForest, kCastle, kWall };

struct LegendEntry {
  TerrainKind Kind;
  int Tile;
};

bool ReadLegend(const std::string& path, std::map<char, LegendEntry>& legend, std::string& error) {
  SourceFile file;
  if (!ReadSource(path, file, error)) return false;
  const std::map<std::string, TerrainKind> joinable = {
      {"mountain", kMountain}, {"forest", kForest}, {"castle", kCastle}, {"wall", kWall}};
  for (int li = 0; li < (int)file.Lines.size(); ++li) {
    // The character itself may be '#', so the comment is looked for after it.
    const std::string& raw = file.Lines[li];
    if (raw.empty() || raw[0] == ' ' || raw[0] == '\t') continue;
    if (raw.size() >= 2 && raw[0] == '#' && raw[1] == '#') continue;  // "##" starts a comment line
    char c = raw[0];
    if ((unsigned char)c < 33 || (unsigned char)c > 126) {
      error = Where(file, li, "a legend character must be a printable ASCII character");
      return false;
    }
    std::vector<std::string> w = Words(StripComment(raw.substr(1)));
    if (w.empty()) {
      error = Where(file, li, std::string("legend character '") + c + "' has no tile or kind");
      return false;
    }
    if (legend.count(c)) {
      error = Where(file, li, std::string("legend character '") + c + "' is defined twice");
      return false;
    }
    auto j = joinable.find(w[0]);
    long tile;
    if (j != joinable.end()) {
      legend[c] = {j->second, 0};
    } else if (ParseNumber(w[0], 0, 59, tile)) {
      legend[c] = {kTile, (int)tile};
    } else {
      error = Where(file, li, "\"" + w[0] + "\" is neither a tile number 0..59 nor mountain, forest, castle or wall");
      return false;
    }
  }
  return true;
}

// Tile of a 3 x 3 joinable block (top-left tile base, rows 10 apart) from the four neighbours:
// the edges of a block take the edge tiles, a lone cell the centre.
int BlockTile(int base, bool left, bool up, bool right, bool down) {
  int row = (!up && down) ? 0 : (up && !down) ? 2 : 1;
  int col = (!left && right) ? 0 : (left && !right) ? 2 : 1;
  return base + 10 * row + col;
}

}  // namespace

bool CompileMap(const std::string& path, const std::string& legendPath, uint8_t (&map)[kMapBytes],
                std::vector<Placement>& placements, std::string& error) {
  std::map<char, LegendEntry> legend;
  if (!ReadLegend(legendPath, legend, error)) return false;
  SourceFile file;
  if (!ReadSource(path, file, error)) return false;
  for (auto& b : map) b = 0;
  placements.clear();

  // Kind of every cell from the grid.
  TerrainKind kinds[kMapSize][kMapSize];
  int li = 0, n = (int)file.Lines.size();
  while (li < n && StripComment(file.Lines[li]) != "terrain") {
    if (!StripComment(file.Lines[li]).empty()) {
      error = Where(file, li, "expected the line \"terrain\" before the grid");
      return false;
    }
    ++li;
  }
  if (li == n) {
    error = path + ": no \"terrain\" line";
    return false;
  }
  ++li;
  for (int y = 0; y < kMapSize; ++y, ++li) {
    if (li >= n) {
      error = Where(file, li, "the grid has only " + std::to_string(y) + " lines, it needs 48");
      return false;
    }
    const std::string& row = file.Lines[li];
    if (row.size() != kMapSize) {
      error = Where(file, li, "grid line " + std::to_string(y) + " is " + std::to_string(row.size()) +
                                  " characters long, it must be 48");
      return false;
    }
    for (int x = 0; x < kMapSize; ++x) {
      auto e = legend.find(row[x]);
      if (e == legend.end()) {
        error = Where(file, li, std::string("unknown legend character '") + row[x] + "' at x " +
                                    std::to_string(x));
        return false;
      }
      kinds[y][x] = e->second.Kind;
      map[2 * (kMapSize * y + x)] = (uint8_t)e->second.Tile;
    }
  }
  // Joinable kinds; beyond the map edge the block is taken to go on.
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x) {
      TerrainKind k = kinds[y][x];
      if (k == kTile) continue;
      auto same = [&](int dx, int dy) {
        int nx = x + dx, ny = y + dy;
        return !OnMap(nx, ny) || kinds[ny][nx] == k;
      };
      bool l = same(-1, 0), u = same(0, -1), r = same(1, 0), d = same(0, 1);
      int tile = 0;
      switch (k) {
        case kMountain: tile = BlockTile(2, l, u, r, d); break;
        case kForest: tile = BlockTile(5, l, u, r, d); break;
        // Castle: 18 is the front face (nothing of the castle below), 9 the roof inside the
        // block, 8 the towers at its sides.
        case kCastle: tile = !d ? 18 : (l && r) ? 9 : 8; break;
        // Wall: 48 is a lone north-south run, everything else a piece of the 3 x 3 block.
        case kWall: tile = (!l && !r && (u || d)) ? 48 : BlockTile(34, l, u, r, d); break;
        case kTile: break;
      }
      map[2 * (kMapSize * y + x)] = (uint8_t)tile;
    }

  // Unit placements: "unit x y" per line after "units".
  while (li < n && StripComment(file.Lines[li]).empty()) ++li;
  if (li < n) {
    if (StripComment(file.Lines[li]) != "units") {
      error = Where(file, li, "expected the line \"units\" after the 48 grid lines");
      return false;
    }
    ++li;
  }
  for (; li < n; ++li) {
    std::vector<std::string> w = Words(StripComment(file.Lines[li]));
    if (w.empty()) continue;
    long u, x, y;
    if (w.size() != 3) {
      error = Where(file, li, "a placement is \"unit x y\"");
      return false;
    }
    if (!ParseNumber(w[0], 1, kUnitCount, u)) {
      error = Where(file, li, "unit \"" + w[0] + "\" is out of range 1..101");
      return false;
    }
    if (!ParseNumber(w[1], 0, kMapSize - 1, x) || !ParseNumber(w[2], 0, kMapSize - 1, y)) {
      error = Where(file, li, "cell (" + w[1] + ", " + w[2] + ") of unit " + w[0] + " is off the map");
      return false;
    }
    for (const Placement& p : placements) {
      if (p.Unit == u) {
        error = Where(file, li, "unit " + w[0] + " is placed twice (first on line " + std::to_string(p.Line) + ")");
        return false;
      }
      if (p.X == x && p.Y == y) {
        error = Where(file, li, "cell (" + w[1] + ", " + w[2] + ") already holds unit " + std::to_string(p.Unit));
        return false;
      }
    }
    placements.push_back({(int)u, (int)x, (int)y, li + 1});
    map[2 * (kMapSize * y + x) + 1] = (uint8_t)u;
  }
  return true;
}

}  // namespace contentc
