// The marks for every colour vision, measured on the drawn pixels: the cursor frame, the whole
// map's unit squares and the threat view's hatching, each drawn over every terrain tile it can
// stand on, with the setting off and on, under normal vision and simulated deuteranopia,
// protanopia and tritanopia. With the setting on every mark differs from every such terrain by
// a CIEDE2000 difference of at least 20, and the player's and the enemy's squares from each
// other; with it off the marks are today's colours, which do not (the table is printed and
// written beside the build as colour_marks.txt).
//
// How the colours are taken from the pixels:
// - A mark's own colours: the colours of the pixels the mark changes in its cell, each making
//   at least 5 % of them, that it shows over every terrain it was drawn on. That is its paint
//   (the frame's rings, a square's fill and lines, the hatching's two lines); the ground the
//   hatching darkens differs from terrain to terrain and is not part of it.
// - A terrain's colours: the main colours of the cell, each making at least 10 % of its pixels:
//   those of the bare cell, and those of the ground the mark leaves showing in its cell (the
//   darkened ground between the hatching's lines). The thin outlines and highlights of a tile
//   count as soon as they reach a tenth of it.
// - The difference of a mark and a terrain: for the mark's own colour that stands out best, the
//   difference from the terrain colour nearest to it. A mark drawn in a light and a dark line
//   is seen on a ground by whichever of its lines stands apart from all of that ground's main
//   colours; one line must do it for the whole tile, not a different line for each colour of
//   it. (Asking it of every line would ask the impossible of a two-tone line, and is not how a
//   two-tone line is seen.) The player's and the enemy's squares are compared by the colours
//   that one has and the other has not.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/terrain.h"
#include "display/artwork.h"
#include "display/colour_marks.h"
#include "display/colour_vision.h"
#include "display/layout.h"
#include "display/renderer.h"
#include "display/threat_marks.h"
#include "display/wholemap.h"
#include "enemy/threat.h"
#include "support/game_fixture.h"

using colour::Vision;
using platform::Surf;

namespace {

constexpr double kNeeded = 20;
constexpr double kMarkShare = 0.05, kGroundShare = 0.10;
constexpr int kCol = 5, kRow = 5;  // the map view's cell the marks are measured on
constexpr int kEnemyCol = 8;       // the enemy's square on the whole map, on the same row

using Pixels = std::vector<uint32_t>;
using Colours = std::set<uint32_t>;

Pixels Block(const platform::Surface& f, int x, int y, int w, int h) {
  Pixels px;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) px.push_back(f.px[size_t(j) * size_t(f.w) + size_t(i)]);
  return px;
}

// The colours that make up at least `share` of the pixels.
Colours MainColours(const Pixels& px, double share) {
  std::map<uint32_t, int> count;
  for (uint32_t p : px) ++count[p];
  Colours main;
  for (const auto& [rgb, n] : count)
    if (n >= share * double(px.size())) main.insert(rgb);
  return main;
}

// A mark's cell on one terrain: its pixels before and after the mark was drawn.
struct Drawing {
  Pixels before, after;
};

// The terrain tiles of the five chapters' maps, with those the map events turn them into.
std::vector<uint8_t> MapTiles() {
  std::set<uint8_t> tiles;
  for (int chapter = 1; chapter <= 5; ++chapter) {
    EXPECT_TRUE(LoadChapterContent(chapter));
    for (const auto& row : MapLayers)
      for (const auto& cell : row) tiles.insert(cell[0]);
  }
  for (const TileChange& c : kTileChanges)
    if (tiles.count(c.from)) tiles.insert(c.to);
  return {tiles.begin(), tiles.end()};
}

struct Mark {
  const char* name;
  std::vector<uint8_t> tiles;                 // the terrains it can stand on
  std::map<uint8_t, Drawing> drawn;           // by tile
  Colours own;                                // its own colours, as the pixels show them
};

struct Marks {
  Mark cursor{"cursor frame", {}, {}, {}}, player{"player square (whole map)", {}, {}, {}},
      enemy{"enemy square (whole map)", {}, {}, {}}, hatching{"threat hatching", {}, {}, {}};
  std::vector<Mark*> All() { return {&cursor, &player, &enemy, &hatching}; }
};

