/*
 * Puts the global game state and the headless platform into a known condition, then builds the
 * situation a test needs on top. ResetAll comes first, since the other helpers write straight into
 * the shared tables and map layers. From there a test either lays plain ground and puts down tiles
 * and units by hand, or loads a chapter from the in-memory files that ResetAll supplied. Changes
 * to the terrain are followed by a rebuild of the grid.
 */
#include "support/game_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "data/gamedata.h"
#include "display/artwork.h"
#include "display/layout.h"
#include "display/renderer.h"
#include "game/reset.h"
#include "enemy/reinforcements.h"
#include "enemy/turnflow.h"

namespace {
namespace fs = std::filesystem;

// The compiled content of the build (data/, wav/, locale/, BGMn.mid, the help pages), read
// from disk once and kept, so that each test starts from memory. Saves left in data/ by a real
// game are not content and are left out.
const std::map<std::string, std::vector<uint8_t>>& Content() {
  // The lambda runs on the first call only; later calls return the same map, so the reference
  // stays good for the whole run.
  static const std::map<std::string, std::vector<uint8_t>> files = [] {
    std::map<std::string, std::vector<uint8_t>> m;
    const fs::path root(TARVANE_OUT_DIR);
    auto add = [&](const fs::path& p) {
      std::ifstream in(p, std::ios::binary);
      // Keys are relative to the root with forward slashes on any system, as in "data/map1.map",
      // the form that ShipMap also writes.
      m[fs::relative(p, root).generic_string()] =
          std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // With an error code, opening a missing directory yields an empty range instead of throwing,
    // so its loop simply does nothing.
    std::error_code ec;
    for (const char* dir : {"data", "wav", "locale"})
      for (const auto& e : fs::directory_iterator(root / dir, ec))
        if (e.is_regular_file() && e.path().extension() != ".sav") add(e.path());
    for (const auto& e : fs::directory_iterator(root, ec)) {
      std::string n = e.path().filename().string();
      if (e.is_regular_file() && (e.path().extension() == ".mid" || n == "Help.html" || n == "Help.en.html")) add(e.path());
    }
    return m;
  }();
  return files;
}
}  // namespace

void ResetAll(bool loadContent) {
  headless::Reset();
  ResetGameState();
  // Putting the files in after the reset gives each test the built content again, even where an
  // earlier one removed a file or ShipMap replaced a map.
  if (loadContent)
    for (const auto& [name, bytes] : Content()) headless::PutFile(name, bytes);
}

void UseNewGameKeys() { std::copy(std::begin(kNewGameKeys), std::end(kNewGameKeys), KeyBindings); }

void PlainMap() {
  for (auto& row : MapLayers)
    for (auto& cell : row) {
      cell[0] = 20;
      cell[1] = 0;
    }
  BuildMapGrid();
  ShipMap();
}

void ShipMap() {
  if (Chapter < 1 || Chapter > 5) return;
  // The layers are one unbroken block of bytes, so the file is a plain copy of them, tile and unit
  // of each cell side by side.
  const uint8_t* bytes = &MapLayers[0][0][0];
  headless::PutFile("data/map" + std::to_string(Chapter) + ".map", std::vector<uint8_t>(bytes, bytes + sizeof MapLayers));
}

UnitRecord& PlaceUnit(int u, int x, int y, uint8_t side, uint8_t classId, uint8_t move) {
  UnitRecord& r = UnitTable[u];
  // Clearing the record first keeps values of an earlier use of this slot from leaking into the
  // test.
  r = UnitRecord{};
  r.Side = side;
  r.ClassId = classId;
  r.Move = move;
  r.Level = 1;
  r.MaxHp = r.Hp = 20;
  for (int k = 0; k < 8; ++k) r.WeaponLevel[k] = 1;
  r.X = uint8_t(x);
  r.Y = uint8_t(y);
  // The layers are indexed row first, [y][x], unlike MapGrid, which takes [x][y]. The record and
  // this cell must name the same place.
  MapLayers[y][x][1] = uint8_t(u);
  return r;
}

void SetTile(int x, int y, uint8_t tile) {
  MapLayers[y][x][0] = tile;
  BuildMapGrid();
  ShipMap();
}

bool LoadChapterContent(int chapter) {
  // The result is kept until the end, so roster, map and grid are loaded even when the item table
  // is missing.
  const bool items = LoadItemTable();
  LoadRoster(0);
  // Unit numbers start at 1, because 0 in the unit layer means an empty cell. This has to come
  // before LoadMap, or it would wipe out the places the map gives.
  for (int u = 1; u <= kUnitCount; ++u) UnitTable[u].X = UnitTable[u].Y = kOffMap;
  LoadMap(chapter);
  BuildMapGrid();
  return items;
}

void StartSavableGame(int chapter) {
  ResetAll(true);
  LoadChapterContent(chapter);
  Chapter = uint8_t(chapter);
  Turn = 1;
  // One turn for each earlier chapter: chapter 3 starts with 2 past turns, chapter 1 with none.
  PastTurns = int16_t(chapter - 1);
  UseNewGameKeys();
}

void PlaceEveryReinforcement(int chapter) {
  int count = 0;
  const ReinforcementRow* rows = AllReinforcements(count);
  for (int i = 0; i < count; ++i)
    if (rows[i].chapter == chapter)
      for (const ReinforcementArrival& a : rows[i].arrivals)
        if (a.unit != 0) PlaceReinforcement(a.unit, a.x, a.y);
}

bool OpenChapterWindow(int chapter) {
  LoadArtwork();
  LayoutMainWindow();
  const bool items = LoadItemTable();
  LoadRoster(0);
  Chapter = uint8_t(chapter);
  Turn = 1;
  UseNewGameKeys();
  LoadMap(chapter);
  BuildMapGrid();
  BuildMapImage();
  return items;
}

int CountPrinted(const std::string& text) {
  int n = 0;
  // The comparison adds 1 or 0, and the whole text must match; a longer text that contains it does
  // not count.
  for (const headless::TextEntry& t : headless::Texts()) n += t.text == text;
  return n;
}
