// The command line of the real program, read before any window exists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/qt/qt_internal.h"

namespace {

using platform::qt::CommandLine;

// Takes the arguments as the user would type them and puts the program's name in front, since
// argv[0] is the name and the options start at argv[1]. The list comes by value, so the insert
// leaves the caller's table row as it was.
CommandLine Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "tarvane");
  return platform::qt::ParseCommandLine(int(args.size()), args.data());
}

// One command line and what must be read from it. scalePercent is the factor times 100, so "1.5"
// gives 150, and 0 where no valid factor was read. error only says whether there is an error text.
struct ParseCase {
  std::vector<const char*> args;
  int scalePercent;
  bool fullScreen, help, version, error;
};

TEST(QtCommandLine, OptionsAreReadAndAnythingElseIsAnError) {
  // An error does not wipe what was read before it: "--fullscreen --bogus" still reports full
  // screen. In "--scale --fullscreen" the second word does not count as an option, so full screen
  // stays off. "1.50" is refused although it equals 1.5, so the spelling counts, not the value.
  const ParseCase cases[] = {
      {{}, 0, false, false, false, false},
      {{"--scale", "1"}, 100, false, false, false, false},
      {{"--scale", "1.5"}, 150, false, false, false, false},
      {{"--scale=2"}, 200, false, false, false, false},
      {{"--scale", "3", "--fullscreen"}, 300, true, false, false, false},
      {{"--fullscreen"}, 0, true, false, false, false},
      {{"--help"}, 0, false, true, false, false},
      {{"-h"}, 0, false, true, false, false},
      {{"--version"}, 0, false, false, true, false},
      {{"--scale"}, 0, false, false, false, true},          // the factor is missing
      {{"--scale", "4"}, 0, false, false, false, true},     // not one of the four factors
      {{"--scale=1.50"}, 0, false, false, false, true},
      {{"--scale", "--fullscreen"}, 0, false, false, false, true},
      {{"--fullscreen", "--bogus"}, 0, true, false, false, true},
      {{"-x"}, 0, false, false, false, true},
      {{"save1.sav"}, 0, false, false, false, true},        // no file arguments
      {{"--help=yes"}, 0, false, false, false, true},
      {{""}, 0, false, false, false, true},
  };
  for (const ParseCase& c : cases) {
    std::string line;
    for (const char* a : c.args) line += std::string(a) + " ";
    // The EXPECTs below carry on after a failure, so the trace is what tells which row failed.
    SCOPED_TRACE(line);
    const CommandLine got = Parse(c.args);
    EXPECT_EQ(got.scalePercent, c.scalePercent);
    EXPECT_EQ(got.fullScreen, c.fullScreen);
    EXPECT_EQ(got.help, c.help);
    EXPECT_EQ(got.version, c.version);
    EXPECT_EQ(!got.error.empty(), c.error) << got.error;
  }
}

TEST(QtCommandLine, LangChoosesTheLanguageOfOneRun) {
  // The numbers are 0 for no choice, 1 for Japanese and 2 for English, the same coding the desktop
  // and start language tests below use.
  const std::pair<std::vector<const char*>, int> cases[] = {
      {{}, 0}, {{"--lang", "ja"}, 1}, {{"--lang", "en"}, 2}, {{"--lang=en"}, 2}, {{"--lang=ja", "--fullscreen"}, 1},
  };
  for (const auto& [args, language] : cases) {
    const CommandLine got = Parse(args);
    EXPECT_TRUE(got.error.empty()) << got.error;
    EXPECT_EQ(got.language, language);
  }
  // The first element spells out its type because the loop deduces the list's element type from
  // it; the bare braces after it could not supply one. "EN" is among the bad values, so case
  // matters.
  for (std::vector<const char*> bad : {std::vector<const char*>{"--lang"}, {"--lang", "fr"}, {"--lang=EN"},
                                       {"--lang", "--fullscreen"}, {"--lang="}})
    EXPECT_FALSE(Parse(bad).error.empty()) << bad.back();
  // The message quotes the refused value, not the option it was given to.
  EXPECT_NE(Parse({"--lang", "de"}).error.find("'de'"), std::string::npos);
}

