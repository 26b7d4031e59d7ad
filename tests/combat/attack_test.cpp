/*
 * Plays the attack and staff commands of a unit that has already walked, by feeding key codes to
 * the menu handlers and reading back flags, unit records and printed texts. The fixture puts unit
 * 2 at (10, 10); a test then places neighbours, opens a list and presses keys that lead from the
 * list to the target and on to the fight or the heal. All of this state is global, so neighbours
 * must be in place before a list is opened, and tests with several cases call SetUp again for
 * each. In UiFlags, -1 marks an open window and 0 a closed one.
 */
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "core/neighbours.h"
#include "data/gamedata.h"
#include "game/mainloop.h"
#include "player/attack.h"
#include "player/controller.h"
#include "player/menus.h"

using platform::Ctl;
using platform::Surf;

namespace {

// In the handlers tested here X confirms and Z cancels.
enum : int16_t { kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40, kKeyX = 88, kKeyZ = 90 };

class AttackTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    UseNewGameKeys();
    UnitRecord& u = Unit(2, 1, 8, 10, kSword);
    u.Items[1] = {kBow, 0};
    // Only the unit layer and the path change here. The record keeps X = 8 until the action ends,
    // which is why the fight test checks that X has become 10.
    Walked(2, 10, 10);  // from (8, 10) to (10, 10)
    CursorOn(10, 10);
    // Written like the ranges in the item table, where 12 means one to two cells.
    WeaponReach = 12;
    // Positions that a test does not fill must hold the placeholder, or a neighbour from an
    // earlier scene could be offered as a target.
    std::fill(std::begin(NeighbourUnits), std::end(NeighbourUnits), uint8_t(kPlaceholderUnit));
    // The command menu was open before "攻撃" or "杖" was chosen.
    uint8_t place = 0, action = 1, unit = 0;
    DrawMenu(place, action, unit);
    UiFlags[UiCommandMenu] = 0;
    MenuCursor = 0;
  }

  // An enemy at (x, y) standing at neighbour position `pos` of the acting unit's cell.
  static UnitRecord& Enemy(int u, int pos, uint8_t weapon) {
    // The neighbour table and the map must agree, so the cell is worked out from the same
    // position: 2 gives (11, 10) and 8 gives (12, 10).
    NeighbourUnits[pos] = uint8_t(u);
    return Unit(u, 2, 10 + DirDx[pos], 10 + DirDy[pos], weapon);
  }

  // A press: the controller clears the message window first; a release frees the confirm.
  static void Press(void (*state)(int16_t), int16_t key) {
    platform::Clear(Surf::Picture5);
    PanelDrawn = 0;
    state(key);
    // A confirm that still counts as held is ignored by the handlers, so without this release a
    // second X in the same test would do nothing.
    if (key == kKeyX) ConfirmLatch = 0;
  }

  // Reads the list from the window as printed, 25 pixels a row, and stops at the first empty row,
  // so a gap would hide the rows below it.
  static std::vector<std::string> ListRows() {
    std::vector<std::string> rows;
    for (int r = 0; r < 7; ++r) {
      std::string t = TextAt(Surf::Picture5, 35, r * 25 + 5);
      if (t.empty()) break;
      rows.push_back(t);
    }
    return rows;
  }
};

TEST_F(AttackTest, WeaponListOffersOnlyWeaponsThatReachAnEnemy) {
  struct Case { int adjacent, far; std::vector<uint8_t> want; };
  // -1 means that no enemy stands there. The expected order is that of the item slots, and the
  // staff in slot 3 must not appear in any case.
  const Case cases[] = {
      {-1, 8, {kBow, kJavelin}},      // enemy two cells away: bow and javelin
      {2, -1, {kSword, kJavelin}},    // enemy adjacent: sword and javelin
      {2, 8, {kSword, kBow, kJavelin}},
  };
  for (const Case& c : cases) {
    // A fresh scene for each case, because the enemies of the case before would still be
    // neighbours.
    SetUp();
    UnitTable[2].Items[2] = {kJavelin, 0};
    UnitTable[2].Items[3] = {kStaff, 0};
    if (c.adjacent >= 0) Enemy(50, c.adjacent, kSword);
    if (c.far >= 0) Enemy(51, c.far, kSword);
    OpenWeaponList();
    EXPECT_EQ(UiFlags[UiWeaponList], -1);
    EXPECT_TRUE(platform::IsControlVisible(Ctl::Picture6));
    std::vector<std::string> want;
    for (uint8_t k : c.want) want.push_back(ItemName(k));
    EXPECT_EQ(ListRows(), want);
  }
}

