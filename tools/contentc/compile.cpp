// Compiling the whole content folder, and the data files as whole byte images.
#include <cstdio>
#include <fstream>
#include <iterator>

#include "contentc.h"

namespace contentc {

namespace {

// Each row pairs a roster source with the data file it becomes. Row 0 is the normal roster and row
// 1 the easy one; CompileContent, WriteContent and ReadContent all rely on that order.
const char* const kRosterFiles[2][2] = {{"rosters/normal.txt", "unit.uni"}, {"rosters/easy.txt", "unit2.uni"}};

std::string MapSource(int chapter) { return "maps/map" + std::to_string(chapter) + ".txt"; }
std::string MapFile(int chapter) { return "map" + std::to_string(chapter) + ".map"; }

// The bytes go to a side file that is then renamed to path, so a write that fails partway leaves
// the old file as it was. The inner block closes the stream before the rename.
bool WriteBytes(const std::string& path, const void* data, size_t size, std::string& error) {
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), (std::streamsize)size);
    // A failed open or write leaves the stream failed, and the flush pushes out buffered bytes, so
    // this one test covers all three steps.
    if (!out.flush()) {
      error = path + ": cannot be written";
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    error = path + ": cannot be written";
    return false;
  }
  return true;
}

bool ReadBytes(const std::string& path, void* data, size_t size, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.eof() && !in) {
    error = path + ": cannot be read";
    return false;
  }
  // The size must match exactly, so a longer file is refused as well as a short one, and data is
  // only filled after this test.
  if (bytes.size() != size) {
    error = path + ": " + std::to_string(bytes.size()) + " bytes, expected " + std::to_string(size);
    return false;
  }
  std::copy(bytes.begin(), bytes.end(), static_cast<char*>(data));
  return true;
}

}  // namespace

// Items come first because the rosters need their names and MaxUses, and maps come before rosters
// because units take their cells from map 1. The first error ends the run with image partly
// filled.
bool CompileContent(const std::string& contentDir, ContentImage& image, std::string& error) {
  const std::string dir = contentDir + "/";
  std::vector<std::string> itemNames;
  if (!CompileItems(dir + "items/items.txt", image.Items, itemNames, error)) return false;
  std::vector<Placement> map1;
  for (int c = 1; c <= kChapters; ++c) {
    std::vector<Placement> placements;
    if (!CompileMap(dir + MapSource(c), dir + "maps/legend.txt", image.Maps[c - 1], placements, error))
      return false;
    if (c == 1) map1 = placements;
  }
  UnitRecord(*rosters[2])[kUnitCount + 1] = {&image.Normal, &image.Easy};
  for (int r = 0; r < 2; ++r)
    if (!CompileRoster(dir + kRosterFiles[r][0], itemNames, image.Items, map1, *rosters[r], error))
      return false;
  return true;
}

// Files start at record 1, the unused [0] being left out, so unit n lies at (n - 1) *
// sizeof(UnitRecord).
bool WriteContent(const ContentImage& image, const std::string& dataDir, std::string& error) {
  const std::string dir = dataDir + "/";
  if (!WriteBytes(dir + "item.ite", &image.Items[1], sizeof(ItemRecord) * kItemCount, error)) return false;
  if (!WriteBytes(dir + kRosterFiles[0][1], &image.Normal[1], sizeof(UnitRecord) * kUnitCount, error)) return false;
  if (!WriteBytes(dir + kRosterFiles[1][1], &image.Easy[1], sizeof(UnitRecord) * kUnitCount, error)) return false;
  for (int c = 1; c <= kChapters; ++c)
    if (!WriteBytes(dir + MapFile(c), image.Maps[c - 1], kMapBytes, error)) return false;
  return true;
}

// File names, sizes and the start at record 1 must stay in step with WriteContent.
bool ReadContent(const std::string& dataDir, ContentImage& image, std::string& error) {
  const std::string dir = dataDir + "/";
  if (!ReadBytes(dir + "item.ite", &image.Items[1], sizeof(ItemRecord) * kItemCount, error)) return false;
  if (!ReadBytes(dir + kRosterFiles[0][1], &image.Normal[1], sizeof(UnitRecord) * kUnitCount, error)) return false;
  if (!ReadBytes(dir + kRosterFiles[1][1], &image.Easy[1], sizeof(UnitRecord) * kUnitCount, error)) return false;
  for (int c = 1; c <= kChapters; ++c)
    if (!ReadBytes(dir + MapFile(c), image.Maps[c - 1], kMapBytes, error)) return false;
  return true;
}

}  // namespace contentc
