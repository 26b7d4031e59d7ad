// The translation catalogue: the compiled English catalogue is read whole, damaged bytes are
// refused whole, a Japanese game gets every text back as it was written, and composed texts
// take their arguments where the language puts them.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "combat/fight_log.h"
#include "core/text.h"
#include "data/gamedata.h"
#include "game/mainloop.h"
#include "platform/catalogue.h"
#include "ui/ui.h"
#include "support/game_fixture.h"

namespace {

std::vector<uint8_t> BuiltCatalogue() {
  std::ifstream in(std::string(TARVANE_OUT_DIR "/locale/en.mo"), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A catalogue of the given entries as msgfmt lays it out: header, the two tables, the texts.
std::vector<uint8_t> MakeCatalogue(const std::vector<std::pair<std::string, std::string>>& entries, bool bigEndian) {
  const uint32_t n = uint32_t(entries.size());
  std::vector<uint8_t> out(28 + 16 * n);
  auto put = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(v >> (bigEndian ? 24 - 8 * i : 8 * i));
  };
  put(0, 0x950412DE);
  put(8, n);
  put(12, 28);
  put(16, 28 + 8 * n);
  for (uint32_t i = 0; i < n; ++i)
    for (int side = 0; side < 2; ++side) {
      const std::string& s = side == 0 ? entries[i].first : entries[i].second;
      put(28 + 8 * n * uint32_t(side) + 8 * i, uint32_t(s.size()));
      put(28 + 8 * n * uint32_t(side) + 8 * i + 4, uint32_t(out.size()));
      out.insert(out.end(), s.begin(), s.end());
      out.push_back(0);
    }
  return out;
}

TEST(Catalogue, TheBuiltCatalogueIsReadWithItsContexts) {
  const std::vector<uint8_t> bytes = BuiltCatalogue();
  ASSERT_FALSE(bytes.empty());
  platform::Catalogue c;
  ASSERT_TRUE(platform::ParseCatalogue(bytes.data(), bytes.size(), c));
  EXPECT_GT(c.size(), 300u);
  EXPECT_EQ(c.count(""), 0u);  // the header is no text
  EXPECT_EQ(c["待機"], "Wait");
  EXPECT_EQ(c["攻撃"], "Attack");
  EXPECT_EQ(c[std::string("stat\x04攻撃")], "Atk");
}

TEST(Catalogue, BothByteOrdersReadAlike) {
  const std::vector<std::pair<std::string, std::string>> entries = {{"", "header"}, {"待機", "Wait"}, {"杖", "Staff"}};
  for (bool big : {false, true}) {
    const std::vector<uint8_t> bytes = MakeCatalogue(entries, big);
    platform::Catalogue c;
    ASSERT_TRUE(platform::ParseCatalogue(bytes.data(), bytes.size(), c)) << big;
    EXPECT_EQ(c.size(), 2u);
    EXPECT_EQ(c["杖"], "Staff");
  }
}

TEST(Catalogue, DamagedBytesAreRefusedWhole) {
  const std::vector<uint8_t> good = MakeCatalogue({{"待機", "Wait"}, {"杖", "Staff"}}, false);
  struct Damage {
    const char* what;
    size_t at;        // byte changed (or the length cut to, for cut)
    uint8_t value;
    bool cut;
  };
  const Damage cases[] = {
      {"no magic", 0, 0x00, false},
      {"too short for the header", 27, 0, true},
      {"cut inside the tables", 40, 0, true},
      {"cut inside the last text", good.size() - 3, 0, true},
      {"cut before the last NUL", good.size() - 1, 0, true},
      {"a count past the end", 9, 0x10, false},
      {"a length past the end", 28, 0xFF, false},
      {"an offset past the end", 32 + 3, 0x7F, false},
      {"a text without its NUL", good.size() - 1, 'x', false},
  };
  for (const Damage& d : cases) {
    std::vector<uint8_t> bytes = good;
    if (d.cut) bytes.resize(d.at);
    else bytes[d.at] = d.value;
    platform::Catalogue c = {{"left", "over"}};
    EXPECT_FALSE(platform::ParseCatalogue(bytes.data(), bytes.size(), c)) << d.what;
    EXPECT_TRUE(c.empty()) << d.what;
  }
}

TEST(Catalogue, AnEmptyTextLeavesItsIdShown) {
  const std::vector<uint8_t> bytes = MakeCatalogue({{"待機", ""}, {"杖", "Staff"}}, false);
  platform::Catalogue c;
  ASSERT_TRUE(platform::ParseCatalogue(bytes.data(), bytes.size(), c));
  EXPECT_EQ(c.count("待機"), 0u);
  EXPECT_EQ(c.size(), 1u);
}

class LanguageTest : public GameTest {};

TEST_F(LanguageTest, JapaneseGivesEveryTextBackAsWritten) {
  EXPECT_EQ(platform::CurrentLanguage(), platform::Language::Japanese);
  const char* id = "待機";
  EXPECT_EQ(Tr(id), id);  // the very same text, not a copy
  EXPECT_EQ(TrIn("stat", "攻撃"), std::string("攻撃"));
  EXPECT_EQ(TrFormat("%dのダメージ", {"12"}), "12のダメージ");
}

TEST_F(LanguageTest, EnglishComesFromTheCatalogueAndSwitchesBothWays) {
  ASSERT_TRUE(platform::UseLanguage(platform::Language::English));
  EXPECT_STREQ(Tr("待機"), "Wait");
  EXPECT_STREQ(TrIn("stat", "攻撃"), "Atk");
  EXPECT_STREQ(Tr("攻撃"), "Attack");
  EXPECT_STREQ(Tr("no such text"), "no such text");
  EXPECT_EQ(TrFormat("%sの攻撃", {"Cain"}), "Cain attacks");
  EXPECT_EQ(TrFormat("%d章　%dターン目", {"2", "15"}), "Ch.2  Turn 15");
  const char* wait = Tr("待機");
  ASSERT_TRUE(platform::UseLanguage(platform::Language::Japanese));
  EXPECT_STREQ(Tr("待機"), "待機");
  ASSERT_TRUE(platform::UseLanguage(platform::Language::English));
  EXPECT_EQ(Tr("待機"), wait);  // a text given out stays valid
  EXPECT_STREQ(wait, "Wait");
}

TEST_F(LanguageTest, NamesFollowTheLanguageWhileTheTableKeepsJapanese) {
  UnitTable[1].NameId = 1;
  UnitTable[1].ClassId = 1;
  ASSERT_TRUE(platform::UseLanguage(platform::Language::English));
  EXPECT_STREQ(UnitName(1), "Cain");
  EXPECT_STREQ(ClassName(1), "Lord");
  EXPECT_STREQ(ItemName(1), "Iron Sword");
  EXPECT_STREQ(GameString(101), "カイン");  // the rosters name units by the table
}

// The fight log says how each blow went in its own words, which run on in one line where the
// message window shows each alone; the message window keeps its own.
TEST_F(LanguageTest, TheFightLogSaysHowEachBlowWentInItsOwnWords) {
  UnitTable[1].NameId = 1;
  struct Case {
    bool hit, special, critical, killed;
    int damage;
    const char* japanese;
    const char* english;
  };
  const Case cases[] = {
      {false, false, false, false, 0, "　カインの攻撃　はずれ", "  Cain attacks: missed"},
      {true, false, false, false, 0, "　カインの攻撃　MISS", "  Cain attacks: no damage"},
      {true, false, false, false, 5, "　カインの攻撃　5のダメージ", "  Cain attacks: 5 damage"},
      {true, false, true, true, 12, "　カインの攻撃　必殺の一撃12のダメージ　撃破", "  Cain attacks: critical hit, 12 damage, defeated"},
      {true, true, true, false, 20, "　カインの攻撃　特別攻撃必殺の一撃20のダメージ",
       "  Cain attacks: special attack, critical hit, 20 damage"},
  };
  for (const platform::Language language : {platform::Language::Japanese, platform::Language::English}) {
    ASSERT_TRUE(platform::UseLanguage(language));
    ClearFightLog();
    for (const Case& c : cases) {
      LogEntry e;
      e.kind = LogKind::Blow;
      e.unit = 1;
      e.hit = c.hit, e.special = c.special, e.critical = c.critical, e.killed = c.killed;
      e.amount = c.damage;
      RecordFight(e);
    }
    const std::vector<std::string> lines = FightLogLines();
    ASSERT_EQ(lines.size(), std::size(cases));
    for (size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(lines[i], language == platform::Language::English ? cases[i].english : cases[i].japanese);
  }
  EXPECT_STREQ(Tr("MISS"), "NO DAMAGE");
  EXPECT_STREQ(Tr("必殺の一撃"), "Critical hit!");
}

TEST_F(LanguageTest, TheHelpPageOpensInTheLanguageShown) {
  ShowHelp();
  ASSERT_TRUE(platform::UseLanguage(platform::Language::English));
  ShowHelp();
  EXPECT_EQ(headless::DocumentsOpened(), (std::vector<std::string>{"Help.html", "Help.en.html"}));
  headless::RemoveFile("Help.en.html");
  ShowHelp();
  EXPECT_EQ(headless::MessageBoxes(), std::vector<std::string>{"The help page Help.en.html is missing."});
}

// A language chosen while the main window is up shows at the next pass of the main loop: the
// fixed captions change, and the panel of the cell under the cursor is drawn again.
TEST_F(LanguageTest, TheMainWindowFollowsALanguageChosenWhileItIsUp) {
  ASSERT_TRUE(OpenChapterWindow(1));
  UseNewGameKeys();
  MainLoopPass();
  EXPECT_EQ(platform::Caption(platform::Ctl::Label2), "必要移動力");
  const std::string terrain = platform::Caption(platform::Ctl::Label1);  // the cell under the cursor
  ASSERT_TRUE(platform::UseLanguage(platform::Language::English));
  headless::ClearLogs();
  MainLoopPass();
  EXPECT_EQ(platform::Caption(platform::Ctl::Label2), "Move cost");
  EXPECT_EQ(platform::Caption(platform::Ctl::Frame1), "Terrain");
  EXPECT_EQ(platform::Caption(platform::Ctl::Label1), Tr(terrain));
  EXPECT_NE(platform::Caption(platform::Ctl::Label1), terrain);
}

TEST_F(LanguageTest, AMissingOrDamagedCatalogueLeavesTheGameJapanese) {
  for (bool damaged : {false, true}) {
    ResetAll();
    if (damaged) headless::PutFile(platform::CatalogueFile(platform::Language::English), {1, 2, 3, 4});
    else headless::RemoveFile(platform::CatalogueFile(platform::Language::English));
    EXPECT_FALSE(platform::UseLanguage(platform::Language::English)) << damaged;
    EXPECT_EQ(platform::CurrentLanguage(), platform::Language::Japanese);
    EXPECT_STREQ(Tr("待機"), "待機");
  }
}

// The composed texts of a language may reorder, repeat or leave out their arguments; whatever
// a catalogue says, the result is built from the arguments given and nothing else.
TEST(TrFormat, DirectivesTakeTheirArguments) {
  struct Case {
    const char* form;
    std::vector<std::string> args;
    const char* expected;
  };
  const Case cases[] = {
      {"%d章　%dターン目", {"3", "12"}, "3章　12ターン目"},
      {"%2$s then %1$s", {"a", "b"}, "b then a"},
      {"%1$d and %1$d", {"7"}, "7 and 7"},
      {"100%% sure", {}, "100% sure"},
      {"only %s", {"one", "two"}, "only one"},
      {"%s and %s", {"one"}, "one and "},  // a directive without its argument is left out
      {"%9$s!", {"a"}, "!"},
      {"%x %", {"a"}, "%x %"},  // no directive of ours: kept as written
      {"%0$s", {"a"}, "%0$s"},
      {"", {"a"}, ""},
  };
  for (const Case& c : cases) {
    std::string got;
    switch (c.args.size()) {
      case 0: got = TrFormat(c.form, {}); break;
      case 1: got = TrFormat(c.form, {c.args[0]}); break;
      default: got = TrFormat(c.form, {c.args[0], c.args[1]}); break;
    }
    EXPECT_EQ(got, c.expected) << c.form;
  }
}

}  // namespace
