// The threat view against the enemy phase itself: a lone player unit on a cell, one enemy's
// turn run as the phase runs it, and whether that unit was struck.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "display/threat_marks.h"
#include "enemy/enemy_ai.h"
#include "enemy/reinforcements.h"
#include "enemy/threat.h"
#include "enemy/turnflow.h"
#include "enemy_fixture.h"
#include "platform/headless/headless.h"
#include "core/terrain.h"

namespace {

struct Board {
  UnitRecord units[kUnitCount + 1];
  uint8_t layers[kMapSize][kMapSize][2];
};

Board Take() {
  Board b;
  std::memcpy(b.units, UnitTable, sizeof UnitTable);
  std::memcpy(b.layers, MapLayers, sizeof MapLayers);
  return b;
}

void Put(const Board& b) {
  std::memcpy(UnitTable, b.units, sizeof UnitTable);
  std::memcpy(MapLayers, b.layers, sizeof MapLayers);
  BuildMapGrid();
}

constexpr int kProbe = 2;  // the lone player unit put on each cell in turn

// Every player unit off the map, so that the probe is the only target an enemy has.
void TakePlayersOff() {
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x) {
      const int u = UnitAt(x, y);
      if (u != 0 && UnitTable[u].Side == 1) MapLayers[y][x][1] = 0;
    }
  for (int u = 1; u <= kUnitCount; ++u)
    if (UnitTable[u].Side == 1) UnitTable[u].X = UnitTable[u].Y = kOffMap;
}

// What the enemy phase does: enemy `e` takes its turn, every other enemy has already acted,
// the probe stands on (x, y). True when the enemy strikes the probe.
bool StruckByPhase(const Board& b, int e, int x, int y) {
  Put(b);
  UnitRecord& p = UnitTable[kProbe];
  p.Side = 1;
  p.Hp = p.MaxHp;
  p.X = uint8_t(x);
  p.Y = uint8_t(y);
  MapLayers[y][x][1] = kProbe;
  for (int u = 1; u <= kUnitCount; ++u)
    if (UnitTable[u].Side == 2) UnitTable[u].Acted = u == e ? 0 : 1;
  EnemyPhase = -1;
  GameOver = 0;
  CombatOver = 0;
  SelectedUnit = 0;
  headless::ClearLogs();
  RunEnemyPhase();
  return SelectedUnit == kProbe;
}

// A player unit could stand there: no wall, pillar or closed door, and no enemy on it.
bool PlayerCouldStand(const Board& b, int x, int y) {
  if (TerrainMoveCost(b.layers[y][x][0]) == 255) return false;
  const int u = b.layers[y][x][1];
  return u == 0 || !ValidUnit(u) || b.units[u].Side != 2;
}

// The threat view on, its marks worked out for the board as it stands.
void ViewOn(const Board& b) {
  platform::PlayerSettings s = platform::Settings();
  s.threatView = true;
  platform::SetSettings(s);
  Put(b);
  EnemyPhase = 0;
  ComputeThreatView();
}

// Every enemy of the board alone, every cell a probe can stand on within Move + 4 of it: the
// view of that enemy marks exactly the cells the phase strikes, and nothing farther away; so
// does its reach as confirming on it shows it. The union of what the phase strikes is what
// the whole view marks, and each cell's count of enemies is how many of them strike it there.
// Returns the cells tried.
int ExpectViewMatchesPhase(const Board& b, const std::string& name) {
  bool unionStruck[kMapSize][kMapSize] = {};
  uint8_t strikers[kMapSize][kMapSize] = {};
  int tried = 0, enemies = 0;
  for (int e = 1; e <= kUnitCount; ++e) {
    const UnitRecord& en = b.units[e];
    if (en.Side != 2 || !OnMap(en.X, en.Y) || b.layers[en.Y][en.X][1] != e) continue;
    ++enemies;
    ViewOn(b);
    ShowEnemyReach(e);
    EXPECT_TRUE(ThreatFocused()) << name << ": enemy " << e;
    ThreatGrid reach;
    std::memcpy(reach, ThreatFocus, sizeof reach);
    Put(b);
    ThreatGrid view = {};
    AddEnemyThreat(e, view);
    const int near = en.Move + 4;
    int mismatches = 0;
    for (int x = 0; x < kMapSize; ++x)
      for (int y = 0; y < kMapSize; ++y) {
        if (std::abs(x - en.X) + std::abs(y - en.Y) > near || !PlayerCouldStand(b, x, y)) {
          EXPECT_FALSE(view[x][y]) << name << ": enemy " << e << " far cell " << x << "," << y;
          continue;
        }
        ++tried;
        const bool struck = StruckByPhase(b, e, x, y);
        unionStruck[x][y] |= struck;
        strikers[x][y] = uint8_t(strikers[x][y] + struck);
        if ((struck != view[x][y] || struck != reach[x][y]) && ++mismatches <= 5)
          ADD_FAILURE() << name << ": enemy " << e << " at " << int(en.X) << "," << int(en.Y)
                        << ", probe at " << x << "," << y << ": phase " << struck << ", view "
                        << view[x][y] << ", its reach " << reach[x][y];
      }
    for (int x = 0; x < kMapSize; ++x)
      for (int y = 0; y < kMapSize; ++y)
        if (!view[x][y]) {
          EXPECT_FALSE(reach[x][y]) << name << ": enemy " << e << " reach at " << x << "," << y;
        }
  }
  EXPECT_GT(enemies, 0) << name;
  ViewOn(b);
  for (int x = 0; x < kMapSize; ++x)
    for (int y = 0; y < kMapSize; ++y) {
      EXPECT_EQ(ThreatMarks[x][y], unionStruck[x][y]) << name << ": union at " << x << "," << y;
      EXPECT_EQ(EnemiesReaching(x, y), strikers[x][y]) << name << ": enemies striking " << x << "," << y;
    }
  return tried;
}

