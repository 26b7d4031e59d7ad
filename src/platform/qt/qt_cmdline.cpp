// The command line, read before the application starts: --help and --version answer without a
// display, a mistyped option stops with a short message, and a start where there is no display
// at all (over ssh) ends with one line instead of the toolkit's abort.
#include <cstdlib>
#include <string>

#include "platform/qt/qt_internal.h"

#ifndef TARVANE_VERSION
#define TARVANE_VERSION "unknown"
#endif

namespace platform::qt {
namespace {

CommandLine gStartOptions;

// The factors --scale takes, as the player writes them, and the scale they stand for.
struct ScaleWord {
  const char* text;
  int percent;
};
constexpr ScaleWord kScaleWords[] = {{"1", 100}, {"1.5", 150}, {"2", 200}, {"3", 300}};

int ScalePercentOf(const std::string& text) {
  for (const ScaleWord& w : kScaleWords)
    if (text == w.text) return w.percent;
  return 0;
}

bool HasDisplay() {
  // A platform named by the player (QT_QPA_PLATFORM=offscreen, ...) is the player's choice.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* v = std::getenv(name);
    if (v && *v) return true;
  }
  return false;
}

}  // namespace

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
    } else if (arg == "--scale" || arg.rfind("--scale=", 0) == 0) {
      std::string value;
      if (arg != "--scale") value = arg.substr(8);
      else if (i + 1 < argc) value = argv[++i];
      c.scalePercent = ScalePercentOf(value);
      if (c.scalePercent == 0) c.error = "--scale takes 1, 1.5, 2 or 3, not '" + value + "'";
    } else {
      c.error = "unknown option '" + arg + "'";
    }
  }
  return c;
}

std::string HelpText() {
  return "Usage: tarvane [OPTION]...\n"
         "Tarvane, a turn-based tactical RPG with a Japanese interface.\n"
         "\n"
         "  --scale N      show the window N times as large (N = 1, 1.5, 2 or 3)\n"
         "  --fullscreen   start on the whole screen\n"
         "  --version      print the version and exit\n"
         "  -h, --help     print this help and exit\n"
         "\n"
         "Saves: in data/ beside the program when it runs from a folder of its own;\n"
         "installed, in $XDG_DATA_HOME/tarvane (by default ~/.local/share/tarvane).\n";
}

std::string VersionText() { return std::string("tarvane ") + TARVANE_VERSION + "\n"; }

std::optional<int> ReadCommandLine(int argc, const char* const* argv, std::string& out, std::string& err) {
  const CommandLine c = ParseCommandLine(argc, argv);
  if (!c.error.empty()) {
    err = "tarvane: " + c.error + "\nTry 'tarvane --help' for the options.\n";
    return 2;
  }
  if (c.help) {
    out = HelpText();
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
