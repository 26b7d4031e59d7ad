// The command line, read before the application starts: --help and --version answer without a
// display, a mistyped option stops with a short message, and a start where there is no display
// at all (over ssh) ends with one line instead of the toolkit's abort.
#include <cstdlib>
#include <string>

#include "platform/qt/qt_internal.h"

#ifndef TARVANE_VERSION
// A definition given by the build takes precedence. VersionText() appends it to a std::string, so
// it must be a quoted string.
#define TARVANE_VERSION "unknown"
#endif

namespace platform::qt {
namespace {

// ReadCommandLine() fills this only when the start goes ahead; until then it holds the defaults.
CommandLine gStartOptions;

// The factors --scale takes, as the player writes them, and the scale they stand for.
struct ScaleWord {
  const char* text;
  int percent;
};
// The words are compared as exact text, so "1.0" or "2x" is refused. A new factor must also be
// named in the error message of ParseCommandLine() and in both help texts.
constexpr ScaleWord kScaleWords[] = {{"1", 100}, {"1.5", 150}, {"2", 200}, {"3", 300}};

// Returns 0 for no match, which the caller takes as an error; no entry may therefore stand for 0
// percent.
int ScalePercentOf(const std::string& text) {
  for (const ScaleWord& w : kScaleWords)
    if (text == w.text) return w.percent;
  return 0;
}

// A variable that is set but empty counts as missing. Only the environment is looked at; no
// connection to a display is tried.
bool HasDisplay() {
  // A platform named by the player (QT_QPA_PLATFORM=offscreen, ...) is the player's choice.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* v = std::getenv(name);
    if (v && *v) return true;
  }
  return false;
}

}  // namespace

// Reading stops at the first error, so later arguments are not looked at. When an option is
// repeated, the last one wins.
CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine c;
  for (int i = 1; i < argc && c.error.empty(); ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      c.help = true;
    } else if (arg == "--version") {
      c.version = true;
    } else if (arg == "--fullscreen") {
      c.fullScreen = true;
    } else if (arg == "--lang" || arg.rfind("--lang=", 0) == 0) {
      std::string value;
      // "--lang=" is 7 characters long. The two-word form takes the next argument whatever it is,
      // so "--lang --help" is refused with '--help' as the value; with nothing after it, the value
      // stays empty and is refused too.
      if (arg != "--lang") value = arg.substr(7);
      else if (i + 1 < argc) value = argv[++i];
      c.language = value == "ja" ? 1 : value == "en" ? 2 : 0;
      if (c.language == 0) c.error = "--lang takes ja or en, not '" + value + "'";
    } else if (arg == "--scale" || arg.rfind("--scale=", 0) == 0) {
      std::string value;
      if (arg != "--scale") value = arg.substr(8);
      else if (i + 1 < argc) value = argv[++i];
      // "--scale=1.5" leaves "1.5" after its 8 characters and gives 150.
      c.scalePercent = ScalePercentOf(value);
      if (c.scalePercent == 0) c.error = "--scale takes 1, 1.5, 2 or 3, not '" + value + "'";
    } else {
      c.error = "unknown option '" + arg + "'";
    }
  }
  return c;
}

