// The content check: everything the game takes on trust from its data files. The tables here
// are the game's own fixed content (house donations, chests, hidden items, reinforcements,
// behaviour overrides), seen from the maps' side: every cell they name must be where the map
// needs it.
#include <set>

#include "contentc.h"
#include "rules/kinds.h"

namespace contentc {

namespace {

// A house at (X, Y) on the chapter's map that gives item kind Item. CheckEvents matches table and
// map both ways: each row needs a house tile, and each house tile needs a row.
struct Donation {
  int Chapter, X, Y, Item;
};
const Donation kDonations[] = {{1, 21, 29, 4},  {1, 10, 33, 33}, {2, 21, 41, 12}, {3, 2, 22, 72},
                               {3, 21, 14, 40}, {4, 20, 21, 3},  {4, 37, 11, 13}, {4, 10, 20, 54},
                               {5, 27, 23, 43}, {5, 37, 27, 9},  {5, 33, 22, 60}};

// Chapter 3's chests are told apart by their row.
const int kChestRows[] = {21, 30, 40};
constexpr int kChestChapter = 3;

struct HiddenItem {
  int Chapter, X, Y;
};
const HiddenItem kHiddenItems[] = {{1, 20, 37}, {2, 33, 44}, {3, 14, 24}, {4, 20, 32}, {4, 11, 27},
                                   {5, 25, 20}, {5, 10, 20}, {5, 5, 30},  {5, 20, 40}};

// Unit comes onto cell (X, Y) in the given turn of the chapter. The first row sends unit 74 to
// (47, 44) in turn 3 of chapter 4.
struct Arrival {
  int Chapter, Turn, Unit, X, Y;
};
const Arrival kArrivals[] = {
    {4, 3, 74, 47, 44}, {4, 3, 75, 46, 45}, {4, 3, 76, 45, 46}, {4, 3, 77, 44, 47},
    {4, 5, 87, 47, 33}, {4, 5, 88, 46, 34}, {4, 5, 89, 45, 35}, {4, 9, 78, 34, 47},
    {4, 9, 79, 35, 47}, {5, 4, 84, 47, 27}, {5, 4, 85, 47, 28}, {5, 4, 86, 47, 29},
    {5, 4, 87, 47, 30}, {5, 4, 88, 47, 31}, {5, 4, 89, 47, 32}, {5, 6, 78, 34, 47},
    {5, 6, 79, 35, 47}, {5, 7, 42, 8, 2},   {5, 7, 43, 12, 2},  {5, 8, 44, 8, 2},
    {5, 8, 52, 9, 2},   {5, 8, 97, 10, 2},  {5, 8, 53, 11, 2},  {5, 8, 45, 12, 2},
    {5, 9, 54, 9, 2},   {5, 9, 98, 10, 2},  {5, 9, 55, 11, 2},  {5, 10, 56, 8, 1},
    {5, 10, 46, 9, 1},  {5, 10, 99, 10, 1}, {5, 10, 47, 11, 1}, {5, 10, 57, 12, 1},
    {5, 11, 58, 9, 1},  {5, 11, 100, 10, 1}, {5, 11, 59, 11, 1}, {5, 12, 48, 9, 0},
    {5, 12, 101, 10, 0}, {5, 12, 49, 11, 0}};

// Tile numbers as stored in the maps. kDoor is also a closed tile with cost 255, so Enterable
// refuses it and only Reach can open it.
constexpr uint8_t kHouse = 28, kChest = 37, kDoor = 47, kThrone = 49, kGate = 19;

// The index is the roster number r used in the checks below: 0 goes with C.Normal, 1 with C.Easy.
// Keep the order the same in all of them.
const char* const kRosterNames[2] = {"unit.uni", "unit2.uni"};

// The four neighbours: left, up, right, down.
const int kStepX[4] = {-1, 0, 1, 0};
const int kStepY[4] = {0, -1, 0, 1};

std::string MapName(int chapter) { return "map" + std::to_string(chapter) + ".map"; }
std::string Cell(int x, int y) {
  return std::string("(").append(std::to_string(x)).append(", ").append(std::to_string(y)).append(")");
}

// Holds references to the image and the caller's problem list. The Check methods add a line for
// each fault and carry on, so one run reports many. Later checks therefore meet values that
// earlier ones have already reported, and must guard their own array indexes.
struct Checker {
  const ContentImage& C;
  std::vector<std::string>& Problems;