// The desktop's language is the first of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and
// LANG that is set; English only where that one asks for English.
TEST(QtCommandLine, TheDesktopsLanguageIsTheFirstVariableSet) {
  // A null pointer stands for a variable that is not set, as getenv returns it.
  struct Case {
    const char *language, *lcAll, *lcMessages, *lang;
    int expected;
  };
  // The first variable that is set decides alone: with LC_ALL at ja_JP the two en_GB values after
  // it are not consulted, and the result is 1. A language that is neither of the two gives 0.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, nullptr, 0},
      {nullptr, nullptr, nullptr, "en_US.UTF-8", 2},
      {nullptr, nullptr, nullptr, "ja_JP.UTF-8", 1},
      {nullptr, nullptr, nullptr, "C.UTF-8", 0},
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", 0},
      {nullptr, nullptr, "en_GB.UTF-8", "ja_JP.UTF-8", 2},
      {nullptr, "ja_JP.UTF-8", "en_GB.UTF-8", "en_GB.UTF-8", 1},
      {"en", "ja_JP.UTF-8", nullptr, nullptr, 2},
      {"ja:en", nullptr, nullptr, "en_US.UTF-8", 1},
      {"", "", "", "en", 2},        // an empty variable is not set
      {nullptr, nullptr, nullptr, "eng", 0},   // not English, only a name that starts alike
      {nullptr, nullptr, nullptr, "en@quot", 2},
  };
  // A null pointer must not be streamed as a C string, so an unset variable is printed as "-".
  for (const Case& c : cases)
    EXPECT_EQ(platform::qt::DesktopLanguage(c.language, c.lcAll, c.lcMessages, c.lang), c.expected)
        << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
        << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
}

// --lang for the run, else the player's choice, else English where the desktop asks for it.
TEST(QtCommandLine, TheOptionWinsThenThePlayersChoiceThenTheDesktop) {
  using platform::Language;
  struct Case {
    int option, setting, desktop;
    Language expected;
  };
  // A 0 passes the decision on to the next column, and three zeros end at Japanese. In {0, 1, 2}
  // the player's 1 is met first, so the desktop's 2 has no say.
  const Case cases[] = {
      {0, 0, 0, Language::Japanese}, {0, 0, 1, Language::Japanese}, {0, 0, 2, Language::English},
      {0, 1, 2, Language::Japanese}, {0, 2, 0, Language::English},  {1, 2, 2, Language::Japanese},
      {2, 1, 1, Language::English},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::qt::StartLanguage(c.option, c.setting, c.desktop), c.expected)
        << c.option << c.setting << c.desktop;
  // The help takes no player's setting, and with nothing chosen it falls back to English, where
  // StartLanguage(0, 0, 0) gives Japanese.
  EXPECT_EQ(platform::qt::HelpLanguage(0, 0), Language::English);  // a terminal of any language
  EXPECT_EQ(platform::qt::HelpLanguage(0, 1), Language::Japanese);
  EXPECT_EQ(platform::qt::HelpLanguage(2, 1), Language::English);
  EXPECT_EQ(platform::qt::HelpLanguage(1, 2), Language::Japanese);
  EXPECT_NE(platform::qt::HelpText(Language::Japanese).find("--lang ja|en"), std::string::npos);
  EXPECT_NE(platform::qt::HelpText(Language::English).find("--lang ja|en"), std::string::npos);
}

TEST(QtCommandLine, ErrorNamesTheOptionThatWasNotUnderstood) {
  EXPECT_NE(Parse({"--fullscreen", "--bogus"}).error.find("'--bogus'"), std::string::npos);
  EXPECT_NE(Parse({"--scale", "4"}).error.find("'4'"), std::string::npos);
}

