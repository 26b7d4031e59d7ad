// The fight log against the fights themselves: what the message window showed blow by blow is
// what the log recorded, over many fights with real draws in both phases.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "combat/fight_log.h"
#include "combat_fixture.h"
#include "data/saves.h"

using platform::Surf;

namespace {

// A blow as the message window told it.
struct ShownBlow {
  int unit = 0, other = 0;
  // The window speaks up only for a miss, so a blow counts as a hit until that text appears; the
  // other flags start false and wait for their own text.
  bool hit = true, special = false, critical = false, killed = false;
  int damage = 0;
};

// Reads the blows out of what the fight printed into the message window: each begins with its
// header, then says how it went.
std::vector<ShownBlow> BlowsShown(int player, int enemy) {
  const std::string playerHeader = std::string(UnitName(player)) + "の攻撃";
  std::vector<ShownBlow> blows;
  for (const headless::TextEntry& e : headless::Texts()) {
    if (e.surf != Surf::Picture5) continue;
    // The player's header carries the unit's name while the enemy's is one fixed text, so the
    // header alone tells who strikes.
    if (e.text == playerHeader || e.text == "敵の攻撃") {
      const bool byPlayer = e.text == playerHeader;
      blows.push_back({byPlayer ? player : enemy, byPlayer ? enemy : player});
      continue;
    }
    // Texts before the first header belong to no blow and are passed over.
    if (blows.empty()) continue;
    // Whatever follows a header describes the latest blow, until the next header opens another
    // one.
    ShownBlow& b = blows.back();
    const std::string damage = "のダメージ";
    if (e.text == "攻撃をはずした") b.hit = false;
    else if (e.text == "特別攻撃") b.special = true;
    else if (e.text == "必殺の一撃") b.critical = true;
    else if (e.text == "敵を倒した" || e.text == "敵に殺された") b.killed = true;
    else if (e.text.size() > damage.size() && e.text.ends_with(damage))
      b.damage = std::stoi(e.text.substr(0, e.text.size() - damage.size()));
  }
  return blows;
}

// Returns copies in log order, so the result stays valid when the log changes later.
std::vector<LogEntry> Logged(LogKind kind) {
  std::vector<LogEntry> found;
  for (const LogEntry& e : FightLog())
    if (e.kind == kind) found.push_back(e);
  return found;
}

class FightLogTest : public CombatTest {
 protected:
  // Player unit 2 against enemy 50 with fair chances of hitting, criticals and deaths.
  void Scene(int k) {
    // The scene follows from k alone, and the different remainders mix its values. For k = 8 the
    // player has the flier bow, 16 HP and attack 10, the enemy has 14 HP and attack 7, and it is
    // the player's phase.
    ItemTable[kSword].Crit = 15;
    ItemTable[kFlierBow].Crit = 10;
    Unit(2, 1, 10, 10, k % 4 == 0 ? kFlierBow : kSword).Hp = uint8_t(8 + k % 13);
    Unit(50, 2, 11, 10, kSword).Hp = uint8_t(6 + k % 11);
    // Must come after Unit, which resets the whole record and its class.
    if (k % 4 == 0) UnitTable[50].ClassId = 104;  // a flier against an anti-flier bow
    UnitTable[2].Exp = uint8_t(k * 7 % 100);
    Walked(2, 10, 10);
    CursorOn(11, 10);
    TargetUnit = 50;
    TargetDir = 2;
    // The combat values are set directly, so the fight runs on these numbers and not on ones
    // derived from stats and weapons.
    CombatAtk[2] = int16_t(7 + k % 5);
    CombatAtk[50] = int16_t(6 + k % 7);
    CombatSpeed[2] = int16_t(4 + k % 6);
    CombatSpeed[50] = int16_t(4 + k % 5);
    // Both chances stay below 90, which leaves room for misses on either side.
    HitLeft = int16_t(40 + k % 50);
    HitRight = int16_t(35 + k % 55);
    CounterBlocked = 0;
    EnemyPhase = k % 2 == 0 ? 0 : -1;
  }
};

TEST_F(FightLogTest, EveryBlowOfAFightIsLoggedAsTheFightResolvedIt) {
  int kills = 0, misses = 0, criticals = 0, levelUps = 0;
  for (int k = 0; k < 60; ++k) {
    SCOPED_TRACE(k);
    CombatTest::SetUp();
    headless::Advance(37 * k);  // another clock, other draws
    Scene(k);
    // Taken after Scene has set them and before the fight changes them, as the base for the sums
    // below.
    const uint8_t playerHp = UnitTable[2].Hp, enemyHp = UnitTable[50].Hp;
    const uint8_t level = UnitTable[2].Level;
    // Drops the texts of earlier rounds; otherwise BlowsShown would count their blows too.
    headless::ClearLogs();
    const bool survived = RunExchange();

    const std::vector<ShownBlow> shown = BlowsShown(2, 50);
    const std::vector<LogEntry> blows = Logged(LogKind::Blow);
    ASSERT_FALSE(shown.empty());
    // Has to stop the test on a mismatch, because the loop reads both lists with one index.
    ASSERT_EQ(blows.size(), shown.size());
    int dealt[2] = {0, 0};  // to the player unit, to the enemy, by the blows it survived
    for (size_t i = 0; i < shown.size(); ++i) {
      const ShownBlow& s = shown[i];
      const LogEntry& b = blows[i];
      EXPECT_EQ(b.unit, s.unit) << i;
      EXPECT_EQ(b.other, s.other) << i;
      EXPECT_EQ(b.hit, s.hit) << i;
      EXPECT_EQ(b.special, s.special) << i;
      EXPECT_EQ(b.critical, s.critical) << i;
      EXPECT_EQ(b.amount, s.damage) << i;
      EXPECT_EQ(b.killed, s.killed) << i;
      EXPECT_EQ(b.turn, Turn);
      EXPECT_EQ(b.enemyPhase, EnemyPhase != 0);
      // A killing blow is left out, since it can deal more than the HP that remained and the
      // fallen unit's HP is not compared.
      if (!b.killed) dealt[b.other == 2 ? 0 : 1] += b.amount;
      misses += !b.hit;
      criticals += b.critical;
    }
    // The log's damage is the HP the fight took.
    if (!blows.back().killed || blows.back().other != 2) {
      // Checked unless the last blow killed the player unit. With 16 HP and two blows of 4
      // survived, 8 must be left.
      EXPECT_EQ(UnitTable[2].Hp, playerHp - dealt[0]);
    }
    if (!blows.back().killed || blows.back().other != 50) {
      EXPECT_EQ(UnitTable[50].Hp, enemyHp - dealt[1]);
    }

    const std::vector<LogEntry> fights = Logged(LogKind::Fight);
    ASSERT_EQ(fights.size(), 1u);
    EXPECT_EQ(FightLog().front(), fights[0]) << "the fight comes first";
    EXPECT_EQ(fights[0].unit, 2);
    EXPECT_EQ(fights[0].other, 50);
    EXPECT_EQ(fights[0].item, UnitTable[2].Items[0].ItemKind);
    EXPECT_EQ(fights[0].otherItem, kSword);

    const std::vector<LogEntry> fell = Logged(LogKind::Fell);
    const std::vector<LogEntry> gained = Logged(LogKind::Experience);
    // A death ends the fight, so only the last blow can be the one that killed.
    if (blows.back().killed) {
      ++kills;
      ASSERT_EQ(fell.size(), 1u);
      EXPECT_EQ(fell[0].unit, blows.back().other);
    } else {
      EXPECT_TRUE(fell.empty());
    }
    // Experience is logged exactly when the exchange reports that the player unit survived, even
    // if the enemy did too.
    EXPECT_EQ(survived, gained.size() == 1);
    if (survived) {
      EXPECT_EQ(gained[0].amount, ExpGained);
    }
    const std::vector<LogEntry> levels = Logged(LogKind::LevelUp);
    // One entry for each level gained, so none when the level is unchanged.
    EXPECT_EQ(levels.size(), size_t(UnitTable[2].Level - level));
    if (!levels.empty()) {
      ++levelUps;
      EXPECT_EQ(levels[0].amount, UnitTable[2].Level);
      int lines = 0;
      for (uint8_t g : levels[0].gains) lines += g != 0;
      // A raised stat prints a single line, with either 1UP or 2UP, so the sum over both forms
      // equals the number of stats with a gain.
      EXPECT_EQ(lines, int(CountText(Surf::Picture5, "MHP 1UP") + CountText(Surf::Picture5, "MHP 2UP") +
                           CountText(Surf::Picture5, "力    1UP") + CountText(Surf::Picture5, "力    2UP") +
                           CountText(Surf::Picture5, "魔力 1UP") + CountText(Surf::Picture5, "魔力 2UP") +
                           CountText(Surf::Picture5, "技    1UP") + CountText(Surf::Picture5, "技    2UP") +
                           CountText(Surf::Picture5, "速さ  1UP") + CountText(Surf::Picture5, "速さ  2UP") +
                           CountText(Surf::Picture5, "運    1UP") + CountText(Surf::Picture5, "運    2UP") +
                           CountText(Surf::Picture5, "守備 1UP") + CountText(Surf::Picture5, "守備 2UP") +
                           CountText(Surf::Picture5, "魔防 1UP") + CountText(Surf::Picture5, "魔防 2UP")));
    }
    EXPECT_EQ(FightLogLines().size(), FightLog().size());
  }
  // The cases cover what a blow can be.
  EXPECT_GT(kills, 0);
  EXPECT_GT(misses, 0);
  EXPECT_GT(criticals, 0);
  EXPECT_GT(levelUps, 0);
}

TEST_F(FightLogTest, RecordingChangesNothingTheFightDoes) {
  // The same fight from the same clock, once with a full log before it: the same draws follow.
  auto fight = [this] {
    // Rebuilding the scene at the same clock time makes the draws repeat, so any difference comes
    // from the 500 entries recorded in between.
    CombatTest::SetUp();
    headless::Advance(4321);
    Scene(5);
  };
  fight();
  RunExchange();
  // The draw that follows the fight shows how many were used: if recording took even one, this
  // number would differ.
  const double next = Rnd();
  // Copied by value, because the second fight overwrites the table.
  const UnitRecord a = UnitTable[2], b = UnitTable[50];
  fight();
  for (int i = 0; i < 500; ++i) RecordFight(LogEntry{});
  RunExchange();
  EXPECT_EQ(Rnd(), next);
  // Compares the whole record byte by byte, so a change in a field not named here is found as
  // well.
  EXPECT_EQ(std::memcmp(&UnitTable[2], &a, sizeof a), 0);
  EXPECT_EQ(std::memcmp(&UnitTable[50], &b, sizeof b), 0);
}

TEST_F(FightLogTest, ANewChapterOrALoadStartsTheLogAgain) {
  Chapter = 2;
  RecordFight(LogEntry{});
  ASSERT_EQ(FightLog().size(), 1u);
  // Nothing is called to clear the log; the changed chapter number alone makes the next FightLog()
  // come back empty.
  Chapter = 3;
  EXPECT_TRUE(FightLog().empty()) << "a new chapter";
  RecordFight(LogEntry{});
  // The raised counter stands in for a real load, with the chapter left as it is, so the two
  // causes are tested apart.
  ++GamesLoaded;
  EXPECT_TRUE(FightLog().empty()) << "a load";
  RecordFight(LogEntry{});
  // After a restart the log takes entries again and holds only the new one.
  EXPECT_EQ(FightLog().size(), 1u);
}

}  // namespace
