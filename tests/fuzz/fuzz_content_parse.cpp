// Fuzz target, parse only: one content file as the game reads it, and what is derived from it
// at once. Header byte: bits 0-1 the file (0 the item table, 1 a roster, 2 a map), bit 2 EASY,
// bits 3-5 the chapter of the map (1 + value % 5). The rest of the input is the file's bytes.
// A file is taken exactly when it fills its table; then every name and lookup the game makes
// of it stays inside its tables.
#include "core/state.h"
#include "data/gamedata.h"
#include "display/renderer.h"
#include "fuzz/fuzz_input.h"
#include "platform/headless/headless.h"

namespace {
constexpr size_t kItemFileSize = 1212, kRosterFileSize = 5858, kMapFileSize = 4608;
}

int FuzzOne(const uint8_t* data, size_t size) {
  const uint8_t head = size > 0 ? data[0] : 0;
  const fuzz::Bytes file = size > 0 ? fuzz::Bytes(data + 1, data + size) : fuzz::Bytes();
  const bool easy = (head & 4) != 0;
  const int chapter = 1 + ((head >> 3) & 7) % 5;
  switch (head & 3) {
    case 0: {
      headless::PutFile("data/item.ite", file);
      if (LoadItemTable() != (file.size() >= kItemFileSize)) fuzz::Fail("the item table was taken or refused wrongly");
      for (int k = 0; k < 256; ++k)
        if (ItemName(k) == nullptr || (ItemOf(k).ItemType != 0 && !ValidItem(k))) fuzz::Fail("an item kind outside the table");
      break;
    }
    case 1: {
      const char* name = easy ? "data/unit2.uni" : "data/unit.uni";
      headless::PutFile(name, file);
      if (LoadRoster(easy ? 1 : 0) != (file.size() >= kRosterFileSize)) fuzz::Fail("the roster was taken or refused wrongly");
      for (int u = 1; u <= kUnitCount; ++u)
        if (UnitName(u) == nullptr || ClassName(u) == nullptr) fuzz::Fail("a unit without a name");
      break;
    }
    default: {
      const std::string name = "data/map" + std::to_string(chapter) + ".map";
      headless::PutFile(name, file);
      if (LoadMap(chapter) != (file.size() >= kMapFileSize)) fuzz::Fail("the map was taken or refused wrongly");
      BuildMapGrid();
      for (int y = 0; y < kMapSize; ++y)
        for (int x = 0; x < kMapSize; ++x)
          if (!ValidUnit(UnitAt(x, y)) && UnitAt(x, y) != 0) fuzz::Fail("a cell names a unit outside the table");
      break;
    }
  }
  return 0;
}

std::vector<fuzz::Bytes> ShippedInputs() {
  std::vector<fuzz::Bytes> inputs;
  auto add = [&](uint8_t head, const std::string& name) {
    fuzz::Bytes in{head};
    const fuzz::Bytes& f = fuzz::ShippedFile(name);
    in.insert(in.end(), f.begin(), f.end());
    inputs.push_back(in);
  };
  add(0, "data/item.ite");
  add(1, "data/unit.uni");
  add(1 | 4, "data/unit2.uni");
  for (uint8_t c = 0; c < 5; ++c) add(uint8_t(2 | c << 3), "data/map" + std::to_string(c + 1) + ".map");
  return inputs;
}