// The mark's own colours: those of its changed pixels on every terrain.
Colours OwnColours(const Mark& m) {
  std::optional<Colours> own;
  for (const auto& [tile, d] : m.drawn) {
    Pixels changed;
    for (size_t i = 0; i < d.after.size(); ++i)
      if (d.after[i] != d.before[i]) changed.push_back(d.after[i]);
    const Colours here = MainColours(changed, kMarkShare);
    const Colours& sofar = own ? *own : here;
    Colours both;
    std::set_intersection(here.begin(), here.end(), sofar.begin(), sofar.end(), std::inserter(both, both.end()));
    own = both;
  }
  return own.value_or(Colours{});
}

Colours GroundColours(const Drawing& d, const Colours& own) {
  Colours ground = MainColours(d.before, kGroundShare);
  Pixels left;
  for (uint32_t p : d.after)
    if (!own.count(p)) left.push_back(p);
  if (!left.empty())
    for (uint32_t c : MainColours(left, kGroundShare)) ground.insert(c);
  return ground;
}

double MarkAgainstGround(const Colours& own, const Colours& ground, Vision v) {
  double best = 0;
  for (uint32_t m : own) {
    double nearest = 1e9;
    for (uint32_t g : ground) nearest = std::min(nearest, colour::Difference(m, g, v));
    best = std::max(best, nearest);
  }
  return best;
}

// The smallest difference between a colour the one has and the other has not, and the other way.
double ApartFrom(const Colours& a, const Colours& b, Vision v) {
  double least = 1e9;
  for (uint32_t x : a)
    for (uint32_t y : b)
      if (!b.count(x) && !a.count(y)) least = std::min(least, colour::Difference(x, y, v));
  return least;
}

std::string Hex(uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "%06x", rgb);
  return text;
}

class ColourMarksTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LayoutMainWindow();
    LoadArtwork();
    tiles_ = MapTiles();
  }

  static void Choose(bool marks, bool threat) {
    platform::PlayerSettings s = platform::Settings();
    s.colourVisionMarks = marks;
    s.threatView = threat;
    platform::SetSettings(s);
  }

  // The whole map of tile t, with no unit and no threat marks.
  static void Ground(uint8_t t) {
    PlainMap();
    for (auto& row : MapLayers)
      for (auto& cell : row) cell[0] = t;
    BuildMapGrid();
    BuildMapImage();
    ResetThreatMarks();
  }
  // The map view at the map's top-left with the cursor on the measured cell; the main window
  // laid out again, which gives the cursor frame its look.
  static void ShowView() {
    ScrollPx = ScrollPy = 0;
    CursorPx = 32 * kCol;
    CursorPy = 32 * kRow;
    LayoutMainWindow();
    SetMapControls(0, -1);
    RedrawMap();
  }
  static Pixels ViewCell(const platform::Surface& f) { return Block(f, 32 * kCol, 32 * kRow, 32, 32); }
  static Pixels WholeMapCell(int col) {
    return Block(platform::GetSurface(Surf::Picture1), 48 + 10 * col, 16 + 10 * kRow, 10, 10);
  }

  // The three marks over every terrain they can stand on, the squares of both sides, with the
  // setting off (marks[0]) and on (marks[1]).
  void DrawMarks(Marks (&marks)[2]) {
    for (uint8_t t : tiles_) {
      for (int on = 0; on < 2; ++on) {
        Marks& m = marks[on];
        Ground(t);
        Choose(on == 1, false);
        ShowView();
        const Pixels bare = ViewCell(platform::GetSurface(Surf::Picture1));
        m.cursor.drawn[t] = {bare, ViewCell(headless::MapViewShown())};

        Mzen_Click();
        const Pixels bareWhole = WholeMapCell(kCol), bareEnemy = WholeMapCell(kEnemyCol);
        PlaceUnit(1, kCol, kRow, 1);
        PlaceUnit(2, kEnemyCol, kRow, 2, 100);
        Mzen_Click();
        m.player.drawn[t] = {bareWhole, WholeMapCell(kCol)};
        m.enemy.drawn[t] = {bareEnemy, WholeMapCell(kEnemyCol)};

        // The hatching goes where a player unit could stand and be struck: not on walls,
        // pillars or closed doors.
        if (IsClosedTerrain(t)) continue;
        Ground(t);
        Choose(on == 1, true);
        ShowView();
        for (int x = kCol - 1; x <= kCol + 1; ++x)
          for (int y = kRow - 1; y <= kRow + 1; ++y) ThreatMarks[x][y] = true;
        StampThreatMarks();
        RedrawMap();
        m.hatching.drawn[t] = {bare, ViewCell(platform::GetSurface(Surf::Picture1))};
      }
    }
    for (Marks& set : marks)
      for (Mark* m : set.All()) {
        m->own = OwnColours(*m);
        for (const auto& entry : m->drawn) m->tiles.push_back(entry.first);
      }
  }

  std::vector<uint8_t> tiles_;
};

