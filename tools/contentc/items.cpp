// The item table source: a header row naming the columns, then one row per item kind.
// Kinds that have no row stay all zero (unused).
#include <map>

#include "contentc.h"
#include "source_text.h"

namespace contentc {

namespace {

// The order here fixes the number that cell() takes for each column, whatever order the header
// uses; hi and v in CompileItems follow it from column 4 on.
const char* const kColumns[] = {"kind", "name", "type", "req", "weight", "might",
                                "hit", "range", "uses", "crit", "antiflier"};
constexpr int kColumnCount = 11;

// Weapon types by the word a source uses; "item" is anything that is not a weapon.
const std::map<std::string, int> kTypes = {{"item", 0},  {"sword", 1}, {"lance", 2},
                                           {"axe", 3},   {"bow", 4},   {"fire", 5},
                                           {"thunder", 6}, {"ice", 7}, {"staff", 8}};

}  // namespace

// Clears items and names first, then takes the first non-blank line as the header and each later
// one as a row. The first error returns false with the rows before it already stored.
bool CompileItems(const std::string& path, ItemRecord (&items)[kItemCount + 1],
                  std::vector<std::string>& names, std::string& error) {
  SourceFile file;
  if (!ReadSource(path, file, error)) return false;
  for (auto& r : items) r = ItemRecord{};
  names.assign(kItemCount + 1, "");
  int column[kColumnCount];
  bool haveHeader = false;
  for (int li = 0; li < (int)file.Lines.size(); ++li) {
    std::vector<std::string> w = Words(StripComment(file.Lines[li]));
    if (w.empty()) continue;
    if (!haveHeader) {
      // Eleven words that must cover eleven different names leave no room for a repeated or extra
      // column.
      if ((int)w.size() != kColumnCount) {
        error = Where(file, li, "the header must name the " + std::to_string(kColumnCount) +
                                    " columns kind name type req weight might hit range uses crit antiflier");
        return false;
      }
      // column[c] is where the source puts column c: with a header starting "name kind", column[0]
      // is 1 and column[1] is 0, so cell(0) reads the second word of a row.
      for (int c = 0; c < kColumnCount; ++c) {
        column[c] = -1;
        for (int k = 0; k < kColumnCount; ++k)
          if (w[k] == kColumns[c]) column[c] = k;
        if (column[c] < 0) {
          error = Where(file, li, std::string("the header has no column \"") + kColumns[c] + "\"");
          return false;
        }
      }
      haveHeader = true;
      continue;
    }
    if ((int)w.size() != kColumnCount) {
      error = Where(file, li, "a row needs " + std::to_string(kColumnCount) + " values, this one has " +
                                  std::to_string(w.size()));
      return false;
    }
    auto cell = [&](int c) -> const std::string& { return w[column[c]]; };
    long kind;
    if (!ParseNumber(cell(0), 1, kItemCount, kind)) {
      error = Where(file, li, "item kind \"" + cell(0) + "\" is not 1..101");
      return false;
    }
    // A filled name also marks the kind as seen, so no separate flag is kept.
    if (!names[kind].empty()) {
      error = Where(file, li, "item kind " + std::to_string(kind) + " has a second row");
      return false;
    }
    names[kind] = cell(1);
    auto type = kTypes.find(cell(2));
    if (type == kTypes.end()) {
      error = Where(file, li, "unknown item type \"" + cell(2) +
                                  "\" (sword lance axe bow fire thunder ice staff item)");
      return false;
    }
    int req = LevelFromLetter(cell(3));
    if (req < 0) {
      error = Where(file, li, "level requirement \"" + cell(3) + "\" is not -, C, B or A");
      return false;
    }
    long v[7];
    // Highest values of columns 4 to 10, so range (column 7) takes hi[3], which is 12. None
    // exceeds 255, which lets the casts below keep the full value.
    const long hi[7] = {255, 255, 255, 12, 255, 255, 1};
    for (int c = 4; c < kColumnCount; ++c)
      if (!ParseNumber(cell(c), 0, hi[c - 4], v[c - 4])) {
        error = Where(file, li, std::string("column ") + kColumns[c] + " value \"" + cell(c) +
                                    "\" is not 0.." + std::to_string(hi[c - 4]));
        return false;
      }
    ItemRecord& r = items[kind];
    r.ItemType = (uint8_t)type->second;
    r.ReqLevel = (uint8_t)req;
    r.Weight = (uint8_t)v[0];
    r.Might = (uint8_t)v[1];
    r.Hit = (uint8_t)v[2];
    r.Range = (uint8_t)v[3];
    r.MaxUses = (uint8_t)v[4];
    r.Crit = (uint8_t)v[5];
    r.AntiFlier = (uint8_t)v[6];
    // Only types 1 to 7 are held to these ranges; a staff (8) or plain item (0) may have any range
    // 0..12.
    if (r.ItemType >= 1 && r.ItemType <= 7 && r.Range != 1 && r.Range != 2 && r.Range != 12) {
      error = Where(file, li, "a weapon's range must be 1, 2 or 12");
      return false;
    }
  }
  // Reached with a blank or comment-only source. A header without rows passes and leaves every
  // kind unused.
  if (!haveHeader) {
    error = path + ": no header row";
    return false;
  }
  return true;
}

}  // namespace contentc