TEST_F(AttackTest, WeaponsTheUnitCannotWieldAreLeftOut) {
  Enemy(50, 2, kSword);
  UnitTable[2].Items[2] = {kAxe, 0};
  // Index 2 is the level for item type 3, the axes. At 0 it is below the required level 1; the bow
  // is missing for another reason, since it does not reach an adjacent enemy.
  UnitTable[2].WeaponLevel[2] = 0;
  OpenWeaponList();
  EXPECT_EQ(ListRows(), std::vector<std::string>{ItemName(kSword)});
}

TEST_F(AttackTest, ChoosingTheSecondWeaponEquipsItAndOpensTheTargetChoice) {
  Enemy(50, 2, kSword);
  Enemy(51, 8, kSword);
  OpenWeaponList();
  Press(WeaponListButton, kKeyDown);
  EXPECT_EQ(MenuCursor, 1);
  EXPECT_EQ(TextAt(Surf::Picture6, 80, 10), "弓(間接武器)");  // the details follow the hand
  Press(WeaponListButton, kKeyX);
  // Equipping swaps the two slots: the bow moves to slot 0, which is the weapon in hand, and the
  // sword takes its old place.
  EXPECT_EQ(UnitTable[2].Items[0].ItemKind, kBow);
  EXPECT_EQ(UnitTable[2].Items[1].ItemKind, kSword);
  // The bow's might of 6 plus 10 from the unit's stats; in the next line its hit of 85 gets 15
  // more.
  EXPECT_EQ(CombatAtk[2], 6 + 10);
  EXPECT_EQ(CombatHit[2], 10 + 5 + 85);
  EXPECT_EQ(UiFlags[UiWeaponList], 0);
  EXPECT_EQ(UiFlags[UiTargetChoice], -1);
  EXPECT_EQ(TargetDir, 8);  // the bow reaches only the far enemy
  EXPECT_EQ(CursorPx, 12 * 32);
  EXPECT_EQ(CursorPy, 10 * 32);
  EXPECT_EQ(CountEffect("wav/決定.wav"), 1);

  // Cancelling the target choice goes back to the list on its first row, weapon kept.
  Press(TargetChoiceButton, kKeyZ);
  EXPECT_EQ(UiFlags[UiTargetChoice], 0);
  EXPECT_EQ(UiFlags[UiWeaponList], -1);
  EXPECT_EQ(MenuCursor, 0);
  EXPECT_EQ(UnitTable[2].Items[0].ItemKind, kBow);
  EXPECT_EQ(CursorPx, 10 * 32);
  // Two cancel sounds are expected although Z was pressed once; cancelling a staff target expects
  // just one.
  EXPECT_EQ(CountEffect("wav/キャンセル.wav"), 2);
  // The bow now stands first because the swap of slots is kept when the choice is cancelled.
  EXPECT_EQ(ListRows(), (std::vector<std::string>{ItemName(kBow), ItemName(kSword)}));

  // And cancelling the list goes back to the command menu.
  Press(WeaponListButton, kKeyZ);
  EXPECT_EQ(UiFlags[UiWeaponList], 0);
  EXPECT_EQ(UiFlags[UiCommandMenu], -1);
  EXPECT_EQ(MenuCursor, 0);
}

TEST_F(AttackTest, ListCursorWrapsBothWays) {
  Enemy(50, 2, kSword);
  Enemy(51, 8, kSword);
  OpenWeaponList();
  Press(WeaponListButton, kKeyUp);
  // With two rows, going up from row 0 lands on the last row, and going down from there returns to
  // row 0.
  EXPECT_EQ(MenuCursor, 1);
  Press(WeaponListButton, kKeyDown);
  EXPECT_EQ(MenuCursor, 0);
}

TEST_F(AttackTest, TargetChoiceDrawsTheForecastOnEveryPress) {
  Enemy(50, 2, kSword);
  OpenWeaponList();
  Press(WeaponListButton, kKeyX);
  ASSERT_EQ(UiFlags[UiTargetChoice], -1);
  // Empties the logs so that the forecast text found below can only come from the next press.
  headless::ClearLogs();
  Press(TargetChoiceButton, kKeyRight);
  EXPECT_EQ(TargetUnit, 50);
  EXPECT_EQ(TextAt(Surf::Picture6, 100, 20), UnitName(50));
  EXPECT_EQ(UiFlags[UiTargetChoice], -1);
}