// One setting's table: each mark against each terrain under the four visions.
struct Table {
  std::map<std::string, std::map<uint8_t, std::array<double, 4>>> rows;  // mark, tile
  std::map<std::string, std::array<double, 4>> least;                     // per mark
  std::array<double, 4> apart{};                                          // player vs enemy
};

Table Measure(Marks& marks) {
  Table table;
  for (const Mark* m : marks.All()) {
    std::array<double, 4>& least = table.least[m->name];
    least.fill(1e9);
    for (const auto& [tile, d] : m->drawn) {
      const Colours ground = GroundColours(d, m->own);
      std::array<double, 4>& row = table.rows[m->name][tile];
      for (int v = 0; v < 4; ++v) {
        row[size_t(v)] = MarkAgainstGround(m->own, ground, colour::kVisions[v]);
        least[size_t(v)] = std::min(least[size_t(v)], row[size_t(v)]);
      }
    }
  }
  for (int v = 0; v < 4; ++v) table.apart[size_t(v)] = ApartFrom(marks.player.own, marks.enemy.own, colour::kVisions[v]);
  return table;
}

std::string Report(const Table& off, const Table& on, Marks& offMarks, Marks& onMarks) {
  std::ostringstream out;
  char line[200];
  out << "CIEDE2000 of each mark against each terrain tile it can stand on, setting off | on\n";
  for (size_t k = 0; k < 4; ++k) {
    const std::string name = offMarks.All()[k]->name;
    out << "\n" << name << "  own colours off:";
    for (uint32_t c : offMarks.All()[k]->own) out << " " << Hex(c);
    out << "  on:";
    for (uint32_t c : onMarks.All()[k]->own) out << " " << Hex(c);
    out << "\ntile   normal deutan protan tritan |  normal deutan protan tritan\n";
    for (const auto& [tile, a] : off.rows.at(name)) {
      const auto& b = on.rows.at(name).at(tile);
      std::snprintf(line, sizeof line, "%4d   %6.1f %6.1f %6.1f %6.1f | %7.1f %6.1f %6.1f %6.1f\n", tile, a[0], a[1],
                    a[2], a[3], b[0], b[1], b[2], b[3]);
      out << line;
    }
    const auto& a = off.least.at(name);
    const auto& b = on.least.at(name);
    std::snprintf(line, sizeof line, "least  %6.1f %6.1f %6.1f %6.1f | %7.1f %6.1f %6.1f %6.1f\n", a[0], a[1], a[2], a[3],
                  b[0], b[1], b[2], b[3]);
    out << line;
  }
  const auto& a = off.apart;
  const auto& b = on.apart;
  std::snprintf(line, sizeof line, "\nplayer square vs enemy square  %6.1f %6.1f %6.1f %6.1f | %7.1f %6.1f %6.1f %6.1f\n",
                a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3]);
  out << line;
  return out.str();
}

