// The built-in pictures: sizes, masks that fit their sprites exactly, acted and team colours,
// swatches, tiles that join, the GAME OVER picture and its shadow, the dither masks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "display/artwork.h"
#include "platform/surface.h"
#include "support/game_fixture.h"

namespace {

using platform::Surf;

uint32_t Px(const uint32_t* pic, int w, int x, int y) { return pic[y * w + x]; }
uint32_t Terrain(int x, int y) { return Px(kTerrainSheet, 160, x, y); }
uint32_t Unit(int x, int y) { return Px(kUnitSheet, 112, x, y); }
uint32_t TilePx(int t, int x, int y) { return Terrain(16 * (t % 10) + x, 16 * (t / 10) + y); }

int R(uint32_t c) { return (c >> 16) & 255; }
int G(uint32_t c) { return (c >> 8) & 255; }
int B(uint32_t c) { return c & 255; }
int Lum(uint32_t c) { return R(c) * 30 + G(c) * 59 + B(c) * 11; }
int Dist(uint32_t a, uint32_t b) { return std::abs(R(a) - R(b)) + std::abs(G(a) - G(b)) + std::abs(B(a) - B(b)); }

// The sprite cells of the unit sheet: (column of the ready picture, row).
struct Cell {
  int col, row;
};
bool HasFigure(int col, int row) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (Unit(16 * col + x, 16 * row + y) != 0) return true;
  return false;
}

TEST(Artwork, LoadArtworkFillsThePictureSurfaces) {
  ResetAll(false);
  LoadArtwork();
  struct Want {
    Surf s;
    const uint32_t* pic;
    int w, h;
  } wants[] = {{Surf::Picture2, kTerrainSheet, 160, 96},
               {Surf::Picture4, kUnitSheet, 112, 144},
               {Surf::Picture7, kGameOverPicture, 180, 80},
               {Surf::TitleMasks, kTitleMasks, 125, 30}};
  for (const Want& w : wants) {
    const platform::Surface& f = platform::GetSurface(w.s);
    ASSERT_EQ(f.w, w.w);
    ASSERT_EQ(f.h, w.h);
    int differing = 0;
    for (int y = 0; y < w.h; ++y)
      for (int x = 0; x < w.w; ++x) differing += f.px[size_t(y) * f.w + x] != w.pic[y * w.w + x];
    EXPECT_EQ(differing, 0) << int(w.s);
  }
  // Not a blank stand-in: the sheets hold many colours.
  std::set<uint32_t> colours(kTerrainSheet, kTerrainSheet + 96 * 160);
  EXPECT_GT(colours.size(), 40u);
}

// Mask black exactly where the ready or acted picture has a pixel, white elsewhere; painting
// mask (AND) then sprite (OR) over any background gives the sprite on an untouched background.
TEST(Artwork, EveryMaskIsTheExactSilhouetteOfItsSprites) {
  for (int row = 0; row < 9; ++row)
    for (int side = 0; side < 2; ++side) {
      int c0 = 3 * side;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          int px = 16 * c0 + x, py = 16 * row + y;
          uint32_t ready = Unit(px, py), acted = Unit(px + 16, py), mask = Unit(px + 32, py);
          ASSERT_TRUE(mask == 0 || mask == 0xFFFFFF) << row << "," << side;
          bool figure = mask == 0;
          EXPECT_EQ(ready != 0, figure) << "row " << row << " side " << side << " at " << x << "," << y;
          EXPECT_EQ(acted != 0, figure) << "row " << row << " side " << side << " at " << x << "," << y;
        }
    }
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      EXPECT_EQ(Unit(96 + x, 80 + y), Unit(96 + x, 64 + y) != 0 ? 0u : 0xFFFFFFu) << x << "," << y;
}

TEST(Artwork, MaskAndPaintLeaveTheBackgroundAndShowTheSprite) {
  ResetAll(false);
  LoadArtwork();
  const uint32_t back = 0x5CA83C;
  for (Cell c : {Cell{0, 0}, Cell{1, 4}, Cell{3, 0}, Cell{4, 8}, Cell{6, 4}}) {
    platform::SetBackColor(Surf::Picture1, back);
    platform::Clear(Surf::Picture1);
    int maskCol = c.col == 6 ? 6 : c.col < 3 ? 2 : 5, maskRow = c.col == 6 ? 5 : c.row;
    platform::Blit(Surf::Picture1, 0, 0, 16, 16, Surf::Picture4, 16 * maskCol, 16 * maskRow, platform::Rop::And);
    platform::Blit(Surf::Picture1, 0, 0, 16, 16, Surf::Picture4, 16 * c.col, 16 * c.row, platform::Rop::Or);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        uint32_t s = Unit(16 * c.col + x, 16 * c.row + y);
        EXPECT_EQ(platform::GetPixel(Surf::Picture1, x, y), s != 0 ? s : back) << c.col << "," << c.row;
      }
  }
}