TEST_F(AttackTest, FightEndsTheActionAndRedrawsWhenTheUnitSurvives) {
  Enemy(50, 2, kSword).Hp = 5;
  OpenWeaponList();
  Press(WeaponListButton, kKeyX);  // sword: hit 105 against avoid 0
  ASSERT_EQ(UiFlags[UiTargetChoice], -1);
  Press(TargetChoiceButton, kKeyX);
  EXPECT_EQ(UiFlags[UiTargetChoice], 0);
  EXPECT_EQ(CombatOver, 0);
  // 255 as X marks a unit that is no longer on the map.
  EXPECT_EQ(UnitTable[50].X, 255);
  EXPECT_EQ(UnitTable[2].X, 10);  // placed where it walked to
  EXPECT_EQ(UnitTable[2].Acted, 1);
  // The walk had taken the unit off this layer; ending the action puts it back, on the cell it
  // walked to.
  EXPECT_EQ(MapLayers[10][10][1], 2);
  // Both units are level 5, and a kill between equals is worth 30.
  EXPECT_EQ(UnitTable[2].Exp, 30);
  EXPECT_EQ(CursorPx, 10 * 32);
  EXPECT_EQ(GameOver, 0);
  EXPECT_FALSE(headless::Printed("F3=前のターン"));
  EXPECT_FALSE(platform::IsControlVisible(Ctl::Picture6));
}

TEST_F(AttackTest, AfterTheLeaderDiesTheGameOverScreenFollows) {
  UnitRecord& leader = Unit(1, 1, 8, 10, kSword);
  (void)leader;
  // Also makes unit 1 the acting unit in place of unit 2 from SetUp.
  Walked(1, 10, 10);
  Enemy(50, 2, kSword);
  OpenWeaponList();
  Press(WeaponListButton, kKeyX);
  ASSERT_EQ(UiFlags[UiTargetChoice], -1);
  // These values are forced only after the weapon was chosen, because choosing it works out the
  // unit's combat values and would overwrite them.
  CombatHit[1] = 0;      // the leader cannot hit
  CombatHit[50] = 200;   // the enemy cannot miss
  CombatAtk[50] = 99;
  headless::SetKeyDown(114, true);  // F3 held: the screen returns at its first wave
  Press(TargetChoiceButton, kKeyX);
  EXPECT_EQ(GameOver, 1);
  EXPECT_EQ(CombatOver, 0);
  EXPECT_EQ(UnitTable[1].X, 255);
  EXPECT_TRUE(headless::Printed("F3=前のターン"));
  EXPECT_EQ(UnitTable[1].Acted, 0);
}

TEST_F(AttackTest, HealOfTwelveOnAUnitMissingFive) {
  // The heal is might plus 10 from the healer: 2 + 10 = 12. The ally lacks only 5 HP, so 5 are
  // restored and 2 x 5 = 10 experience is given.
  ItemTable[kStaff].Might = 2;
  UnitRecord& healer = UnitTable[2];
  healer.Items[0] = {kStaff, 0};
  healer.Items[1] = {0, 0};
  UnitRecord& ally = Unit(3, 1, 11, 10, kSword);
  ally.Hp = 25;
  NeighbourUnits[2] = 3;
  OpenStaffList();
  EXPECT_EQ(UiFlags[UiStaffList], -1);
  EXPECT_EQ(ListRows(), std::vector<std::string>{ItemName(kStaff)});
  Press(StaffListButton, kKeyX);
  EXPECT_EQ(UiFlags[UiStaffList], 0);
  EXPECT_EQ(UiFlags[UiStaffTarget], -1);
  EXPECT_EQ(CursorPx, 11 * 32);
  Press(StaffTargetButton, kKeyX);
  EXPECT_EQ(TargetUnit, 3);
  EXPECT_EQ(ally.Hp, 30);
  EXPECT_TRUE(headless::Printed("5回復"));
  EXPECT_EQ(ExpGained, 10);
  EXPECT_EQ(healer.Exp, 10);
  EXPECT_EQ(CountEffect("wav/回復.wav"), 1);
  EXPECT_EQ(UiFlags[UiStaffTarget], 0);
  EXPECT_EQ(healer.Acted, 1);
  EXPECT_EQ(healer.Items[0].ItemUses, 0);
}

TEST_F(AttackTest, HealExperienceIsTwiceWhatIsRestoredAtMostAHundred) {
  struct Case { int missing, heal, exp; };
  // 60 restored would give 120 and is cut to 100. A heal of 60 on 30 missing HP counts as 30, so
  // 60 points; 50 restored gives exactly 100.
  for (Case c : {Case{60, 60, 100}, Case{30, 60, 60}, Case{50, 50, 100}}) {
    SetUp();
    ItemTable[kStaff].Might = uint8_t(c.heal - 10);
    UnitTable[2].Items[0] = {kStaff, 0};
    UnitTable[2].Exp = 0;
    UnitRecord& ally = Unit(3, 1, 11, 10, kSword);
    ally.MaxHp = 80;
    ally.Hp = uint8_t(80 - c.missing);
    NeighbourUnits[2] = 3;
    OpenStaffList();
    Press(StaffListButton, kKeyX);
    Press(StaffTargetButton, kKeyX);
    EXPECT_EQ(ally.Hp, 80);
    // The award is compared, not the unit's Exp, because 100 points bring a level-up and leave Exp
    // at 0.
    EXPECT_EQ(ExpGained, c.exp) << c.missing << " " << c.heal;
  }
}