  void Problem(const std::string& s) { Problems.push_back(s); }
  // A map stores two bytes per cell, row by row: the terrain, then the unit number, 0 for none.
  // Cell (2, 1) starts at byte 2 * (kMapSize + 2). Chapters count from 1, the map array from 0.
  uint8_t Terrain(int c, int x, int y) const { return C.Maps[c - 1][2 * (kMapSize * y + x)]; }
  uint8_t UnitByte(int c, int x, int y) const { return C.Maps[c - 1][2 * (kMapSize * y + x) + 1]; }
  bool Flies(const UnitRecord& u) const { return IsFlyingClass(u.ClassId); }

  // Whether a unit could ever enter a cell: never walls, pillars or closed doors; sea and
  // castle only when it flies; otherwise a cost within its Move.
  bool Enterable(const UnitRecord& u, uint8_t terrain) const {
    uint8_t cost = MoveCostOf(terrain);
    if (cost == 255) return false;
    if (Flies(u)) return true;
    // Sea and castle are refused by name, so no Move value, however wrong, opens them to a walker.
    // With Move 6 a unit enters tile 2 (cost 6) but not tile 1 (cost 7).
    return cost != 200 && cost <= u.Move;
  }

  // --- items -----------------------------------------------------------------------------
  static int WeaponTypeOfKind(int k) {
    // Each test relies on the ones before it, so kind 35 gives 4 and kind 40 gives 5. Kinds above
    // 51 all give 7, so the answer only means something once IsWeaponKind has said yes.
    if (k <= 10) return 1;
    if (k <= 20) return 2;
    if (k <= 30) return 3;
    if (k <= 39) return 4;
    if (k <= 45) return 5;
    if (k <= 51) return 6;
    return 7;
  }

  void CheckItems() {
    for (int k = 1; k <= kItemCount; ++k) {
      const ItemRecord& r = C.Items[k];
      std::string at = "item.ite: item " + std::to_string(k) + ": ";
      if (IsWeaponKind(k)) {
        if (r.ItemType != WeaponTypeOfKind(k))
          Problem(at + "weapon type " + std::to_string(r.ItemType) + ", expected " + std::to_string(WeaponTypeOfKind(k)));
        if (r.Range != 1 && r.Range != 2 && r.Range != 12) Problem(at + "range " + std::to_string(r.Range) + " is not 1, 2 or 12");
        if (r.ReqLevel < 1 || r.ReqLevel > 3) Problem(at + "level requirement is not C, B or A");
      } else if (IsStaffKind(k)) {
        if (r.ItemType != 8) Problem(at + "a staff needs type 8");
        if (r.ReqLevel < 1 || r.ReqLevel > 3) Problem(at + "level requirement is not C, B or A");
      } else if (k <= 75) {
        // Weapon and staff kinds were taken out above, so types 1 to 8 would make another item
        // pass for one of them.
        if (r.ItemType >= 1 && r.ItemType <= 8) Problem(at + "must not be a weapon or staff");
        if (k <= kDoorKey && r.MaxUses == 0) Problem(at + "it is used up, so it needs uses");
      } else {
        // Looks at the record as 12 raw bytes, so that a stray value in any field of an unused
        // kind is found. The break keeps it to one report per item.
        const uint8_t* b = reinterpret_cast<const uint8_t*>(&r);
        for (int i = 0; i < 12; ++i)
          if (b[i]) {
            Problem(at + "unused kinds must be all zero");
            break;
          }
      }
    }
  }

  // --- rosters ---------------------------------------------------------------------------
  bool CanWield(const UnitRecord& u, int kind) const {
    if (!IsWeaponKind(kind)) return false;
    const ItemRecord& w = C.Items[kind];
    // The type is tested first because it indexes WeaponLevel: type 5 reads entry 4. A bad type is
    // only reported by CheckItems, so it can still arrive here. Levels compare as numbers: level B
    // (2) meets a requirement of C (1) but not of A (3).
    return w.ItemType >= 1 && w.ItemType <= 7 && u.WeaponLevel[w.ItemType - 1] >= w.ReqLevel && w.ReqLevel >= 1;
  }