TEST(Artwork, EveryClassHasAFigureAndPlayerRowEightIsFree) {
  for (int row = 0; row < 8; ++row) EXPECT_TRUE(HasFigure(0, row)) << "player row " << row;
  for (int row = 0; row < 9; ++row) EXPECT_TRUE(HasFigure(3, row)) << "enemy row " << row;
  EXPECT_FALSE(HasFigure(0, 8));
  EXPECT_TRUE(HasFigure(6, 4)) << "the hand cursor";
  for (int row = 6; row < 9; ++row) EXPECT_FALSE(HasFigure(6, row));
}

TEST(Artwork, ActedPicturesAreDarkerAndGreyer) {
  for (int row = 0; row < 9; ++row)
    for (int col : {0, 3}) {
      if (!HasFigure(col, row)) continue;
      long ready = 0, acted = 0, readyChroma = 0, actedChroma = 0;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          uint32_t a = Unit(16 * col + x, 16 * row + y), b = Unit(16 * col + 16 + x, 16 * row + y);
          ready += Lum(a);
          acted += Lum(b);
          readyChroma += std::max({R(a), G(a), B(a)}) - std::min({R(a), G(a), B(a)});
          actedChroma += std::max({R(b), G(b), B(b)}) - std::min({R(b), G(b), B(b)});
        }
      EXPECT_LT(acted * 10, ready * 7) << "row " << row << " col " << col;
      EXPECT_LT(actedChroma * 3, readyChroma) << "row " << row << " col " << col;
    }
}

// The player's figures wear blue, the enemy's red, also where both sides share a figure.
TEST(Artwork, TeamColoursAreBlueForThePlayerAndRedForTheEnemy) {
  for (int row = 0; row < 9; ++row)
    for (int col : {0, 3}) {
      if (!HasFigure(col, row)) continue;
      int blue = 0, red = 0;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          uint32_t p = Unit(16 * col + x, 16 * row + y);
          blue += B(p) > R(p) + 60 && B(p) > G(p) + 30;
          red += R(p) > B(p) + 80 && R(p) > G(p) + 80;
        }
      if (col == 0) {
        EXPECT_GT(blue, red + 8) << "player row " << row;
      } else {
        EXPECT_GT(red, blue + 8) << "enemy row " << row;
      }
    }
}

TEST(Artwork, SwatchesAreSolidBlueRedAndDarkGrey) {
  auto solid = [](int row) {
    uint32_t c = Unit(96, 16 * row);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (Unit(96 + x, 16 * row + y) != c) return 0xFFFFFFFFu;
    return c;
  };
  uint32_t blue = solid(0), red = solid(1);
  ASSERT_NE(blue, 0xFFFFFFFFu);
  ASSERT_NE(red, 0xFFFFFFFFu);
  EXPECT_GT(B(blue), 0xC0);
  EXPECT_GT(B(blue), R(blue) + 100);
  EXPECT_GT(R(red), 0xC0);
  EXPECT_GT(R(red), B(red) + 100);
  for (int row : {2, 3}) {
    uint32_t g = solid(row);
    ASSERT_NE(g, 0xFFFFFFFFu) << row;
    EXPECT_TRUE(R(g) == G(g) && G(g) == B(g) && R(g) >= 0x20 && R(g) <= 0x60) << std::hex << g;
  }
}

// ---- Terrain -------------------------------------------------------------------------------

TEST(Artwork, EveryTileIsDrawnAndTheEventTilesDifferFromTheirOriginals) {
  for (int t = 0; t < 60; ++t) {
    std::set<uint32_t> colours;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) colours.insert(TilePx(t, x, y));
    EXPECT_GE(colours.size(), 3u) << "tile " << t;
  }
  auto differing = [](int a, int b) {
    int n = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) n += Dist(TilePx(a, x, y), TilePx(b, x, y)) > 40;
    return n;
  };
  // A visited house must be told from an unvisited one at a glance; opened doors and chests
  // turn into floor.
  EXPECT_GT(differing(28, 29), 40);
  EXPECT_GT(differing(47, 58), 120);
  EXPECT_GT(differing(37, 58), 80);
  EXPECT_GT(differing(11, 31), 80);
}