TEST_F(ColourMarksTest, EveryMarkStandsApartFromEveryTerrainUnderEveryColourVision) {
  Marks marks[2];
  DrawMarks(marks);
  Marks &off = marks[0], &on = marks[1];
  const Table offTable = Measure(off), onTable = Measure(on);
  const std::string report = Report(offTable, onTable, off, on);
  std::printf("%s", report.c_str());
  std::ofstream(std::string(TARVANE_OUT_DIR "/colour_marks.txt")) << report;

  // Off, the marks are the colours they always were.
  const uint32_t blue = platform::GetPixel(Surf::Picture4, 96, 0), red = platform::GetPixel(Surf::Picture4, 96, 16);
  EXPECT_EQ(off.cursor.own, Colours({0xFF0000}));
  EXPECT_EQ(off.player.own, Colours({blue}));
  EXPECT_EQ(off.enemy.own, Colours({red}));
  EXPECT_EQ(off.hatching.own, Colours({0xFF6060, 0x600000}));
  // Every terrain of the maps was measured, water, grass and walls among them; the hatching on
  // all but the walls, pillars and closed doors.
  EXPECT_GE(tiles_.size(), 40u);
  for (uint8_t t : {0, 1, 10, 20, 34}) EXPECT_TRUE(std::count(tiles_.begin(), tiles_.end(), t)) << int(t);
  EXPECT_EQ(on.cursor.tiles, tiles_);
  EXPECT_EQ(on.player.tiles, tiles_);
  EXPECT_EQ(on.hatching.tiles.size() + size_t(std::count_if(tiles_.begin(), tiles_.end(), IsClosedTerrain)), tiles_.size());

  for (Mark* m : on.All()) {
    EXPECT_GE(m->own.size(), 2u) << m->name << ": a cue beyond the one colour";
    // Off, some terrain hides each mark from some eye (the measure sees the fault)...
    const auto& least = offTable.least.at(m->name);
    EXPECT_LT(*std::min_element(least.begin(), least.end()), kNeeded) << m->name;
    // ...on, none does.
    for (const auto& [tile, row] : onTable.rows.at(m->name))
      for (int v = 0; v < 4; ++v)
        EXPECT_GE(row[size_t(v)], kNeeded) << m->name << " on tile " << int(tile) << ", "
                                           << colour::VisionName(colour::kVisions[v]);
  }
  for (int v = 0; v < 4; ++v)
    EXPECT_GE(onTable.apart[size_t(v)], kNeeded) << "player vs enemy, " << colour::VisionName(colour::kVisions[v]);
}

// Chapter 1's whole map with the marks and the threat view on: every unit's square has the
// dark line round it and the light one inside, its side's colour in the middle, and so have the
// legend's; the hatching runs between them. The picture is written beside the build (it is
// docs/wholemap_colour_marks_chapter1.png).
TEST_F(ColourMarksTest, ChapterOnesWholeMapShowsEverySquareLined) {
  ASSERT_TRUE(LoadChapterContent(1));
  BuildMapImage();
  MosaicTransition(0);
  SetMapControls(0, -1);
  Choose(true, true);
  UpdateThreatView();
  Mzen_Click();
  const uint32_t blue = platform::GetPixel(Surf::Picture4, 96, 0), red = platform::GetPixel(Surf::Picture4, 96, 16);
  int squares = 0;
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x) {
      const int u = UnitAt(x, y);
      if (u == 0 || !UnitOnMap(u)) continue;
      const int left = 48 + 10 * x, top = 16 + 10 * y;
      EXPECT_EQ(platform::GetPixel(Surf::Picture1, left, top + 4), kCueDark) << "unit " << u;
      EXPECT_EQ(platform::GetPixel(Surf::Picture1, left + 9, top + 9), kCueDark) << "unit " << u;
      EXPECT_EQ(platform::GetPixel(Surf::Picture1, left + 1, top + 5), kCueLight) << "unit " << u;
      EXPECT_EQ(platform::GetPixel(Surf::Picture1, left + 5, top + 5), UnitTable[u].Side == 1 ? blue : red) << "unit " << u;
      ++squares;
    }
  EXPECT_GT(squares, 10);
  for (int swatchTop : {20, 50}) {
    EXPECT_EQ(platform::GetPixel(Surf::Form, 580, swatchTop + 5), kCueDark);
    EXPECT_EQ(platform::GetPixel(Surf::Form, 581, swatchTop + 5), kCueLight);
    EXPECT_EQ(platform::GetPixel(Surf::Form, 585, swatchTop + 5), swatchTop == 20 ? blue : red);
  }
  // The hatching's lines, in the marks' colours, on cells where no unit stands.
  int hatched = 0;
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x)
      if (ThreatMarks[x][y] && UnitAt(x, y) == 0)
        for (int i = 0; i < 100; ++i) hatched += platform::GetPixel(Surf::Picture1, 48 + 10 * x + i % 10, 16 + 10 * y + i / 10) == kCueLight;
  EXPECT_GT(hatched, 50);
  headless::SavePng(Surf::Picture1, std::string(TARVANE_OUT_DIR "/chapter1_wholemap_colour_marks.png"));
}

}  // namespace
