// Every save the game writes is a save it reads: seeded random games played through the real
// input (the game buttons in whatever state the screen is in, F2..F5, F9, the menu bar's game
// and debug commands), on both difficulties and in every chapter (reached by the autoplayer's
// chapter jump). Every file written or patched is checked as it is written; after the game each
// one is continued from the title into a fresh game, which must save it again as the same
// bytes. The game's own refusal of an image (セーブできませんでした。 with no disk fault) is a
// failure too.
//
// The suite plays a short fixed set of games. For a long run:
//   TARVANE_SAVE_GAMES=2000 TARVANE_SAVE_SEED=1000 build-asan/tests/test_save_property
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "autoplayer.h"
#include "game/events.h"
#include "game/mainloop.h"
#include "core/state.h"
#include "data/save_check.h"
#include "data/saves.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

using platform::Menu;

constexpr int kF2 = 113, kF3 = 114, kF4 = 115, kF5 = 116, kF9 = 120, kMenuKey = 93;
constexpr size_t kPlaceholderSideAt = 4610 + sizeof(UnitRecord) * (kPlaceholderUnit - 1) + 2;

int EnvNumber(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::atoi(v) : fallback;
}

struct Figures {
  int games = 0, actions = 0, writes = 0, roundTrips = 0, refusedAtOnce = 0, writerRefusals = 0;
  std::map<std::string, int> states;  // what the game was in when it wrote, by name
  std::vector<std::string> faults;
};

// What the game was in when a file was written: the states the check must accept.
std::vector<std::string> StatesNow(const std::string& name) {
  std::vector<std::string> s = {"chapter " + std::to_string(Chapter), EasyMode == 1 ? "EASY" : "NORMAL", name};
  for (int u = 1; u <= kUnitCount; ++u)
    if (u != kPlaceholderUnit && UnitTable[u].Side != 0 && UnitOnMap(u) && UnitAt(UnitTable[u].X, UnitTable[u].Y) != u)
      s.push_back(UnitTable[u].Side == 1 ? "a player unit off the layer (mid-action)" : "an enemy off the layer (mid-action)");
  if (Turn == 100) s.push_back("turn 100");
  if (Turn > 100) s.push_back("turn past 100");
  if (PastTurns > 100 * (Chapter - 1)) s.push_back("cleared turns past 100 a chapter");
  if (platform::Settings().threatView) s.push_back("threat view on");
  if (!platform::IsControlVisible(platform::Ctl::VScroll1)) s.push_back("map controls hidden (whole map, a sequence)");
  if (EnemyPhase != 0) s.push_back("enemy phase");
  return s;
}

class Game {
 public:
  // Seeds in a row go through the five chapters, then the same on the other difficulty.
  Game(int seed, Figures& f) : seed_(seed), rng_(uint32_t(seed)), f_(f) {}

  void Play(int actions) {
    const bool easy = seed_ / 5 % 2 == 1;
    const int chapter = 1 + seed_ % 5;
    ASSERT_TRUE(autoplay::StartNewGame(easy));
    autoplay::JumpToChapter(chapter);
    autoplay::Seed(rng_());
    headless::OnFileWritten([this](const std::string& name) { Written(name); });
    try {
      Opening();
      for (int i = 0; i < actions; ++i) RandomAction();
    } catch (const headless::ProgramEnded&) {
      // the ending, the quit of the game-over screen left alone
    }
    headless::OnFileWritten({});
    ++f_.games;
    for (const auto& image : images_) RoundTrip(image);
  }

 private:
  // One press of a key, as the window delivers it, and the passes of the main loop that
  // follow until it is let go and a little after.
  void Tap(int vk, int32_t holdMs = 40) {
    const int32_t t = headless::Now() + 5;
    headless::TapAt(t, vk, holdMs);
    Passes(t + holdMs + 60);
  }
  void Command(Menu m) {
    ClickAt(headless::Now() + 5, m);
    Passes(headless::Now() + 110);
  }
  // A click on a menu entry at that moment: the window delivers none for an entry disabled then.
  static void ClickAt(int32_t ms, Menu m) {
    headless::CallAt(ms, [m] {
      platform::Event e{platform::EventKind::MenuCommand};
      e.menu = m;
      if (platform::IsMenuEnabled(m)) DispatchEvent(e);
    });
  }
  void Passes(int32_t until) {
    // The game-over screen waits for F3 or F4: a player presses one of them after a while.
    const int key = rng_() % 2 == 0 ? kF3 : kF4;
    headless::CallAt(headless::Now() + 3000, [key] {
      if (GameOver == 1) headless::SetKeyDown(key, true);
    });
    while (headless::Now() <= until) {
      headless::ClearLogs();
      MainLoopPass();
      Count();
    }
    for (int k : {kF3, kF4}) headless::SetKeyDown(k, false);
    Count();
  }
  void Count() {
    for (const headless::TextEntry& t : headless::Texts()) {
      if (t.text == "今はセーブできません。") ++f_.refusedAtOnce;
      if (t.text == "セーブできませんでした。") {
        ++f_.writerRefusals;
        f_.faults.push_back("the game refused its own save in chapter " + std::to_string(Chapter) + " turn " + std::to_string(Turn));
      }
    }
    headless::ClearLogs();
  }
  int Button(int b) const { return KeyBindings[b]; }

