// The content compiler and checker: turns the text sources of content/ (items, rosters, maps)
// into the byte images the game reads from data/, and checks compiled content for everything
// the game relies on but never checks itself.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/state.h"

namespace contentc {

constexpr int kChapters = 5;
constexpr int kMapBytes = 4608;

// Everything the game reads from data/, as byte images.
struct ContentImage {
  ItemRecord Items[kItemCount + 1] = {};       // kinds 1..101; [0] unused
  UnitRecord Normal[kUnitCount + 1] = {};      // unit.uni
  UnitRecord Easy[kUnitCount + 1] = {};        // unit2.uni
  uint8_t Maps[kChapters][kMapBytes] = {};     // map1.map .. map5.map
};

// A unit placement of a map source.
struct Placement {
  int Unit, X, Y, Line;
};

// ---- Compiling ------------------------------------------------------------------------------

// Compiles content/items, content/rosters and content/maps under contentDir into image.
// On bad input returns false with "file:line: what is wrong" in error.
bool CompileContent(const std::string& contentDir, ContentImage& image, std::string& error);

// Writes item.ite, unit.uni, unit2.uni and map1.map .. map5.map into dataDir.
bool WriteContent(const ContentImage& image, const std::string& dataDir, std::string& error);

// Reads the same files back (a missing or short file is an error).
bool ReadContent(const std::string& dataDir, ContentImage& image, std::string& error);

// The pieces, for tests that feed single sources.
bool CompileItems(const std::string& path, ItemRecord (&items)[kItemCount + 1],
                  std::vector<std::string>& names, std::string& error);
bool CompileMap(const std::string& path, const std::string& legendPath, uint8_t (&map)[kMapBytes],
                std::vector<Placement>& placements, std::string& error);
bool CompileRoster(const std::string& path, const std::vector<std::string>& itemNames,
                   const ItemRecord (&items)[kItemCount + 1], const std::vector<Placement>& map1,
                   UnitRecord (&units)[kUnitCount + 1], std::string& error);

// Name of unit-name string 100 + id (ids 1..101), as the game's string table holds it.
std::string UnitName(int nameId);

// ---- Checking -------------------------------------------------------------------------------

// Checks compiled content; every problem found is one line naming the file and the map cell,
// unit or item concerned. Returns true when there is none.
bool ValidateContent(const ContentImage& image, std::vector<std::string>& problems);

// The movement rules of the terrain tiles, as the game's map grid takes them.
uint8_t MoveCostOf(uint8_t terrain);  // 1, 2, 3, 6, 7, 200 (fliers only) or 255 (nobody)
bool IsClosedTerrain(uint8_t terrain);

}  // namespace contentc
