// The item-kind and class ranges, and who may wield what.
#include <gtest/gtest.h>

#include "core/state.h"
#include "rules/kinds.h"
#include "support/game_fixture.h"

namespace {

// The cases stand on both sides of each boundary. Kinds 1 to 57 are weapons, and 40 to 57 of them
// are tomes as well, so a tome must answer true to both questions. Kinds 58 to 69 are staffs and
// not weapons, while 0, 70 and 101 belong to no range.
TEST(KindRules, ItemKindRangesAtTheirEdges) {
  struct Case { int kind; bool weapon, tome, staff; };
  const Case cases[] = {
      {0, false, false, false},  {1, true, false, false},   {39, true, false, false},
      {40, true, true, false},   {57, true, true, false},   {58, false, false, true},
      {69, false, false, true},  {70, false, false, false}, {101, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsWeaponKind(c.kind), c.weapon) << c.kind;
    EXPECT_EQ(IsTomeKind(c.kind), c.tome) << c.kind;
    EXPECT_EQ(IsStaffKind(c.kind), c.staff) << c.kind;
  }
}

// Flying goes by single class numbers, not by a range: 5 and 104 fly, while their neighbours 4, 6,
// 103 and 105 do not. The sides part between 99 and 100.
TEST(KindRules, ClassesOfTheTwoSidesAndTheFliers) {
  struct Case { int classId; bool enemy, flies; };
  const Case cases[] = {{0, false, false},   {4, false, false},  {5, false, true},
                        {6, false, false},   {99, false, false}, {100, true, false},
                        {103, true, false},  {104, true, true},  {105, true, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsEnemyClass(c.classId), c.enemy) << c.classId;
    EXPECT_EQ(IsFlyingClass(c.classId), c.flies) << c.classId;
  }
}

class WieldTest : public GameTest {
 protected:
  static void Kind(uint8_t kind, uint8_t type, uint8_t req) {
    ItemTable[kind] = ItemRecord{};
    ItemTable[kind].ItemType = type;
    ItemTable[kind].ReqLevel = req;
  }
};

TEST_F(WieldTest, TheWeaponLevelOfItsTypeMustMeetTheRequirement) {
  Kind(3, 1, 2);    // a sword needing B
  Kind(60, 8, 1);   // a staff needing C
  Kind(70, 0, 0);   // a healing item
  Kind(75, 9, 0);   // a type beyond the staff
  UnitRecord u{};
  // A type reads the slot one below its number: type 1 uses WeaponLevel[0], type 8 uses
  // WeaponLevel[7].
  u.WeaponLevel[0] = 1;  // sword C
  EXPECT_FALSE(CanWield(u, 3));
  u.WeaponLevel[0] = 2;
  EXPECT_TRUE(CanWield(u, 3));
  EXPECT_TRUE(CanEquip(u, 3));
  // The sword level of 2 would meet the staff's requirement of 1, but only the level of the item's
  // own type counts.
  EXPECT_FALSE(CanWield(u, 60));  // no staff level
  u.WeaponLevel[7] = 1;
  EXPECT_TRUE(CanWield(u, 60));
  EXPECT_FALSE(CanEquip(u, 60));  // a staff is wielded, never equipped
  // Kinds 70 and 75 require level 0, so a low level cannot be what refuses them; their types, 0
  // and 9, lie outside the eight weapon types.
  EXPECT_FALSE(CanWield(u, 70));
  EXPECT_FALSE(CanWield(u, 75));
  EXPECT_FALSE(CanEquip(u, 0));
}

}  // namespace