std::string HelpText(Language l) {
  if (l == Language::Japanese)
    return "使い方: tarvane [オプション]...\n"
           "Tarvane: ターン制のタクティカル RPG（日本語と英語）。\n"
           "\n"
           "  --scale N      ウインドウを N 倍の大きさで表示する（N = 1、1.5、2、3）\n"
           "  --fullscreen   全画面で始める\n"
           "  --lang ja|en   今回だけ日本語（ja）か英語（en）で表示する\n"
           "  --version      バージョンを表示して終わる\n"
           "  -h, --help     このヘルプを表示して終わる\n"
           "\n"
           "言語: 最初はデスクトップの言語に従う（英語のデスクトップなら英語、それ以外は\n"
           "日本語）。メインウインドウの「表示」→「言語 / Language」で選んだ言語が保存される。\n"
           "キー: 矢印（カーソル）、X（決定）、Z（取消）、A（カーソル加速）、S（未行動ユニット）。\n"
           "F1 ヘルプ、F2 セーブ、F3 前のターン、F4 ロード、F5 全体マップ、F9 敵の攻撃範囲、\n"
           "F11 全画面。八つのボタンのキーは設定で変えられる。\n"
           "セーブ: プログラムが専用のフォルダーにあるときはその横の data/、\n"
           "インストールしたときは $XDG_DATA_HOME/tarvane（通常 ~/.local/share/tarvane）。\n";
  return "Usage: tarvane [OPTION]...\n"
         "Tarvane, a turn-based tactical RPG in Japanese and English.\n"
         "\n"
         "  --scale N      show the window N times as large (N = 1, 1.5, 2 or 3)\n"
         "  --fullscreen   start on the whole screen\n"
         "  --lang ja|en   show the game in Japanese (ja) or English (en) for this run\n"
         "  --version      print the version and exit\n"
         "  -h, --help     print this help and exit\n"
         "\n"
         "Language: at first the desktop's (English where it asks for English, Japanese\n"
         "otherwise); the choice in the main window's View > \"言語 / Language\" is kept.\n"
         "\n"
         "Keys: arrows (cursor), X (confirm), Z (cancel), A (accelerate), S (next unit);\n"
         "F1 help, F2 save, F3 step back, F4 load, F5 whole map, F9 threat view on/off,\n"
         "F11 full screen on/off. The eight game buttons can be rebound in the settings.\n"
         "\n"
         "Saves: in data/ beside the program when it runs from a folder of its own;\n"
         "installed, in $XDG_DATA_HOME/tarvane (by default ~/.local/share/tarvane).\n";
}

// Returns 1 for Japanese, 2 for English and 0 for neither. The first variable that is not empty
// decides alone: with LANGUAGE "de:en" the answer is 0, even if LANG asks for English.
int DesktopLanguage(const char* language, const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* v : {language, lcAll, lcMessages, lang}) {
    if (!v || !*v) continue;
    // Without a colon, find() gives npos and substr() keeps the whole text.
    const std::string first = std::string(v).substr(0, std::string(v).find(':'));
    // "en" must stand alone or end at a separator: "en_US.UTF-8" is English, "eng" is not. The
    // size test comes first, so first[2] is read only when there is more.
    if (first.rfind("en", 0) == 0 && (first.size() == 2 || first[2] == '_' || first[2] == '.' || first[2] == '@'))
      return 2;
    return first.rfind("ja", 0) == 0 ? 1 : 0;
  }
  return 0;
}

int DesktopLanguage() {
  return DesktopLanguage(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                         std::getenv("LANG"));
}

// In each argument 0 means no choice, and the next one is asked. If all are 0, the game starts in
// Japanese.
Language StartLanguage(int option, int setting, int desktop) {
  const int chosen = option ? option : setting ? setting : desktop;
  return chosen == 2 ? Language::English : Language::Japanese;
}

// Unlike StartLanguage(), no choice gives English here, and the saved setting has no say, as Run()
// loads it only after the command line is read.
Language HelpLanguage(int option, int desktop) {
  return (option ? option : desktop) == 1 ? Language::Japanese : Language::English;
}

std::string VersionText() { return std::string("tarvane ") + TARVANE_VERSION + "\n"; }

// A returned status means the program ends with it, after Run() prints the text; nullopt means go
// on. An error outranks --help, and --help outranks --version. Both are answered before the
// display check, so they work without one.
std::optional<int> ReadCommandLine(int argc, const char* const* argv, std::string& out, std::string& err) {
  const CommandLine c = ParseCommandLine(argc, argv);
  if (!c.error.empty()) {
    err = "tarvane: " + c.error + "\nTry 'tarvane --help' for the options.\n";
    return 2;
  }
  if (c.help) {
    out = HelpText(HelpLanguage(c.language, DesktopLanguage()));
    return 0;
  }
  if (c.version) {
    out = VersionText();
    return 0;
  }
  if (!HasDisplay()) {
    err = "tarvane: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n";
    return 1;
  }
  gStartOptions = c;
  return std::nullopt;
}

const CommandLine& StartOptions() { return gStartOptions; }

}  // namespace platform::qt
