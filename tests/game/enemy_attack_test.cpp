// An enemy's attack fights the player unit with that unit's own current numbers, whether or
// not the player looked at it before ending the turn (after a load nobody has).
#include <algorithm>
#include <vector>

#include "combat/forecast.h"
#include "enemy/enemy_ai.h"
#include "enemy/enemy_fixture.h"
#include "enemy/turnflow.h"

namespace {

class EnemyAttackValuesTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    Place(40, 2, 10, 10, 20, kSword, 5, 1);  // a guard next to the player unit
    Place(2, 1, 9, 10, 20);
    UnitRecord& r = UnitTable[2];
    r.Str = 8;
    r.Skl = 5;
    r.Lck = 3;
    r.Spd = 6;
  }
};

TEST_F(EnemyAttackValuesTest, AnUnwatchedDefenderStrikesWithItsWeapon) {
  CombatAtk[2] = CombatHit[2] = CombatAvoid[2] = CombatSpeed[2] = 0;  // never computed
  RunEnemyPhase();
  ASSERT_EQ(SelectedUnit, 2);
  EXPECT_EQ(CombatAtk[2], 5 + 8);
  EXPECT_EQ(CombatHit[2], 2 * 5 + 3 + 90);
  EXPECT_EQ(CombatSpeed[2], 6 - 5);
  EXPECT_EQ(CombatAvoid[2], 0 + 2 * 1 + 3);  // plain ground
  EXPECT_TRUE(headless::Printed(" 13")) << "the forecast shows the attack it fights with";
}

TEST_F(EnemyAttackValuesTest, ValuesFromAnotherCellOrWeaponAreNotUsed) {
  CombatAtk[2] = 99;    // left from a weapon it has since given away
  CombatAvoid[2] = 60;  // and from the forest it stood in before
  RunEnemyPhase();
  EXPECT_EQ(CombatAtk[2], 13);
  EXPECT_EQ(CombatAvoid[2], 5);
}

TEST_F(EnemyAttackValuesTest, AStaffInSlotZeroStillStrikesBackWithItsStoredAttack) {
  ItemTable[58] = {8, 1, 0, 0, 1, 10, 0, 1, 0, 0, 0, 0};
  UnitTable[2].Items[0] = {58, 0};
  CombatAtk[2] = 7;
  RunEnemyPhase();
  EXPECT_EQ(CombatAtk[2], 7);
  EXPECT_EQ(CombatSpeed[2], 6);  // no weapon: the speed is the unit's own
  EXPECT_EQ(CombatAvoid[2], 0 + 2 * 6 + 3);
}

TEST_F(EnemyAttackValuesTest, TheLastFightsMessagesAreGoneWhenThePlayerPhaseIsAnnounced) {
  using platform::Surf;
  EnemyPhase = 0;
  // At every refresh of the message window: how many texts had been printed into it. The
  // texts after the last clear are what the screen shows; the window is cleared after the
  // last enemy, so a refresh with no new text after it shows the cleared window.
  std::vector<size_t> refreshes, detailRefreshes;
  size_t atBanner = 0, refreshesAtBanner = 0, detailAtBanner = 0, detailRefreshesAtBanner = 0;
  headless::OnRefresh([&](Surf s) {
    if (s == Surf::Picture5) refreshes.push_back(headless::TextsOn(Surf::Picture5).size());
    if (s == Surf::Picture6) detailRefreshes.push_back(headless::TextsOn(Surf::Picture6).size());
    if (s == Surf::Picture1 && headless::Printed("PLAYER PHASE") && refreshesAtBanner == 0) {
      atBanner = headless::TextsOn(Surf::Picture5).size();
      refreshesAtBanner = refreshes.size();
      detailAtBanner = headless::TextsOn(Surf::Picture6).size();
      detailRefreshesAtBanner = detailRefreshes.size();
    }
  });
  EndPlayerTurn();
  headless::OnRefresh(nullptr);
  const std::vector<std::string> texts = headless::TextsOn(Surf::Picture5);
  ASSERT_GE(atBanner, 1u);
  ASSERT_EQ(texts[atBanner - 1], "EXP GET");  // the last thing written before the banner
  // Two refreshes after "EXP GET" was written: the one that shows it and one after the clear.
  EXPECT_GE(std::count(refreshes.begin(), refreshes.begin() + refreshesAtBanner, atBanner), 2)
      << "the experience of the enemy phase's last fight is still on the screen";
  // Likewise the forecast of that fight in the detail window.
  const std::vector<std::string> details = headless::TextsOn(Surf::Picture6);
  ASSERT_GE(detailAtBanner, 1u);
  ASSERT_TRUE(std::find(details.begin(), details.begin() + detailAtBanner, "味方") !=
              details.begin() + detailAtBanner);
  EXPECT_GE(std::count(detailRefreshes.begin(), detailRefreshes.begin() + detailRefreshesAtBanner,
                       detailAtBanner), 2)
      << "the forecast of the enemy phase's last fight is still on the screen";
}

}  // namespace
