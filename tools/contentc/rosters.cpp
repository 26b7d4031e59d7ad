// Roster sources: one block per unit ("unit N", then fields, several per line separated by ';'),
// plus "include FILE" (start from another roster) and "adjust side S field delta ..." (change a
// field of every unit of a side defined so far). X and Y come from map1's placements.
#include <algorithm>

#include "contentc.h"
#include "rules/kinds.h"
#include "source_text.h"

namespace contentc {

namespace {

// The position in this list is the stat number i of StatByte, so it must follow the record's byte
// order: "def" is 5, with its value at offset 19 and its growth at 20.
const char* const kStats[] = {"str", "mag", "skl", "spd", "lck", "def", "res"};
// The position is the index into WeaponLevel, one below the item table's type number: sword is 0
// here and 1 there.
const char* const kWeaponTypes[] = {"sword", "lance", "axe", "bow", "fire", "thunder", "ice", "staff"};

int StatIndex(const std::string& w) {
  for (int i = 0; i < 7; ++i)
    if (w == kStats[i]) return i;
  return -1;
}

// Stat i's value byte and growth byte (offsets 9 + 2i and 10 + 2i).
uint8_t* StatByte(UnitRecord& u, int i) { return reinterpret_cast<uint8_t*>(&u) + 9 + 2 * i; }

// State shared by a roster and the files it includes. The first three members are references, so
// fields are written straight into the caller's units, and the arrays are indexed by unit number.
struct RosterBuild {
  const std::vector<std::string>& ItemNames;
  const ItemRecord (&Items)[kItemCount + 1];
  UnitRecord (&Units)[kUnitCount + 1];
  bool Defined[kUnitCount + 1] = {};
  // This and HasAi tell which meaning byte 7 of the unit has been given; UnitField lets at most
  // one of them be set.
  bool HasHpGrowth[kUnitCount + 1] = {};
  bool HasAi[kUnitCount + 1] = {};
  int Depth = 0;
};

bool Fail(const SourceFile& f, int li, const std::string& m, std::string& error) {
  error = Where(f, li, m);
  return false;
}

// A number is taken as the kind before names are tried. The search goes on after a match, because
// a name shared by two kinds must be refused rather than settled by order.
bool ResolveItem(const RosterBuild& b, const std::string& word, int& kind, std::string& why) {
  long k;
  if (ParseNumber(word, 1, kItemCount, k)) {
    kind = (int)k;
    return true;
  }
  kind = 0;
  for (int i = 1; i <= kItemCount; ++i)
    if (b.ItemNames[i] == word) {
      if (kind != 0) {
        why = "item name \"" + word + "\" is ambiguous (kinds " + std::to_string(kind) + " and " +
              std::to_string(i) + "); give the kind number";
        return false;
      }
      kind = i;
    }
  if (kind == 0) why = "unknown item \"" + word + "\"";
  return kind != 0;
}

// Works like ResolveItem, but against UnitName. "未定" matches 9 and then 10, so it is ambiguous and
// needs its number.
bool ResolveName(const std::string& word, int& id, std::string& why) {
  long v;
  if (ParseNumber(word, 0, 255, v)) {
    id = (int)v;
    return true;
  }
  id = 0;
  for (int i = 1; i <= 101; ++i)
    if (UnitName(i) == word) {
      if (id != 0) {
        why = "unit name \"" + word + "\" is ambiguous; give the name number";
        return false;
      }
      id = i;
    }
  if (id == 0) why = "unknown unit name \"" + word + "\"";
  return id != 0;
}

// One field clause of a unit block.
bool UnitField(RosterBuild& b, int unit, const std::vector<std::string>& w, const SourceFile& f, int li,
               std::string& error) {
  UnitRecord& u = b.Units[unit];
  const std::string& key = w[0];
  auto number = [&](size_t i, long lo, long hi, long& v) {
    if (i >= w.size() || !ParseNumber(w[i], lo, hi, v)) {
      error = Where(f, li, key + " needs a number " + std::to_string(lo) + ".." + std::to_string(hi));
      return false;
    }
    return true;
  };
  auto arity = [&](size_t count) {
    if (w.size() != count) {
      error = Where(f, li, key + " takes " + std::to_string(count - 1) + " value(s)");
      return false;
    }
    return true;
  };
  long v, g;
  if (key == "name") {
    std::string why;
    int id;
    if (!arity(2)) return false;
    if (!ResolveName(w[1], id, why)) return Fail(f, li, why, error);
    u.NameId = (uint8_t)id;
  } else if (key == "like") {
    if (!arity(2) || !number(1, 1, kUnitCount, v)) return false;
    if (!b.Defined[v]) return Fail(f, li, "unit " + w[1] + " is not defined before unit " + std::to_string(unit), error);
    // Copies the whole record, wiping fields given earlier in this block, so "like" belongs first.
    // The two flags go along because byte 7 was copied too.
    u = b.Units[v];
    b.HasHpGrowth[unit] = b.HasHpGrowth[v];
    b.HasAi[unit] = b.HasAi[v];
  } else if (key == "class") {
    if (!arity(2) || !number(1, 0, 255, v)) return false;
    u.ClassId = (uint8_t)v;
  } else if (key == "side") {
    if (!arity(2) || !number(1, 0, 2, v)) return false;
    u.Side = (uint8_t)v;
  } else if (key == "level") {
    if (!arity(2) || !number(1, 1, 255, v)) return false;
    u.Level = (uint8_t)v;
  } else if (key == "exp") {
    if (!arity(2) || !number(1, 0, 99, v)) return false;
    u.Exp = (uint8_t)v;
  } else if (key == "move") {
    if (!arity(2) || !number(1, 0, 100, v)) return false;
    u.Move = (uint8_t)v;
  } else if (key == "hp") {
    if (!arity(2) || !number(1, 1, 255, v)) return false;
    u.MaxHp = u.Hp = (uint8_t)v;
  } else if (key == "hpgrowth") {
    if (!arity(2) || !number(1, 0, 255, v)) return false;
    if (b.HasAi[unit]) return Fail(f, li, "byte 7 is already the behaviour class (ai)", error);
    u.HpGrowth = (uint8_t)v;
    b.HasHpGrowth[unit] = true;
  } else if (key == "ai") {
    if (!arity(2) || !number(1, 0, 6, v)) return false;
    if (b.HasHpGrowth[unit]) return Fail(f, li, "byte 7 is already the HP growth (hpgrowth)", error);
    u.AiMode = (uint8_t)v;
    b.HasAi[unit] = true;
  } else if (StatIndex(key) >= 0) {
    if (w.size() != 2 && w.size() != 3) return Fail(f, li, key + " takes a value and optionally a growth rate", error);
    if (!number(1, 0, 255, v)) return false;
    *StatByte(u, StatIndex(key)) = (uint8_t)v;
    if (w.size() == 3) {
      if (!number(2, 0, 255, g)) return false;
      *(StatByte(u, StatIndex(key)) + 1) = (uint8_t)g;
    }
  } else if (key == "items") {
    if (w.size() > 8) return Fail(f, li, "a unit carries at most 7 items", error);
    // The list replaces all items, including those taken over by "like" or an include; slots not
    // named stay empty.
    for (auto& s : u.Items) s = ItemSlot{};
    for (size_t i = 1; i < w.size(); ++i) {
      std::string word = w[i], why;
      // -1 means no uses were given, which keeps an explicit ":0" apart from the default. "3:5"
      // gives kind 3 with 5 uses.
      long uses = -1;
      size_t colon = word.rfind(':');
      if (colon != std::string::npos) {
        if (!ParseNumber(word.substr(colon + 1), 0, 255, uses))
          return Fail(f, li, "uses \"" + word.substr(colon + 1) + "\" is not a number", error);
        word = word.substr(0, colon);
      }
      int kind;
      if (!ResolveItem(b, word, kind, why)) return Fail(f, li, why, error);
      // A new item starts full: its MaxUses, or 3 for the healing items and keys that have none.
      if (uses < 0) uses = b.Items[kind].MaxUses ? b.Items[kind].MaxUses : (kind >= kVulnerary ? 3 : 0);
      u.Items[i - 1] = {(uint8_t)kind, (uint8_t)uses};
    }
  } else if (key == "weapons") {
    // Types not named fall back to level 0, so a unit made with "like" must list its levels in
    // full.
    for (auto& l : u.WeaponLevel) l = 0;
    for (size_t i = 1; i < w.size(); ++i) {
      size_t eq = w[i].find('=');
      int type = -1, level = -1;
      if (eq != std::string::npos) {
        for (int t = 0; t < 8; ++t)
          if (w[i].substr(0, eq) == kWeaponTypes[t]) type = t;
        level = LevelFromLetter(w[i].substr(eq + 1));
      }
      if (type < 0 || level < 0)
        return Fail(f, li, "weapon level \"" + w[i] + "\" is not type=letter (sword lance axe bow fire thunder ice staff; - C B A)", error);
      u.WeaponLevel[type] = (uint8_t)level;
    }
  } else {
    return Fail(f, li, "unknown unit field \"" + key + "\"", error);
  }
  return true;
}

// Changes the units defined so far, so its place in the source matters: units first defined later
// are not touched, and a field set later replaces the adjusted value.
bool Adjust(RosterBuild& b, const std::vector<std::string>& w, const SourceFile& f, int li, std::string& error) {
  long side;
  if (w.size() < 5 || w[1] != "side" || !ParseNumber(w[2], 1, 2, side) || (w.size() - 3) % 2 != 0)
    return Fail(f, li, "adjust is \"adjust side S field delta [field delta ...]\"", error);
  for (size_t i = 3; i < w.size(); i += 2) {
    long d;
    if (!ParseNumber(w[i + 1], -255, 255, d)) return Fail(f, li, "delta \"" + w[i + 1] + "\" is not a number", error);
    int stat = StatIndex(w[i]);
    bool growth = w[i] == "growth";
    if (stat < 0 && !growth && w[i] != "hp" && w[i] != "move")
      return Fail(f, li, "adjust knows hp, move, growth and the seven stats, not \"" + w[i] + "\"", error);
    // Adds in long and clamps to 0..255 so a byte cannot wrap round: 250 + 10 gives 255 and 3 - 5
    // gives 0.
    auto add = [d](uint8_t& byte) { byte = (uint8_t)std::min(255L, std::max(0L, (long)byte + d)); };
    for (int u = 1; u <= kUnitCount; ++u) {
      UnitRecord& r = b.Units[u];
      if (!b.Defined[u] || r.Side != side) continue;
      if (stat >= 0) add(*StatByte(r, stat));
      else if (w[i] == "move") add(r.Move);
      else if (w[i] == "hp") {
        add(r.MaxHp);
        if (r.MaxHp == 0) r.MaxHp = 1;
        r.Hp = r.MaxHp;
      } else {
        for (int s = 0; s < 7; ++s) add(*(StatByte(r, s) + 1));
        // Byte 7 is changed only where it was given as growth; elsewhere it may hold the ai
        // number, which a delta would alter.
        if (b.HasHpGrowth[u]) add(r.HpGrowth);
      }
    }
  }
  return true;
}

// Reads clauses in order and calls itself for includes, filling the same RosterBuild. Depth is 1
// for the first file, so three nested includes fit and a file that includes itself ends in an
// error. It is only lowered on success, since any failure stops the whole read.
bool ReadRoster(RosterBuild& b, const std::string& path, std::string& error) {
  if (++b.Depth > 4) {
    error = path + ": includes nest too deep";
    return false;
  }
  SourceFile f;
  if (!ReadSource(path, f, error)) return false;
  // Local to this file, so a block open at the end of an included file does not go on in the one
  // that included it.
  int unit = 0;
  for (int li = 0; li < (int)f.Lines.size(); ++li) {
    for (const std::string& clause : Clauses(StripComment(f.Lines[li]))) {
      std::vector<std::string> w = Words(clause);
      if (w[0] == "unit") {
        long v;
        if (w.size() != 2 || !ParseNumber(w[1], 1, kUnitCount, v))
          return Fail(f, li, "a unit block starts with \"unit N\", N 1..101", error);
        unit = (int)v;
        // The record is not cleared, so a second block for a unit, say after an include, changes
        // only the fields it names.
        b.Defined[unit] = true;
      } else if (w[0] == "include") {
        if (w.size() != 2 || unit != 0) return Fail(f, li, "\"include FILE\" comes before the first unit", error);
        // The include path is relative to the including file. Without a slash npos + 1 wraps to 0
        // and dir is empty.
        std::string dir = path.substr(0, path.find_last_of('/') + 1);
        if (!ReadRoster(b, dir + w[1], error)) return false;
      } else if (w[0] == "adjust") {
        if (!Adjust(b, w, f, li, error)) return false;
      } else if (unit == 0) {
        return Fail(f, li, "field \"" + w[0] + "\" outside a unit block", error);
      } else if (!UnitField(b, unit, w, f, li, error)) {
        return false;
      }
    }
  }
  --b.Depth;
  return true;
}

}  // namespace

// Clears all units, reads the source with its includes, then sets positions. When it returns
// false, units may be partly filled.
bool CompileRoster(const std::string& path, const std::vector<std::string>& itemNames,
                   const ItemRecord (&items)[kItemCount + 1], const std::vector<Placement>& map1,
                   UnitRecord (&units)[kUnitCount + 1], std::string& error) {
  for (auto& u : units) u = UnitRecord{};
  RosterBuild b{itemNames, items, units};
  if (!ReadRoster(b, path, error)) return false;
  // Every unit starts off the map, except where map1 places it.
  for (int u = 1; u <= kUnitCount; ++u) {
    units[u].Acted = 0;
    units[u].X = units[u].Y = kOffMap;
  }
  // CompileMap limits Unit to 1..kUnitCount and allows each unit once, so the index fits and no
  // position is set twice.
  for (const Placement& p : map1) {
    units[p.Unit].X = (uint8_t)p.X;
    units[p.Unit].Y = (uint8_t)p.Y;
  }
  return true;
}

// Ids outside 1..101 give an empty string. In the groups the letter counts from First: 33 lies in
// 31..39, so it gets 'A' + 2, "山賊C"; 23 gives "3章ボス". ResolveName compares against these exact
// strings, so editing one changes what rosters may write.
std::string UnitName(int id) {
  static const char* const kPlayers[] = {"カイン", "リーファ", "エバンス", "スコット",
                                         "セリシア", "レア", "ワイズ", "ルドルフ"};
  struct Group {
    int First, Last;
    const char* Stem;
  };
  static const Group kGroups[] = {{31, 39, "山賊"},     {40, 49, "槍兵士"},   {50, 59, "アーマー"},
                                  {60, 69, "弓兵士"},   {70, 79, "天馬騎士"}, {80, 89, "魔法兵士"},
                                  {90, 94, "親衛隊"},   {95, 101, "敵将軍"}};
  if (id >= 1 && id <= 8) return kPlayers[id - 1];
  if (id >= 9 && id <= 19) return "未定";
  if (id == 20) return "ダミー";
  if (id >= 21 && id <= 30) return std::to_string(id - 20) + "章ボス";
  for (const Group& g : kGroups)
    if (id >= g.First && id <= g.Last) return std::string(g.Stem) + (char)('A' + id - g.First);
  return "";
}

}  // namespace contentc
