// A small battlefield for the combat tests: plain ground everywhere, a handful of item kinds
// and helpers that place units and read what the windows printed.
#pragma once
#include <string>
#include <vector>

#include "combat/experience.h"
#include "combat/forecast.h"
#include "combat/resolution.h"
#include "core/random.h"
#include "data/gamedata.h"
#include "core/state.h"
#include "platform/headless/headless.h"
#include "support/game_fixture.h"

// Item kinds of the tests (only the fields that matter are set).
enum : uint8_t {
  kSword = 1,
  kLance = 11,
  kJavelin = 14,   // lance, range 1 - 2
  kAxe = 21,
  kHandAxe = 24,   // axe, range 1 - 2
  kBow = 31,
  kFlierBow = 32,  // doubles its attack against fliers
  kFireTome = 40,
  kStaff = 58,
  kVulnerary = 70,
  kGuard = 74,     // no critical hit against its holder
};

class CombatTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    OptSound = 1;
    PlainMap();
    Item(kSword, 1, 5, 90, 0, 5, 1);
    Item(kLance, 2, 7, 80, 0, 8, 1);
    Item(kJavelin, 2, 6, 70, 0, 9, 12);
    Item(kAxe, 3, 8, 70, 0, 10, 1);
    Item(kHandAxe, 3, 7, 65, 0, 9, 12);
    Item(kBow, 4, 6, 85, 0, 5, 2);
    Item(kFlierBow, 4, 6, 85, 0, 5, 2, 1);
    Item(kFireTome, 5, 5, 90, 0, 4, 12);
    Item(kStaff, 8, 10, 100, 0, 2, 1);
    Item(kVulnerary, 0, 0, 0, 0, 0, 0);
    ItemTable[kVulnerary].MaxUses = 3;
    Item(kGuard, 0, 0, 0, 0, 0, 0);
  }

  static void Item(uint8_t kind, uint8_t type, uint8_t might, uint8_t hit, uint8_t crit,
                   uint8_t weight, uint8_t range, uint8_t antiFlier = 0) {
    ItemRecord& r = ItemTable[kind];
    r = {};
    r.ItemType = type;
    r.ReqLevel = 1;
    r.Might = might;
    r.Hit = hit;
    r.Crit = crit;
    r.Weight = weight;
    r.Range = range;
    r.AntiFlier = antiFlier;
  }

  // A unit on the map at (x, y) with one weapon and plain stats.
  static UnitRecord& Unit(int u, uint8_t side, int x, int y, uint8_t weapon) {
    UnitRecord& r = UnitTable[u];
    r = {};
    r.NameId = uint8_t(u - 1);
    r.Side = side;
    r.ClassId = side == 2 ? 100 : 1;
    r.Level = 5;
    r.MaxHp = r.Hp = 30;
    r.Str = 10;
    r.Mag = 10;
    r.Skl = 5;
    r.Spd = 8;
    r.Lck = 5;
    r.Def = 3;
    r.Res = 2;
    r.Move = 5;
    r.Items[0] = {weapon, 0};
    for (uint8_t& l : r.WeaponLevel) l = 1;
    r.X = uint8_t(x);
    r.Y = uint8_t(y);
    MapLayers[y][x][1] = uint8_t(u);
    return r;
  }

  // The player unit `u` has walked to (x, y) and acts there: it is off the unit layer until
  // its action ends, and its walk ends on that cell.
  static void Walked(int u, int x, int y) {
    UnitRecord& r = UnitTable[u];
    if (OnMap(r.X, r.Y) && MapLayers[r.Y][r.X][1] == u) MapLayers[r.Y][r.X][1] = 0;
    PathX[0] = int16_t(x);
    PathY[0] = int16_t(y);
    PathStep = 0;
    SelectedUnit = int16_t(u);
  }

  static void CursorOn(int x, int y) {
    ScrollPx = ScrollPy = 0;
    CursorPx = int16_t(x * 32);
    CursorPy = int16_t(y * 32);
  }

  // The last text printed on a window at exactly (x, y), "" when none.
  static std::string TextAt(platform::Surf s, int x, int y) {
    std::string found;
    for (const headless::TextEntry& e : headless::Texts())
      if (e.surf == s && e.x == x && e.y == y) found = e.text;
    return found;
  }

  static int CountText(platform::Surf s, const std::string& text) {
    int n = 0;
    for (const headless::TextEntry& e : headless::Texts())
      if (e.surf == s && e.text == text) ++n;
    return n;
  }

  static int CountEffect(const std::string& name) {
    int n = 0;
    for (const std::string& e : headless::Effects())
      if (e == name) ++n;
    return n;
  }

  // A clock time, not before 1000 ms, at which a reseed makes the following draws have whole
  // parts r x 100 inside the given ranges. The clock only runs forward, so the caller starts
  // the scene afresh and then waits until that time.
  static int32_t ClockForRolls(const std::vector<std::pair<int, int>>& ranges) {
    headless::Advance(1000 - headless::Now());
    for (;;) {
      headless::Advance(1);
      Reseed();
      bool ok = true;
      for (auto [lo, hi] : ranges) {
        int r = int(Rnd() * 100);
        if (r < lo || r >= hi) ok = false;
      }
      if (ok) return headless::Now();
    }
  }

  // A seed whose draws (in order) have whole parts r x 100 inside the given ranges.
  static uint64_t SeedForRolls(const std::vector<std::pair<int, int>>& ranges) {
    for (uint64_t seed = 1;; ++seed) {
      SeedRandom(seed);
      bool ok = true;
      for (auto [lo, hi] : ranges) {
        int r = int(Rnd() * 100);
        if (r < lo || r >= hi) ok = false;
      }
      if (ok) return seed;
    }
  }
};