  // Some games begin the way the fault was first met (the leader selected and walked one
  // cell, the whole map and back, F2), or go to the turn limit and past it with 味方再行動.
  void Opening() {
    switch (rng_() % 3) {
      case 0: {
        Tap(Button(4));  // the cursor starts on the leader
        Tap(Button(int(rng_() % 4)));
        Tap(Button(4));
        Tap(kF5);
        Tap(Button(int(rng_() % 4)));
        Tap(kF2);
        break;
      }
      case 1: {
        const int to = 100 + int(rng_() % 3);
        while (Turn < to && GameOver == 0) {
          Command(Menu::Mretry);
          if (Turn >= 99) Tap(kF2);
        }
        break;
      }
      default: break;
    }
  }

  void RandomAction() {
    ++f_.actions;
    // Now and then a menu-bar save or 味方再行動 lands at a random moment of what the next
    // press starts (a walk, a fight, the enemy phase, a chapter's clear), as a click would.
    if (rng_() % 6 == 0) {
      static const Menu kTimed[] = {Menu::Msave2, Menu::Msave2, Menu::Msave, Menu::Mretry};
      ClickAt(headless::Now() + 5 + int32_t(rng_() % 4000), kTimed[rng_() % std::size(kTimed)]);
    }
    const uint32_t r = rng_() % 100;
    if (r < 62) {
      // A game button; a direction is sometimes held long enough to repeat.
      const int b = int(rng_() % 8);
      Tap(Button(b), b < 4 && rng_() % 5 == 0 ? 700 : 40);
    } else if (r < 80) {
      static const int kKeys[] = {kF2, kF2, kF3, kF4, kF5, kF9, kMenuKey};
      Tap(kKeys[rng_() % std::size(kKeys)]);
    } else {
      static const Menu kCommands[] = {Menu::Msave, Menu::Msave2, Menu::Msave2, Menu::Mretry, Menu::Mretry,
                                       Menu::Mreturn, Menu::Mload, Menu::Mzen, Menu::Mthreat, Menu::Msb1,
                                       Menu::Msb2, Menu::Msb3, Menu::Msb4, Menu::Mseiatu};
      if (r == 99 && rng_() % 4 == 0) return Command(rng_() % 2 == 0 ? Menu::Mgameo : Menu::Mgamec);
      Command(kCommands[rng_() % std::size(kCommands)]);
    }
  }

  // Every file as it is written: it must hold every rule of the saves there and then.
  void Written(const std::string& name) {
    ++f_.writes;
    for (const std::string& s : StatesNow(name)) ++f_.states[s];
    const std::vector<uint8_t> file = headless::GetFile(name);
    const std::string fault = SaveFileFault(file.data(), file.size());
    if (!fault.empty()) f_.faults.push_back(name + " written in chapter " + std::to_string(Chapter) + " turn " + std::to_string(Turn) + " breaks a rule: " + fault);
    images_.insert(file);
  }

  // The file continued from the title into a fresh game, which saves it again as it was (the
  // load clears the placeholder's side, whatever the file holds).
  void RoundTrip(const std::vector<uint8_t>& file) {
    ++f_.roundTrips;
    if (!autoplay::StartFromSave(file)) {
      f_.faults.push_back("a written file does not load: " + SaveFileFault(file.data(), file.size()));
      return;
    }
    const std::vector<uint8_t> again = autoplay::SaveImage();
    for (size_t i = 0; i < file.size(); ++i)
      if (again.size() != file.size() || (again[i] != file[i] && i != kPlaceholderSideAt)) {
        f_.faults.push_back("a written file saves differently after a load, at byte " + std::to_string(i));
        return;
      }
  }

  int seed_;
  std::mt19937 rng_;
  Figures& f_;
  std::set<std::vector<uint8_t>> images_;
};

TEST(SaveProperty, EverySaveTheGameWritesIsASaveItReads) {
  ASSERT_TRUE(autoplay::LoadContent(TARVANE_OUT_DIR));
  const int games = EnvNumber("TARVANE_SAVE_GAMES", 8);
  const int first = EnvNumber("TARVANE_SAVE_SEED", 1);
  const int actions = EnvNumber("TARVANE_SAVE_ACTIONS", 40);
  Figures f;
  for (int g = 0; g < games && f.faults.empty(); ++g) {
    SCOPED_TRACE("seed " + std::to_string(first + g));
    Game(first + g, f).Play(actions);
  }
  std::printf("games %d, actions %d, files written %d, distinct files continued and saved again %d, "
              "saves refused at once (今はセーブできません。) %d, images the game refused %d\n",
              f.games, f.actions, f.writes, f.roundTrips, f.refusedAtOnce, f.writerRefusals);
  for (const auto& [state, n] : f.states) std::printf("  written in: %s: %d\n", state.c_str(), n);
  for (const std::string& fault : f.faults) ADD_FAILURE() << fault;
  EXPECT_EQ(f.writerRefusals, 0);
  // The short run must meet the states that once broke the saves.
  if (games >= 8) {
    EXPECT_GT(f.states["a player unit off the layer (mid-action)"], 0);
    EXPECT_GT(f.states["turn 100"], 0);
    EXPECT_GT(f.states["turn past 100"], 0);
    for (int c = 1; c <= 5; ++c) EXPECT_GT(f.states["chapter " + std::to_string(c)], 0) << c;
    EXPECT_GT(f.states["EASY"], 0);
    EXPECT_GT(f.states["NORMAL"], 0);
  }
}

}  // namespace