  // Checks one roster, whose units are numbered from 1. Entry 0 of the array is not looked at.
  void CheckRoster(int r, const UnitRecord (&units)[kUnitCount + 1]) {
    const std::string file = kRosterNames[r];
    for (int i = 1; i <= kUnitCount; ++i) {
      const UnitRecord& u = units[i];
      std::string at = file + ": unit " + std::to_string(i) + ": ";
      // Looks the unit up on chapter 1's map, the only one the roster's X and Y must agree with;
      // -1 means not found. If the unit stands there twice the last cell counts, and CheckMaps
      // reports the double.
      int mx = -1, my = -1;
      for (int y = 0; y < kMapSize; ++y)
        for (int x = 0; x < kMapSize; ++x)
          if (UnitByte(1, x, y) == i) mx = x, my = y;
      if (mx >= 0 && (u.X != mx || u.Y != my))
        Problem(at + "map1.map places it on " + Cell(mx, my) + " but the roster has " + Cell(u.X, u.Y));
      if (mx < 0 && (u.X != kOffMap || u.Y != kOffMap))
        Problem(at + "not on map1.map, so X and Y must be 255, not " + Cell(u.X, u.Y));
      if (i == kPlaceholderUnit) {
        if (u.Side != 0) Problem(at + "the placeholder must have Side 0");
        continue;
      }
      if (i >= 1 && i <= 8 && u.Side != 1) Problem(at + "a player unit needs Side 1");
      // Side 0 is allowed for an entry and ends its checks here; the rules below only fit Sides 1
      // and 2.
      if (u.Side == 0) continue;
      if (u.Side > 2) {
        Problem(at + "Side " + std::to_string(u.Side) + " is not 0, 1 or 2");
        continue;
      }
      if (u.Side == 1 && (u.ClassId < 1 || u.ClassId > 8))
        Problem(at + "player class " + std::to_string(u.ClassId) + " has no sprite row (1..8)");
      if (u.Side == 2 && (u.ClassId < 100 || u.ClassId > 108))
        Problem(at + "enemy class " + std::to_string(u.ClassId) + " has no sprite row (100..108)");
      if (u.Level < 1) Problem(at + "level 0");
      if (u.Exp > 99) Problem(at + "experience above 99");
      if (u.Move < 1 || u.Move > 20) Problem(at + "Move " + std::to_string(u.Move) + " is not 1..20");
      if (u.MaxHp < 1 || u.Hp != u.MaxHp) Problem(at + "Hp must equal MaxHp, at least 1");
      if (u.Acted != 0) Problem(at + "starts as having acted");
      if (u.Side == 2 && u.AiMode > 6) Problem(at + "behaviour class " + std::to_string(u.AiMode) + " is not 0..6");
      for (int s = 0; s < 7; ++s) {
        int k = u.Items[s].ItemKind, uses = u.Items[s].ItemUses;
        if (k == 0) continue;
        std::string slot = at + "slot " + std::to_string(s) + ": ";
        // Must come before C.Items[k] is read: only kinds up to 75 have a uses limit to compare
        // with.
        if (k > 75) {
          Problem(slot + "item kind " + std::to_string(k) + " is not a defined item");
          continue;
        }
        int max = C.Items[k].MaxUses;
        // With MaxUses 5 a slot may hold 1 to 5 uses. MaxUses 0 marks an item that never wears
        // out, and then 0 to 3 is accepted.
        if (max > 0 ? (uses < 1 || uses > max) : uses > 3)
          Problem(slot + "item " + std::to_string(k) + " has " + std::to_string(uses) + " uses");
      }
      if (u.Side == 2) {
        int k = u.Items[0].ItemKind;
        if (!CanWield(u, k))
          Problem(at + "an enemy needs in slot 0 a weapon of range 1, 2 or 12 that its weapon levels allow (slot 0 holds item " +
                  std::to_string(k) + ")");
      }
    }
  }