TEST_F(AttackTest, FullHealthTargetSpendsNothing) {
  UnitTable[2].Items[0] = {kStaff, 0};
  Unit(3, 1, 11, 10, kSword);
  NeighbourUnits[2] = 3;
  OpenStaffList();
  Press(StaffListButton, kKeyX);
  Press(StaffTargetButton, kKeyX);
  EXPECT_TRUE(headless::Printed("ダメージをくらっていません。"));
  EXPECT_EQ(UiFlags[UiStaffTarget], 0);
  // Choosing an unhurt target closes the choice and returns to the command menu, and the unit may
  // still act this turn.
  EXPECT_EQ(UiFlags[UiCommandMenu], -1);
  EXPECT_EQ(MenuCursor, 0);
  EXPECT_EQ(UnitTable[2].Acted, 0);
  EXPECT_EQ(UnitTable[2].Exp, 0);
  EXPECT_EQ(CursorPx, 10 * 32);
}

TEST_F(AttackTest, CancellingTheStaffTargetReturnsToTheCommandMenu) {
  UnitTable[2].Items[0] = {kStaff, 0};
  Unit(3, 1, 11, 10, kSword).Hp = 3;
  NeighbourUnits[2] = 3;
  OpenStaffList();
  Press(StaffListButton, kKeyX);
  ASSERT_EQ(UiFlags[UiStaffTarget], -1);
  Press(StaffTargetButton, kKeyZ);
  EXPECT_EQ(UiFlags[UiStaffTarget], 0);
  // Unlike a cancelled weapon target, this skips the list and goes straight back to the command
  // menu.
  EXPECT_EQ(UiFlags[UiStaffList], 0);
  EXPECT_EQ(UiFlags[UiCommandMenu], -1);
  EXPECT_EQ(MenuCursor, 0);
  EXPECT_EQ(CursorPx, 10 * 32);
  EXPECT_EQ(UnitTable[3].Hp, 3);
  EXPECT_EQ(CountEffect("wav/キャンセル.wav"), 1);
}

TEST_F(AttackTest, CancellingTheStaffListReturnsToTheCommandMenu) {
  UnitTable[2].Items[0] = {kStaff, 0};
  OpenStaffList();
  Press(StaffListButton, kKeyZ);
  EXPECT_EQ(UiFlags[UiStaffList], 0);
  EXPECT_EQ(UiFlags[UiCommandMenu], -1);
  EXPECT_EQ(MenuCursor, 0);
}

TEST_F(AttackTest, HeldConfirmDoesNotChooseAgain) {
  Enemy(50, 2, kSword);
  OpenWeaponList();
  ConfirmLatch = -1;  // the confirm that chose "攻撃" is still held
  // Called directly, since Press would also release the confirm afterwards.
  WeaponListButton(kKeyX);
  EXPECT_EQ(UiFlags[UiWeaponList], -1);
  EXPECT_EQ(UiFlags[UiTargetChoice], 0);
}

}  // namespace

namespace {

// The whole command through the controller: "攻撃" in the command menu, the weapon, the target.
TEST_F(AttackTest, AttackThroughTheControllerFromTheCommandMenu) {
  Enemy(50, 2, kAxe).Hp = 4;
  MenuCursor = 0;
  OpenCommandMenu(2);
  ASSERT_EQ(UiFlags[UiCommandMenu], -1);
  ASSERT_EQ(std::string(MenuItems[0]), "攻撃");
  ProcessButton(kKeyX);
  // The key must be released between two confirms, or the next one would be taken as still held.
  Picture1_KeyUp(kKeyX);
  ASSERT_EQ(UiFlags[UiWeaponList], -1);
  ProcessButton(kKeyX);
  Picture1_KeyUp(kKeyX);
  ASSERT_EQ(UiFlags[UiTargetChoice], -1);
  EXPECT_EQ(TargetDir, 2);
  MainLoopPass();  // the forecast follows the cursor onto the enemy
  EXPECT_EQ(TargetUnit, 50);
  ProcessButton(kKeyX);
  EXPECT_EQ(UnitTable[50].X, 255);
  EXPECT_EQ(UnitTable[2].Acted, 1);
  EXPECT_EQ(UnitTable[2].X, 10);
  // A finished attack must leave none of these ten windows open, or the next key would go to a
  // stale menu.
  for (int f = 0; f < 10; ++f) EXPECT_EQ(UiFlags[f], 0) << f;
}

}  // namespace