// How sharply the picture changes from one pixel column (or row) to the next: the mean colour
// step across the seam where tile b follows tile a, and the largest such step between two
// neighbouring lines inside either tile. A seam that is no sharper than the tiles' own
// texture (brick joints, wave crests) does not show.
struct Steps {
  double seam, inside;
};
uint32_t At(int t, int along, int across, bool vertical) {
  return vertical ? TilePx(t, along, across) : TilePx(t, across, along);
}
double LineStep(int a, int la, int b, int lb, bool vertical) {
  double sum = 0;
  for (int i = 0; i < 16; ++i) sum += Dist(At(a, i, la, vertical), At(b, i, lb, vertical));
  return sum / 16;
}
Steps Seam(int a, int b, bool vertical) {
  double inside = 0;
  for (int t : {a, b})
    for (int l = 0; l < 15; ++l) inside = std::max(inside, LineStep(t, l, t, l + 1, vertical));
  return {LineStep(a, 15, b, 0, vertical), inside};
}
Steps Horizontal(int a, int b) { return Seam(a, b, false); }
Steps Vertical(int a, int b) { return Seam(a, b, true); }
bool Joins(Steps s) { return s.seam <= 1.15 * s.inside + 10; }

// Every pair of block tiles that can meet in a range of any size (two wide or tall included)
// joins without a visible seam.
TEST(Artwork, TheThreeByThreeBlocksJoinInAnySize) {
  for (int base : {2, 5, 34}) {
    auto t = [&](int col, int row) { return base + col + 10 * row; };
    for (int row = 0; row < 3; ++row)
      for (auto [a, b] : {std::pair{0, 1}, {1, 1}, {1, 2}, {0, 2}}) {
        Steps s = Horizontal(t(a, row), t(b, row));
        EXPECT_TRUE(Joins(s)) << t(a, row) << " | " << t(b, row) << ": seam " << s.seam << ", inside " << s.inside;
      }
    for (int col = 0; col < 3; ++col)
      for (auto [a, b] : {std::pair{0, 1}, {1, 1}, {1, 2}, {0, 2}}) {
        Steps s = Vertical(t(col, a), t(col, b));
        EXPECT_TRUE(Joins(s)) << t(col, a) << " over " << t(col, b) << ": seam " << s.seam << ", inside " << s.inside;
      }
  }
}

// Mountains and woods stand on the plain: the outer sides of their edge tiles open onto plain
// ground, clearly more than the same side of the centre tile, so a range or a wood of any size
// meets the open land around it.
TEST(Artwork, MountainAndForestEdgesOpenOntoThePlain) {
  std::set<uint32_t> ground;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ground.insert(TilePx(20, x, y));
  // Share of ground-coloured pixels along one side of a tile (0 left, 1 top, 2 right, 3 bottom).
  auto open = [&](int t, int side) {
    int n = 0;
    for (int i = 0; i < 16; ++i) {
      int x = side == 0 ? 0 : side == 2 ? 15 : i, y = side == 1 ? 0 : side == 3 ? 15 : i;
      n += ground.count(TilePx(t, x, y)) > 0;
    }
    return n / 16.0;
  };
  for (int base : {2, 5}) {
    const int centre = base + 11;
    auto check = [&](int t, int side) {
      EXPECT_GT(open(t, side), 0.4) << "side " << side << " of " << t;
      EXPECT_GT(open(t, side), open(centre, side) + 0.15) << "side " << side << " of " << t;
    };
    for (int i = 0; i < 3; ++i) {
      check(base + i, 1);            // top row, top side
      check(base + 20 + i, 3);       // bottom row, bottom side
      check(base + 10 * i, 0);       // left column, left side
      check(base + 10 * i + 2, 2);   // right column, right side
    }
  }
}

TEST(Artwork, GroundAndCastleTilesRepeatWithoutSeams) {
  for (int t : {0, 1, 10, 20, 21, 58, 59, 9}) {
    EXPECT_TRUE(Joins(Horizontal(t, t))) << t;
    EXPECT_TRUE(Joins(Vertical(t, t))) << t;
  }
  EXPECT_TRUE(Joins(Vertical(8, 8))) << "tower column";
  EXPECT_TRUE(Joins(Vertical(48, 48))) << "wall running north-south";
  EXPECT_TRUE(Joins(Horizontal(18, 18))) << "castle front";
  EXPECT_TRUE(Joins(Horizontal(18, 19)) && Joins(Horizontal(19, 18))) << "gate in the front";
}

// The seam measure tells a join from a clash: tiles that do not belong together fail it.
TEST(Artwork, TheSeamMeasureRejectsTilesThatDoNotFit) {
  EXPECT_FALSE(Joins(Horizontal(0, 21)));   // sea against sand
  EXPECT_FALSE(Joins(Horizontal(21, 58)));  // sand against stone floor
  EXPECT_FALSE(Joins(Vertical(21, 1)));     // sand over river
}