  // --- maps ------------------------------------------------------------------------------
  // Cells unit 1 can walk to (any number of turns, other units ignored). With `keys`, closed
  // doors open once the chapter's door key has been collected from a house that is reached;
  // without, every door stays shut.
  void Reach(int c, bool keys, bool (&reached)[kMapSize][kMapSize]) const {
    for (auto& col : reached)
      for (bool& b : col) b = false;
    // The walker is always judged by unit 1's Move and class in the normal roster, whichever
    // roster a caller is checking.
    const UnitRecord& leader = C.Normal[1];
    int sx = -1, sy = -1;
    for (int y = 0; y < kMapSize; ++y)
      for (int x = 0; x < kMapSize; ++x)
        if (UnitByte(c, x, y) == 1) sx = x, sy = y;
    // Without a leader on the map nothing is reached, so the callers also report goals, houses and
    // chests as unreachable.
    if (sx < 0) return;
    reached[sy][sx] = true;
    // Sweeps the whole map until a sweep adds no cell. Growth to the right and down can run far in
    // one sweep, to the left and up only one cell at a time. It ends because cells are only ever
    // added.
    for (bool grew = true; grew;) {
      grew = false;
      // Worked out afresh before each sweep: a key house reached in one sweep opens doors from the
      // next sweep on, which is sure to come because reaching the house set grew.
      bool haveKey = false;
      for (const Donation& d : kDonations)
        if (keys && d.Chapter == c && d.Item == kDoorKey && Terrain(c, d.X, d.Y) == kHouse && reached[d.Y][d.X])
          haveKey = true;
      for (int y = 0; y < kMapSize; ++y)
        for (int x = 0; x < kMapSize; ++x) {
          if (reached[y][x]) continue;
          uint8_t t = Terrain(c, x, y);
          bool door = t == kDoor;
          // Doors skip the Enterable test, which would refuse them for their cost of 255; the key
          // test below decides instead.
          if (!door && !Enterable(leader, t)) continue;
          for (int d = 0; d < 4; ++d) {
            int nx = x + kStepX[d], ny = y + kStepY[d];
            // OnMap must come first, since a cell on the edge has neighbours outside the array.
            if (!OnMap(nx, ny) || !reached[ny][nx]) continue;
            // A door is opened from a neighbouring cell inside the outer ring of the map.
            if (door && (!haveKey || nx < 1 || nx > 46 || ny < 1 || ny > 46)) continue;
            reached[y][x] = true;
            grew = true;
            break;
          }
        }
    }
  }

  void CheckMaps() {
    // Which chapter places each enemy (map or reinforcement row).
    std::set<int> placedBy[kUnitCount + 1];
    // Player units found on each chapter's map. Chapters are walked in rising order because each
    // is compared with the set of the one before.
    std::set<int> players[kChapters + 1];
    for (int c = 1; c <= kChapters; ++c) {
      const std::string map = MapName(c);
      bool seen[kUnitCount + 1] = {};
      for (int y = 0; y < kMapSize; ++y)
        for (int x = 0; x < kMapSize; ++x) {
          uint8_t t = Terrain(c, x, y), u = UnitByte(c, x, y);
          std::string at = map + ": cell " + Cell(x, y) + ": ";
          if (t > 59) Problem(at + "tile " + std::to_string(t) + " is not on the terrain sheet (0..59)");
          if (u == 0) continue;
          // Leaves the cell before u is used as an index into seen and the rosters.
          if (u > kUnitCount) {
            Problem(at + "unit " + std::to_string(u) + " is out of range 1..101");
            continue;
          }
          if (u == kPlaceholderUnit) Problem(at + "the placeholder unit 20 never stands on the map");
          if (seen[u]) Problem(at + "unit " + std::to_string(u) + " is placed in two cells");
          seen[u] = true;
          // The unit must fit its cell in both rosters, as Side, class and Move may differ between
          // them. The sets filled after this loop go by the normal roster's Side alone.
          for (int r = 0; r < 2; ++r) {
            const UnitRecord& rec = r == 0 ? C.Normal[u] : C.Easy[u];
            if (rec.Side != 1 && rec.Side != 2)
              Problem(at + "unit " + std::to_string(u) + " has Side " + std::to_string(rec.Side) + " in " + kRosterNames[r]);
            else if (!Enterable(rec, t))
              Problem(at + "unit " + std::to_string(u) + " stands on tile " + std::to_string(t) + ", which it cannot enter (" + kRosterNames[r] + ")");
          }
          if (C.Normal[u].Side == 1) players[c].insert(u);
          if (C.Normal[u].Side == 2) placedBy[u].insert(c);
        }
      if (!seen[1]) Problem(map + ": unit 1 (the leader) is not on the map");
      // Needs the complete seen table, so it must stay after the scan of the map.
      CheckArrivals(c, seen);
      CheckEvents(c);
      CheckSoftLocks(c);
      // The boss number follows from the chapter: chapter 3 has unit 23. CheckSoftLocks uses the
      // same sum.
      int boss = 20 + c;
      int bx = -1, by = -1;
      for (int y = 0; y < kMapSize; ++y)
        for (int x = 0; x < kMapSize; ++x)
          if (UnitByte(c, x, y) == boss) bx = x, by = y;
      if (bx < 0)
        Problem(map + ": the chapter's boss, unit " + std::to_string(boss) + ", is not on the map");
      else if (Terrain(c, bx, by) != kThrone && Terrain(c, bx, by) != kGate)
        Problem(map + ": cell " + Cell(bx, by) + ": the boss, unit " + std::to_string(boss) + ", must hold a throne or gate");
      else if (C.Normal[boss].AiMode != 1)
        Problem(kRosterNames[0] + std::string(": unit ") + std::to_string(boss) + ": the boss must hold its place (behaviour class 1)");
      // Player units may join in a later chapter, but once placed they must be placed in the next
      // one too. Chapter 1 has nothing to compare with.
      if (c > 1)
        for (int p : players[c - 1])
          if (!players[c].count(p))
            Problem(map + ": player unit " + std::to_string(p) + " of the chapter before is not placed");
    }
    std::set<int> sentBy[kUnitCount + 1];
    for (const Arrival& a : kArrivals) sentBy[a.Unit].insert(a.Chapter);
    for (int u = 1; u <= kUnitCount; ++u) {
      // Chapters 4 and 5 send some of the same units again; that is the one reuse allowed.
      if (placedBy[u].empty() && sentBy[u] == std::set<int>{4, 5}) continue;
      placedBy[u].insert(sentBy[u].begin(), sentBy[u].end());
      // The sets are sorted, so the message names the lowest and highest chapter, even if there
      // are three. A unit both on the map and arriving in the same chapter counts once here;
      // CheckArrivals reports it.
      if (placedBy[u].size() > 1)
        Problem("unit " + std::to_string(u) + ": enemy placed by more than one chapter (" + MapName(*placedBy[u].begin()) +
                " and " + MapName(*placedBy[u].rbegin()) + ")");
    }
  }

