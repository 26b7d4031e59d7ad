/*
 * Checks three information displays: the terrain frame, the unit status window in Picture5 and the
 * item details in Picture6. The first two describe the cell under the cursor, while the item
 * details are asked for by unit and slot. Drawing the status window also stores the unit's values
 * in the Combat arrays and sets PanelDrawn, which holds back further drawing until it is cleared.
 * Texts are mostly looked up by surface and exact position, so moving a text in a panel breaks its
 * test even when the wording stays the same.
 */
#include <gtest/gtest.h>

#include "combat/forecast.h"
#include "combat/panels.h"
#include "combat_fixture.h"
#include "display/layout.h"
#include "player/controller.h"

using platform::Ctl;
using platform::Surf;

namespace {

class PanelsTest : public CombatTest {};

TEST_F(PanelsTest, TerrainFrameDescribesTheCursorCell) {
  struct Case { uint8_t terrain, cost; const char* name; const char* avoid; const char* move; };
  // Two move costs are codes and not numbers to print: 255 shows dashes and 200 shows that only
  // fliers may enter.
  const Case cases[] = {{1, 7, "川,湖", "-10", "7"},
                        {42, 1, "その地", "0", "1"},
                        {35, 255, "塀", "0", "--"},
                        {0, 200, "海", "10", "飛行系のみ可"},
                        {2, 6, "山", "40", "6"}};
  for (const Case& c : cases) {
    // The cell is scroll plus cursor in 32-pixel steps: (96 + 128) / 32 = 7 across and (64 + 160)
    // / 32 = 7 down.
    ScrollPx = 32 * 3;
    ScrollPy = 32 * 2;
    CursorPx = 32 * 4;
    CursorPy = 32 * 5;
    MapGrid[7][7].Terrain = c.terrain;
    MapGrid[7][7].MoveCost = c.cost;
    ShowTerrainInfo();
    EXPECT_EQ(platform::Caption(Ctl::Label5), "7");
    EXPECT_EQ(platform::Caption(Ctl::Label6), "7");
    EXPECT_EQ(platform::Caption(Ctl::Label1), c.name);
    EXPECT_EQ(platform::Caption(Ctl::Label10), c.avoid);
    EXPECT_EQ(platform::Caption(Ctl::Label7), c.move);
  }
}

TEST_F(PanelsTest, TerrainPictureIsTheViewsCellEnlarged) {
  platform::BoxFill(Surf::Picture1, 64, 96, 95, 127, platform::Rgb(10, 200, 30));
  // One odd pixel in the last corner of the 32-pixel cell. Doubled in size it covers 62 to 63 both
  // ways, so the checks at 61 and 62 catch a picture that is shifted or wrongly scaled.
  platform::SetPixel(Surf::Picture1, 95, 127, platform::Rgb(250, 0, 0));
  CursorPx = 64;
  CursorPy = 96;
  ShowTerrainInfo();
  EXPECT_EQ(platform::GetPixel(Surf::Picture3, 0, 0), platform::Rgb(10, 200, 30));
  EXPECT_EQ(platform::GetPixel(Surf::Picture3, 61, 61), platform::Rgb(10, 200, 30));
  EXPECT_EQ(platform::GetPixel(Surf::Picture3, 62, 63), platform::Rgb(250, 0, 0));
}

TEST_F(PanelsTest, StatusPanelShowsTheUnitAndStoresItsCombatValues) {
  UnitRecord& u = Unit(2, 1, 4, 4, kSword);
  u.Exp = 42;
  u.Hp = 21;
  u.Items[1] = {kVulnerary, 2};
  MapGrid[4][4].Terrain = 5;  // forest
  CursorOn(4, 4);
  ShowUnitStatus();
  EXPECT_EQ(PanelDrawn, 1);
  EXPECT_EQ(TextAt(Surf::Picture5, 10, 5), UnitName(2));
  EXPECT_EQ(TextAt(Surf::Picture5, 10, 20), ClassName(2));
  EXPECT_EQ(TextAt(Surf::Picture5, 10, 35), "LV 5 E 42");
  EXPECT_EQ(TextAt(Surf::Picture5, 10, 50), "HP 21/30");
  EXPECT_EQ(TextAt(Surf::Picture5, 110, 5), "移動力 5");
  EXPECT_EQ(TextAt(Surf::Picture5, 22, 65), "力");
  EXPECT_EQ(TextAt(Surf::Picture5, 10, 80), "魔力");
  EXPECT_EQ(TextAt(Surf::Picture5, 22, 95), "技");
  EXPECT_EQ(TextAt(Surf::Picture5, 10, 155), "魔防");
  EXPECT_EQ(TextAt(Surf::Picture5, 75, 35), "攻撃");
  EXPECT_EQ(TextAt(Surf::Picture5, 122, 35), "命中");
  EXPECT_EQ(TextAt(Surf::Picture5, 75, 50), "攻速");
  EXPECT_EQ(TextAt(Surf::Picture5, 122, 50), "回避");
  // Item rows start at y 65 and are 15 pixels apart, with the name at x 67 and the count at x 150.
  // The E marks the weapon in slot 0 as equipped.
  EXPECT_EQ(TextAt(Surf::Picture5, 163, 65), "E");
  EXPECT_EQ(TextAt(Surf::Picture5, 67, 65), ItemName(kSword));
  EXPECT_EQ(TextAt(Surf::Picture5, 150, 65), "∞");
  EXPECT_EQ(TextAt(Surf::Picture5, 67, 80), ItemName(kVulnerary));
  EXPECT_EQ(TextAt(Surf::Picture5, 150, 80), " 2");
  // The weapon row: each weapon 20 pixels after the last, its letter right after it.
  EXPECT_EQ(TextAt(Surf::Picture5, 5, 170), "剣");
  EXPECT_EQ(TextAt(Surf::Picture5, 25, 170), "槍");
  // The staff is the eighth weapon of the row: 5 + 7 * 20 = 145.
  EXPECT_EQ(TextAt(Surf::Picture5, 145, 170), "杖");
  EXPECT_EQ(TextAt(Surf::Picture5, 17, 170), "C");
  // These follow the rules of ComputeCombatValues: attack 5 + 10, speed 8 - 5 = 3, and avoid from
  // the forest's 20, twice the speed and 5.
  EXPECT_EQ(CombatAtk[2], 15);
  EXPECT_EQ(CombatSpeed[2], 3);
  EXPECT_EQ(CombatHit[2], 10 + 5 + 90);
  EXPECT_EQ(CombatAvoid[2], 20 + 6 + 5);
  EXPECT_TRUE(headless::Printed("15"));
  EXPECT_TRUE(headless::Printed("105"));
  EXPECT_TRUE(headless::Printed("31"));
}

TEST_F(PanelsTest, FrameLinesUseTheSchemesFillColour) {
  ColorScheme = 2;
  // The scheme must be applied before the panel is drawn, because the lines take the fill colour
  // in force at that moment.
  ApplyColorScheme();
  Unit(2, 1, 4, 4, kSword);
  CursorOn(4, 4);
  ShowUnitStatus();
  // The three points lie on the left edge, on the line above the item list and on the line above
  // the weapon row.
  EXPECT_EQ(platform::GetPixel(Surf::Picture5, 2, 100), platform::Rgb(0, 128, 0));
  EXPECT_EQ(platform::GetPixel(Surf::Picture5, 80, 63), platform::Rgb(0, 128, 0));
  EXPECT_EQ(platform::GetPixel(Surf::Picture5, 80, 167), platform::Rgb(0, 128, 0));
}

TEST_F(PanelsTest, TomesUseMagicInTheStatusPanel) {
  UnitRecord& u = Unit(2, 1, 4, 4, kFireTome);
  u.Str = 3;
  u.Mag = 12;
  ItemTable[kFireTome].ItemType = 1;  // even when the record calls it a sword
  CursorOn(4, 4);
  ShowUnitStatus();
  // Str would give 5 + 3 = 8, so the weapon itself and not its ItemType decides which stat counts.
  EXPECT_EQ(CombatAtk[2], 5 + 12);
}

TEST_F(PanelsTest, StaffInSlotZeroShowsDashesAndPlainSpeed) {
  UnitRecord& u = Unit(2, 1, 4, 4, kStaff);
  u.Spd = 9;
  // A marker value: the panel has no attack to store for a staff and must not touch this entry.
  CombatAtk[2] = 44;
  CursorOn(4, 4);
  ShowUnitStatus();
  EXPECT_EQ(CountText(Surf::Picture5, "--"), 2);
  EXPECT_EQ(CountText(Surf::Picture5, "E"), 0);
  EXPECT_EQ(CombatSpeed[2], 9);
  // The staff's weight is not taken off, so the speed is the full Spd of 9 and the avoid is 2 * 9
  // + 5 = 23.
  EXPECT_EQ(CombatAvoid[2], 0 + 18 + 5);
  EXPECT_EQ(CombatAtk[2], 44);  // left as it was
}

TEST_F(PanelsTest, ListStopsAtTheFirstEmptySlot) {
  UnitRecord& u = Unit(2, 1, 4, 4, kSword);
  u.Items[1] = {kAxe, 0};
  // Slot 2 stays empty, so this lance lies behind a gap and is not listed.
  u.Items[3] = {kLance, 0};
  CursorOn(4, 4);
  ShowUnitStatus();
  EXPECT_EQ(TextAt(Surf::Picture5, 67, 80), ItemName(kAxe));
  EXPECT_EQ(TextAt(Surf::Picture5, 67, 95), "");
  EXPECT_EQ(TextAt(Surf::Picture5, 67, 110), "");
}

TEST_F(PanelsTest, UnusableWeaponIsGreyAndNotEquippable) {
  UnitRecord& u = Unit(2, 1, 4, 4, kSword);
  // Level 0 is shown as "-" in the weapon row and is too low for the sword, while the axe's level
  // is left alone.
  u.WeaponLevel[0] = 0;
  u.Items[1] = {kAxe, 0};
  CursorOn(4, 4);
  ShowUnitStatus();
  const uint32_t grey = platform::Rgb(128, 128, 128);
  for (const headless::TextEntry& e : headless::Texts()) {
    // Only the item names stand at x 67. The sword's row at y 65 must be grey and the axe's row
    // black.
    if (e.surf != Surf::Picture5 || e.x != 67) continue;
    EXPECT_EQ(e.rgb, e.y == 65 ? grey : 0u) << e.text;
  }
  // The text colour must be put back after a grey name, or whatever is printed next on this
  // surface would be grey too.
  EXPECT_EQ(platform::GetSurface(Surf::Picture5).textColor, 0u);
  EXPECT_EQ(TextAt(Surf::Picture5, 17, 170), "-");
  int16_t unit = 2;
  uint8_t slot = 0;
  ShowItemDetails(unit, slot);
  EXPECT_EQ(TextAt(Surf::Picture6, 95, 150), "不可");
  EXPECT_EQ(TextAt(Surf::Picture6, 80, 10), "剣(攻撃武器)");
}

TEST_F(PanelsTest, StatusPanelDrawsOnlyWhereAndWhenItMay) {
  Unit(2, 1, 4, 4, kSword);
  CursorOn(4, 4);
  ShowUnitStatus();
  const size_t drawn = headless::TextsOn(Surf::Picture5).size();
  ASSERT_GT(drawn, 0u);
  ShowUnitStatus();  // already drawn since the window was cleared
  EXPECT_EQ(headless::TextsOn(Surf::Picture5).size(), drawn);

  struct Block { int flag; bool draws; };
  // Flags 4, 6 and 9 leave the panel free to draw; the other flags listed hold it back.
  for (Block b : {Block{0, false}, Block{1, false}, Block{3, false}, Block{4, true},
                  Block{5, false}, Block{6, true}, Block{7, false}, Block{8, false},
                  Block{9, true}}) {
    headless::ClearLogs();
    // Clearing the log does not clear this mark. Left at 1, it would stop the drawing by itself
    // and hide what the flag does.
    PanelDrawn = 0;
    UiFlags[b.flag] = -1;
    ShowUnitStatus();
    UiFlags[b.flag] = 0;
    EXPECT_EQ(!headless::TextsOn(Surf::Picture5).empty(), b.draws) << b.flag;
  }
  headless::ClearLogs();
  PanelDrawn = 0;
  ShowRange = -1;
  ShowUnitStatus();
  EXPECT_TRUE(headless::TextsOn(Surf::Picture5).empty());
  ShowRange = 0;
  CursorOn(5, 4);  // nobody there
  ShowUnitStatus();
  EXPECT_TRUE(headless::TextsOn(Surf::Picture5).empty());
  // A call that finds nobody leaves the mark at 0, so the panel can still draw once the cursor
  // reaches a unit.
  EXPECT_EQ(PanelDrawn, 0);
}

TEST_F(PanelsTest, ItemDetailsForWeaponsStavesAndOtherItems) {
  UnitRecord& u = Unit(2, 1, 4, 4, kJavelin);
  u.Mag = 7;
  u.Items[1] = {kStaff, 0};
  u.Items[2] = {kGuard, 3};
  // Level 2 is printed as Ｂ. The unit has level 1, which the weapon row prints as C, so it may not
  // use this javelin.
  ItemTable[kJavelin].ReqLevel = 2;
  int16_t unit = 2;
  uint8_t slot = 0;
  ShowItemDetails(unit, slot);
  EXPECT_EQ(TextAt(Surf::Picture6, 10, 10), "種類");
  EXPECT_EQ(TextAt(Surf::Picture6, 80, 10), "槍(攻撃武器)");
  EXPECT_EQ(TextAt(Surf::Picture6, 100, 30), "Ｂ");
  EXPECT_EQ(TextAt(Surf::Picture6, 95, 50), " 6");
  // The number in brackets adds the unit's stat to the weapon's power: 6 + Str 10.
  EXPECT_EQ(TextAt(Surf::Picture6, 130, 50), "(16)");
  EXPECT_EQ(TextAt(Surf::Picture6, 95, 70), " 70");
  EXPECT_EQ(TextAt(Surf::Picture6, 95, 110), " 9");
  EXPECT_EQ(TextAt(Surf::Picture6, 95, 130), "1 - 2");
  EXPECT_EQ(TextAt(Surf::Picture6, 95, 150), "不可");  // level 1 of 2

  headless::ClearLogs();
  slot = 1;
  ShowItemDetails(unit, slot);
  EXPECT_EQ(TextAt(Surf::Picture6, 80, 10), "杖");
  EXPECT_EQ(TextAt(Surf::Picture6, 130, 50), "(17)");  // what it heals
  EXPECT_EQ(TextAt(Surf::Picture6, 95, 130), " 1");
  EXPECT_EQ(TextAt(Surf::Picture6, 95, 150), "可");

  headless::ClearLogs();
  slot = 2;
  ShowItemDetails(unit, slot);
  EXPECT_EQ(TextAt(Surf::Picture6, 80, 10), "アイテム");
  EXPECT_EQ(TextAt(Surf::Picture6, 10, 50), "必殺攻撃を受けなくなる");

  headless::ClearLogs();
  slot = 3;  // empty
  ShowItemDetails(unit, slot);
  EXPECT_TRUE(headless::TextsOn(Surf::Picture6).empty());
}

}  // namespace