// ---- GAME OVER, dither masks, icon ---------------------------------------------------------

uint32_t Over(int x, int y) { return Px(kGameOverPicture, 180, x, y); }

TEST(Artwork, GameOverShadowIsTheWordsInDarkGrey) {
  uint32_t shadow = 0;
  std::set<uint32_t> colours;
  int letters = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 180; ++x) {
      uint32_t c = Over(x, y), s = Over(x, y + 40);
      if (c == 0) {
        EXPECT_EQ(s, 0u) << x << "," << y;
        continue;
      }
      ++letters;
      colours.insert(c);
      if (shadow == 0) shadow = s;
      EXPECT_EQ(s, shadow) << x << "," << y;
      // The coloured words are painted over the shadow with OR: they must not change colour.
      EXPECT_EQ(c | shadow, c) << x << "," << y;
    }
  EXPECT_GT(letters, 1000);
  EXPECT_GE(colours.size(), 4u);
  EXPECT_TRUE(R(shadow) == G(shadow) && G(shadow) == B(shadow) && R(shadow) >= 0x20 && R(shadow) <= 0x60);
  // Nothing touches the outer border, so the flying pieces show whole letters' edges.
  for (int x = 0; x < 180; ++x) EXPECT_TRUE(Over(x, 0) == 0 && Over(x, 39) == 0) << x;
}

uint32_t Mask(int p, int x, int y) { return Px(kTitleMasks, 125, 25 * p + x, y); }

TEST(Artwork, DitherMasksGoFromSparseWhiteToSparseBlack) {
  const double want[5] = {1.0 / 16, 4.0 / 16, 8.0 / 16, 12.0 / 16, 15.0 / 16};
  for (int p = 0; p < 5; ++p) {
    int white = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 25; ++x) {
        uint32_t m = Mask(p, x, y);
        ASSERT_TRUE(m == 0 || m == 0xFFFFFF) << p;
        white += m != 0;
        // Ordered dither: a pixel let through by one mask stays let through by the next.
        if (p < 4 && m != 0) {
          EXPECT_NE(Mask(p + 1, x, y), 0u) << p << " " << x << "," << y;
        }
      }
    EXPECT_NEAR(white / 750.0, want[p], 0.03) << "mask " << p;
  }
  for (int y = 0; y < 29; ++y)
    for (int x = 0; x < 24; ++x) {
      EXPECT_NE(Mask(2, x, y), Mask(2, x + 1, y));  // checkerboard
      EXPECT_NE(Mask(2, x, y), Mask(2, x, y + 1));
      EXPECT_FALSE(Mask(0, x, y) != 0 && (Mask(0, x + 1, y) != 0 || Mask(0, x, y + 1) != 0));  // lone dots
      EXPECT_FALSE(Mask(4, x, y) == 0 && (Mask(4, x + 1, y) == 0 || Mask(4, x, y + 1) == 0));
    }
}

TEST(Artwork, WindowIconIsAPicture) {
  std::set<uint32_t> colours(kWindowIcon, kWindowIcon + 32 * 32);
  EXPECT_GE(colours.size(), 8u);
}

// ---- The compiler refuses broken sources ---------------------------------------------------

std::string Rows(const std::string& row) {
  std::string s;
  for (int i = 0; i < 16; ++i) s += row + "\n";
  return s;
}

std::string RunArtc(const std::string& name, const std::string& source, int& status) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("artc_test_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "bad.art") << source;
  std::string cmd = std::string(TARVANE_OUT_DIR "/tools-bin/artc ") + dir.string() + " --cpp " +
                    (dir / "out.cpp").string() + " 2> " + (dir / "err.txt").string();
  status = std::system(cmd.c_str());
  std::ifstream in(dir / "err.txt");
  std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove_all(dir);
  return err;
}

TEST(ArtCompiler, ReportsBrokenSourcesWithTheirPlace) {
  struct Case {
    const char* name;
    std::string source, message;
  } cases[] = {
      {"ragged", "palette terrain\nG 00ff00\n\ntile 0 sea\nGGG\nGG\n", "bad.art:6: grid row of width 2"},
      {"unknown", "palette terrain\nG 00ff00\n\ntile 0 sea\n" + Rows("GGGGGGGGGGGGGGGX"), "character 'X' is in no palette"},
      {"black", "palette figure\n. 000000\no 000000\n\n", "'o' is pure black"},
      {"block", "frame 3\n", "bad.art:1: unknown block 'frame'"},
  };
  for (const Case& c : cases) {
    int status = 0;
    std::string err = RunArtc(c.name, c.source, status);
    EXPECT_NE(status, 0) << c.name;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.name << ": " << err;
  }
}

}  // namespace