  // Whether a normal hit of player unit p, with a weapon it joins with and its roster numbers,
  // takes HP off enemy e. Only weapons that never wear out count.
  bool CanWound(const UnitRecord& p, const UnitRecord& e) const {
    for (const ItemSlot& s : p.Items) {
      if (!CanWield(p, s.ItemKind) || C.Items[s.ItemKind].MaxUses != 0) continue;
      const ItemRecord& w = C.Items[s.ItemKind];
      // Types 5 to 7, the weapon kinds from 40 up, set Mag against Res; the others set Str against
      // Def.
      const bool magic = w.ItemType >= 5;
      // The comparison is strict: Might 5 and Str 6 make 11, which wounds Def 10 but not Def 11.
      if (w.Might + (magic ? p.Mag : p.Str) > (magic ? e.Res : e.Def)) return true;
    }
    return false;
  }

  // A chapter stays winnable whatever units fall, each taking everything it carries; only the
  // leader's fall ends the game. Any unit may end up holding every door key of the chapter (it
  // visits the key houses, the others hand it theirs), so the goal must be reachable with every
  // door shut. And since the leader may be the last one standing, he alone must wound the
  // goal's holder with a normal hit, at his roster numbers (numbers only grow) with the weapons
  // he joins with: an army thinned to units that cannot wound the boss waits at the goal until
  // the turn limit.
  void CheckSoftLocks(int c) {
    const std::string map = MapName(c);
    bool reached[kMapSize][kMapSize];
    // Stricter than the search in CheckEvents, which lets the key open doors. A goal behind a door
    // can pass there and still fail here.
    Reach(c, false, reached);
    bool seizable = false;
    for (int y = 0; y < kMapSize; ++y)
      for (int x = 0; x < kMapSize; ++x) seizable |= (Terrain(c, x, y) == kThrone || Terrain(c, x, y) == kGate) && reached[y][x];
    if (!seizable)
      Problem(map + ": with every door shut (its key lost with the unit that carried it) no throne or gate can be reached on foot");
    const int boss = 20 + c;
    // Run for both rosters, since leader and boss may have other numbers in each.
    for (int r = 0; r < 2; ++r) {
      const UnitRecord(&units)[kUnitCount + 1] = r == 0 ? C.Normal : C.Easy;
      if (!CanWound(units[1], units[boss]))
        Problem(map + ": the leader alone cannot wound the boss, unit " + std::to_string(boss) + ", on the goal (" +
                kRosterNames[r] + ")");
    }
  }