class ThreatView : public EnemyTest {
 public:
  using EnemyTest::kBow;
  using EnemyTest::kHandAxe;
  using EnemyTest::kSword;
  using EnemyTest::Place;
};

TEST_F(ThreatView, MarksExactlyWhatTheEnemyPhaseStrikesInChapters1And5) {
  for (int chapter : {1, 5}) {
    ResetAll();
    ASSERT_TRUE(LoadChapterContent(chapter));
    Chapter = uint8_t(chapter);
    Turn = 1;
    OptQuickEnemy = 1;
    TakePlayersOff();
    const int tried = ExpectViewMatchesPhase(Take(), "chapter " + std::to_string(chapter));
    EXPECT_GT(tried, 500);
  }
}

// Hand-made corners of the rules where a unit on the cell changes the enemy's path: the
// cell itself blocks the way, or the approach cell the enemy picks is taken.
struct CornerCase {
  const char* name;
  void (*build)(ThreatView&);
  int x, y;     // a cell the case is about
  bool struck;  // what the phase does about a unit there
};

constexpr uint8_t kWall = 34, kSea = 0;

// Walls everywhere but a rectangle of plain ground (the enemy's world is small, the test quick).
void OpenOnly(int x0, int y0, int x1, int y1) {
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x)
      MapLayers[y][x][0] = x >= x0 && x <= x1 && y >= y0 && y <= y1 ? 20 : kWall;
}

// A strip of sea along row 10 from x 8 to 16 in a band of ground, a flier guard on (11, 10)
// and a hunting flier on (15, 10): for a unit on (10, 10) the cheapest approach cell is the
// guard's.
void SeaWithFliers(ThreatView& t, uint8_t weapon) {
  OpenOnly(5, 9, 18, 11);
  for (int x = 8; x <= 16; ++x) MapLayers[10][x][0] = kSea;
  t.Place(41, 2, 11, 10, 20, ThreatView::kSword, 7, 1);
  t.Place(40, 2, 15, 10, 20, weapon, 7, 3);
  UnitTable[40].ClassId = UnitTable[41].ClassId = 104;
}

TEST_F(ThreatView, MarksExactlyWhatTheEnemyPhaseStrikesWhereTheUnitChangesThePath) {
  const CornerCase cases[] = {
      {"a bow in a dead end cannot walk past the unit beside it", [](ThreatView& t) {
         OpenOnly(5, 10, 12, 10);
         t.Place(40, 2, 5, 10, 20, ThreatView::kBow, 5, 0);
       }, 6, 10, false},
      {"a sword cannot reach past a unit beyond its ally", [](ThreatView& t) {
         OpenOnly(5, 10, 12, 10);
         t.Place(40, 2, 5, 10, 20, ThreatView::kSword, 6, 0);
         t.Place(41, 2, 6, 10, 20, ThreatView::kSword, 6, 1);
       }, 7, 10, false},
      {"a sword flier aiming at its ally's sea cell stops two cells short", [](ThreatView& t) {
         SeaWithFliers(t, ThreatView::kSword);
       }, 10, 10, false},
      {"a 1-2 flier aiming at its ally's sea cell strikes from two cells", [](ThreatView& t) {
         SeaWithFliers(t, ThreatView::kHandAxe);
       }, 10, 10, true},
  };
  for (const CornerCase& c : cases) {
    SetUp();
    c.build(*this);
    Place(kProbe, 1, 30, 30, 20);
    TakePlayersOff();
    const Board b = Take();
    EXPECT_EQ(StruckByPhase(b, 40, c.x, c.y), c.struck) << c.name;
    ExpectViewMatchesPhase(b, c.name);
  }
}

}  // namespace
