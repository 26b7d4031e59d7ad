// The names the content sources use are the game's own: unit names resolve to the NameId whose
// string the game shows, and the item table's name column matches the game's item names.
#include <gtest/gtest.h>

#include <memory>

#include "contentc.h"
#include "data/gamedata.h"

using namespace contentc;

TEST(ContentNames, UnitNamesAreTheGamesStrings) {
  for (int id = 1; id <= kUnitCount; ++id) EXPECT_EQ(GameString(100 + id), contentc::UnitName(id)) << "name " << id;
}

TEST(ContentNames, ItemTableNamesAreTheGamesStrings) {
  ItemRecord items[kItemCount + 1];
  std::vector<std::string> names;
  std::string error;
  ASSERT_TRUE(CompileItems(std::string(CONTENT_SOURCE_DIR) + "/items/items.txt", items, names, error)) << error;
  for (int k = 1; k <= 75; ++k) EXPECT_EQ(GameString(500 + k), names[k]) << "item " << k;
  for (int k = 76; k <= kItemCount; ++k) EXPECT_EQ("", names[k]) << "item " << k;
}

TEST(ContentNames, EveryRosterUnitShowsItsOwnName) {
  auto image = std::make_unique<ContentImage>();
  std::string error;
  ASSERT_TRUE(ReadContent(std::string(TARVANE_OUT_DIR "/data"), *image, error)) << error;
  for (const UnitRecord* roster : {image->Normal, image->Easy})
    for (int u = 1; u <= kUnitCount; ++u) {
      if (roster[u].Side == 0) continue;
      // Every unit carries the name of its own index: player names, chapter bosses, troop letters.
      EXPECT_EQ(u, roster[u].NameId) << "unit " << u << " is called " << GameString(100 + roster[u].NameId);
    }
}