  // onMap tells which units stand on this chapter's map at the start. The target cell must be
  // empty in that starting layout and enterable for the unit in both rosters.
  void CheckArrivals(int c, const bool (&onMap)[kUnitCount + 1]) {
    const std::string map = MapName(c);
    for (const Arrival& a : kArrivals) {
      if (a.Chapter != c) continue;
      std::string at = map + ": turn " + std::to_string(a.Turn) + " arrival of unit " + std::to_string(a.Unit) +
                       " at " + Cell(a.X, a.Y) + ": ";
      if (onMap[a.Unit]) Problem(at + "the unit is already on the map at the start");
      if (UnitByte(c, a.X, a.Y) != 0) Problem(at + "the cell holds unit " + std::to_string(UnitByte(c, a.X, a.Y)));
      for (int r = 0; r < 2; ++r) {
        const UnitRecord& u = r == 0 ? C.Normal[a.Unit] : C.Easy[a.Unit];
        if (u.Side != 2) Problem(at + "not an enemy in " + kRosterNames[r]);
        else if (!Enterable(u, Terrain(c, a.X, a.Y)))
          Problem(at + "the unit cannot enter tile " + std::to_string(Terrain(c, a.X, a.Y)) + " (" + kRosterNames[r] + ")");
      }
    }
  }

  void CheckEvents(int c) {
    const std::string map = MapName(c);
    bool reached[kMapSize][kMapSize];
    // Keys count here, so houses, chests and hidden items may lie behind doors if a house giving
    // the door key can be reached first.
    Reach(c, true, reached);
    for (const Donation& d : kDonations)
      if (d.Chapter == c && Terrain(c, d.X, d.Y) != kHouse)
        Problem(map + ": cell " + Cell(d.X, d.Y) + ": the house giving item " + std::to_string(d.Item) +
                " needs tile 28, it has " + std::to_string(Terrain(c, d.X, d.Y)));
    bool seizable = false, anyDoor = false;
    bool chestInRow[3] = {};
    for (int y = 0; y < kMapSize; ++y)
      for (int x = 0; x < kMapSize; ++x) {
        uint8_t t = Terrain(c, x, y);
        std::string at = map + ": cell " + Cell(x, y) + ": ";
        if (t == kHouse) {
          bool listed = false;
          // The && chain is evaluated before |=, so a row counts only if chapter, X and Y all
          // match.
          for (const Donation& d : kDonations) listed |= d.Chapter == c && d.X == x && d.Y == y;
          if (!listed) Problem(at + "a house that gives nothing (tile 28 without a donation)");
          else if (!reached[y][x]) Problem(at + "the house cannot be reached on foot");
        }
        if (t == kChest) {
          if (!reached[y][x]) Problem(at + "the chest cannot be reached on foot");
          // Notes which of the three rows hold a chest; a row left without one is reported after
          // the scan. Further chests in the same row pass.
          if (c == kChestChapter)
            for (int i = 0; i < 3; ++i) chestInRow[i] |= y == kChestRows[i];
        }
        if ((t == kThrone || t == kGate) && reached[y][x]) seizable = true;
        anyDoor |= t == kDoor;
      }
    if (!seizable) Problem(map + ": no throne (49) or gate (19) that unit 1 can reach on foot");
    if (c == kChestChapter) {
      for (int i = 0; i < 3; ++i)
        if (!chestInRow[i]) Problem(map + ": no chest in row " + std::to_string(kChestRows[i]));
      if (!anyDoor) Problem(map + ": the fort has no door for the key of the house at (2, 22)");
    }
    // Only reachability is tested for hidden items; no special tile is asked for.
    for (const HiddenItem& h : kHiddenItems)
      if (h.Chapter == c && !reached[h.Y][h.X])
        Problem(map + ": cell " + Cell(h.X, h.Y) + ": the hidden item cannot be reached on foot");
  }
};

}  // namespace

// Runs all checks and returns true only if none of them added a problem. The list is cleared
// first, so lines from an earlier call neither stay nor spoil the result.
bool ValidateContent(const ContentImage& image, std::vector<std::string>& problems) {
  problems.clear();
  Checker check{image, problems};
  check.CheckItems();
  check.CheckRoster(0, image.Normal);
  check.CheckRoster(1, image.Easy);
  check.CheckMaps();
  return problems.empty();
}

}  // namespace contentc