TEST(QtCommandLine, HelpNamesEveryOptionAndVersionTheProgram) {
  const std::string help = platform::qt::HelpText();
  for (const char* option : {"--scale N", "--fullscreen", "--lang ja|en", "--version", "--help", "~/.local/share/tarvane",
                             "F2 save", "F5 whole map", "F9 threat view", "F11 full screen"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  // The literals join at compile time, so TARVANE_VERSION has to be a string literal. The text
  // brings its own line end.
  EXPECT_EQ(platform::qt::VersionText(), "tarvane " TARVANE_VERSION "\n");
}

// Sets or clears the display variables for one test and puts them back afterwards.
class QtStart : public ::testing::Test {
 protected:
  void SetUp() override {
    // The values are saved in the order of kNames, which TearDown relies on to match them by
    // index. They are copied into strings because getenv's pointer may not survive a later change
    // to the environment; nullopt keeps "not set" apart from "set but empty".
    for (const char* name : kNames) {
      const char* v = std::getenv(name);
      saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
      unsetenv(name);
    }
  }
  void TearDown() override {
    for (size_t i = 0; i < std::size(kNames); ++i) {
      if (saved_[i]) setenv(kNames[i], saved_[i]->c_str(), 1);
      else unsetenv(kNames[i]);
    }
  }
  // Returns the exit status to end with, or nullopt when the game should go on to start. Both
  // texts are cleared first, so a test may call this repeatedly and see only the last call's
  // output.
  std::optional<int> Read(std::vector<const char*> args) {
    args.insert(args.begin(), "tarvane");
    out_.clear();
    err_.clear();
    return platform::qt::ReadCommandLine(int(args.size()), args.data(), out_, err_);
  }
  static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  std::vector<std::optional<std::string>> saved_;
  std::string out_, err_;
};

TEST_F(QtStart, HelpAndVersionNeedNoDisplay) {
  EXPECT_EQ(Read({"--version"}), 0);
  EXPECT_EQ(out_, platform::qt::VersionText());
  EXPECT_EQ(err_, "");
  EXPECT_EQ(Read({"--scale", "2", "--help"}), 0);
  EXPECT_EQ(out_, platform::qt::HelpText());
}

TEST_F(QtStart, AnOptionNotUnderstoodEndsWithStatusTwoBeforeAnythingElse) {
  // With a display present, the failure can only come from the option.
  setenv("DISPLAY", ":0", 1);
  // --version comes first and is valid, yet nothing is printed: the whole line is checked before
  // any of it is acted on.
  EXPECT_EQ(Read({"--version", "--bogus"}), 2);
  EXPECT_EQ(out_, "");
  EXPECT_EQ(err_, "tarvane: unknown option '--bogus'\nTry 'tarvane --help' for the options.\n");
}

TEST_F(QtStart, WithoutAnyDisplayTheGameSaysSoInOneLine) {
  EXPECT_EQ(Read({"--fullscreen"}), 1);
  EXPECT_EQ(out_, "");
  // Has to stop the test here: for an empty text, find gives npos and size() - 1 wraps round to
  // the same value, so the next check would pass.
  ASSERT_FALSE(err_.empty());
  // The first line break is also the last character, so the message is exactly one finished line.
  EXPECT_EQ(err_.find('\n'), err_.size() - 1);
  setenv("DISPLAY", "", 1);  // set but empty is no display either
  EXPECT_EQ(Read({}), 1);
}

TEST_F(QtStart, AnyDisplayStartsTheGameWithItsOptionsKept) {
  // One variable at a time, the others being cleared by SetUp and at the end of each pass, which
  // shows that any one of them is enough.
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    // Comparing pointers works here because name is itself an element of kNames. QT_QPA_PLATFORM
    // takes the name of a Qt platform plugin, not a display number.
    setenv(name, name == kNames[2] ? "offscreen" : ":1", 1);
    EXPECT_EQ(Read({"--scale", "1.5", "--fullscreen"}), std::nullopt);
    EXPECT_EQ(out_ + err_, "");
    EXPECT_EQ(platform::qt::StartOptions().scalePercent, 150);
    EXPECT_TRUE(platform::qt::StartOptions().fullScreen);
    unsetenv(name);
  }
}

}  // namespace
