// The fight log's window as a player meets it: F10 or the view menu opens it over the map, the
// newest line at the bottom; the directions scroll it, cancel closes it and leaves the game,
// the map view and the menus as they were. The log outlives the whole map and starts again
// after a load.
#include <cstring>
#include <string>
#include <vector>

#include "chapter/saving.h"
#include "combat/fight_log.h"
#include "combat/forecast.h"
#include "combat/resolution.h"
#include "display/layout.h"
#include "game/mainloop.h"
#include "player/player_fixture.h"
#include "ui/ui.h"

namespace player_test {
namespace {

using platform::Ctl;
using platform::Menu;
using platform::Surf;

constexpr int kKeyF4 = 115, kKeyF5 = 116, kKeyF10 = 121;

class FightLogWindow : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    SetMapControls(0, -1);  // the map in the player's hands
    Unit(1, 5, 5).Items[0] = {kIronSword, 0};
    Unit(40, 12, 12, 2, 101).Items[0] = {kIronSword, 0};
    UnitTable[1].MaxHp = UnitTable[1].Hp = 99;
    UnitTable[40].MaxHp = UnitTable[40].Hp = 250;
    MainLoopPass();
  }
  // A fight of unit 1 against enemy 40 where they stand, neither dying: four blows.
  static void Fight() {
    SelectedUnit = 1;
    TargetUnit = 40;
    PathX[0] = UnitTable[1].X;
    PathY[0] = UnitTable[1].Y;
    CombatAtk[1] = 10;
    CombatAtk[40] = 6;
    CombatSpeed[1] = CombatSpeed[40] = 5;
    HitLeft = HitRight = 70;
    RunExchange();
    CombatOver = 0;
    platform::Clear(Surf::Picture5);
  }
  // Passes of the main loop until the clock reaches `ms`.
  static void RunUntil(int32_t ms) {
    while (headless::Now() < ms) MainLoopPass();
  }
  // The texts drawn on the map view since `from`.
  static std::vector<std::string> ViewTexts(int32_t from, int32_t to = INT32_MAX) {
    std::vector<std::string> t;
    for (const headless::TextEntry& e : headless::Texts())
      if (e.surf == Surf::Picture1 && e.atMs >= from && e.atMs < to) t.push_back(e.text);
    return t;
  }
  static bool Has(const std::vector<std::string>& texts, const std::string& s) {
    return std::find(texts.begin(), texts.end(), s) != texts.end();
  }
};

// What a look at the log must not change.
struct Snapshot {
  std::vector<uint8_t> units, layers, grid;
  std::vector<uint32_t> view, message;
  int16_t cursor[4], flags[10];
  bool menus[5], frame;
  double next;  // the next random number
  explicit Snapshot() {
    auto bytes = [](const void* p, size_t n) {
      return std::vector<uint8_t>(static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    };
    units = bytes(UnitTable, sizeof UnitTable);
    layers = bytes(MapLayers, sizeof MapLayers);
    grid = bytes(MapGrid, sizeof MapGrid);
    view = platform::GetSurface(Surf::Picture1).px;
    message = platform::GetSurface(Surf::Picture5).px;
    const int16_t c[4] = {CursorPx, CursorPy, ScrollPx, ScrollPy};
    std::memcpy(cursor, c, sizeof c);
    std::memcpy(flags, UiFlags, sizeof flags);
    const Menu m[5] = {Menu::Msave, Menu::Mreturn, Menu::Mload, Menu::Mzen, Menu::Mthreat};
    for (int i = 0; i < 5; ++i) menus[i] = platform::IsMenuEnabled(m[i]);
    frame = platform::IsControlVisible(Ctl::Shape1);
  }
  bool operator==(const Snapshot& o) const {
    return units == o.units && layers == o.layers && grid == o.grid && view == o.view &&
           message == o.message && std::memcmp(cursor, o.cursor, sizeof cursor) == 0 &&
           std::memcmp(flags, o.flags, sizeof flags) == 0 && std::memcmp(menus, o.menus, sizeof menus) == 0 &&
           frame == o.frame;
  }
};

TEST_F(FightLogWindow, F10ShowsTheLogAndCancelLeavesTheGameAsItWas) {
  Fight();
  Fight();
  platform::EnableMenu(Menu::Msave, false);  // a unit has moved: saving is not allowed
  MainLoopPass();
  const Snapshot before;
  const std::vector<std::string> lines = FightLogLines();
  ASSERT_GE(lines.size(), 8u);

  const int32_t t = headless::Now();
  headless::TapAt(t + 10, kKeyF10);
  headless::TapAt(t + 600, KeyBindings[kCancel]);
  RunUntil(t + 1000);
  const std::vector<std::string> shown = ViewTexts(t);
  EXPECT_TRUE(Has(shown, "戦闘記録"));
  for (const std::string& l : lines) EXPECT_TRUE(Has(shown, l)) << l;
  EXPECT_TRUE(before == Snapshot()) << "the map view, the units, the cursor and the menus as before";
  EXPECT_EQ(FightLogLines(), lines);

  // The menu entry opens it too; a cancel press that closes it does not reach the map.
  const int32_t u = headless::Now();
  headless::CallAt(u + 10, [] { RunMenuCommand(Menu::Mlog); });
  headless::TapAt(u + 400, KeyBindings[kCancel]);
  RunUntil(u + 800);
  EXPECT_TRUE(Has(ViewTexts(u), "戦闘記録"));
  EXPECT_TRUE(before == Snapshot());
}

TEST_F(FightLogWindow, NewestAtTheBottomAndTheDirectionsScroll) {
  for (int i = 0; i < 16; ++i) Fight();
  const std::vector<std::string> lines = FightLogLines();
  ASSERT_GT(lines.size(), 50u);
  const int32_t t = headless::Now();
  headless::TapAt(t + 10, kKeyF10);
  headless::TapAt(t + 400, KeyBindings[kUp]);
  headless::TapAt(t + 800, KeyBindings[kLeft]);   // a page back
  headless::TapAt(t + 1200, KeyBindings[kDown]);
  headless::TapAt(t + 1600, KeyBindings[kCancel]);
  RunUntil(t + 2000);
  // Each drawing of the window: the rows of the log it shows, top to bottom.
  auto rows = [&](int32_t from, int32_t to) {
    std::vector<std::string> r;
    for (const std::string& s : ViewTexts(from, to))
      if (std::find(lines.begin(), lines.end(), s) != lines.end()) r.push_back(s);
    return r;
  };
  const size_t n = lines.size();
  const std::vector<std::string> first = rows(t, t + 400), up = rows(t + 400, t + 800),
                                 page = rows(t + 800, t + 1200), down = rows(t + 1200, t + 1600);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.back(), lines[n - 1]) << "the newest line at the bottom";
  const size_t rowsShown = first.size();
  EXPECT_EQ(first.front(), lines[n - rowsShown]);
  ASSERT_FALSE(up.empty());
  EXPECT_EQ(up.back(), lines[n - 2]);
  EXPECT_EQ(up.front(), lines[n - rowsShown - 1]);
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(page.front(), lines[n - 2 * rowsShown - 1]);
  ASSERT_FALSE(down.empty());
  EXPECT_EQ(down.front(), lines[n - 2 * rowsShown]);
}

TEST_F(FightLogWindow, TheLogOutlivesTheWholeMapAndOpensNotOverIt) {
  Fight();
  const std::vector<LogEntry> log = FightLog();
  int32_t t = headless::Now();
  headless::TapAt(t + 10, kKeyF5);
  headless::TapAt(t + 300, kKeyF10);  // over the whole map: not opened
  RunUntil(t + 600);
  ASSERT_FALSE(platform::IsControlVisible(Ctl::VScroll1)) << "the whole map is shown";
  EXPECT_FALSE(Has(ViewTexts(t), "戦闘記録"));
  t = headless::Now();
  headless::TapAt(t + 10, KeyBindings[kCancel]);  // back to the map
  RunUntil(t + 300);
  ASSERT_TRUE(platform::IsControlVisible(Ctl::VScroll1));
  EXPECT_EQ(FightLog(), log);
  t = headless::Now();
  headless::TapAt(t + 10, kKeyF10);
  headless::TapAt(t + 400, KeyBindings[kCancel]);
  RunUntil(t + 800);
  const std::vector<std::string> shown = ViewTexts(t);
  for (const std::string& l : FightLogLines()) EXPECT_TRUE(Has(shown, l)) << l;
}

TEST_F(FightLogWindow, AfterALoadTheLogStartsFromTheLoad) {
  SaveSlot = 1;
  SaveGame();
  Fight();
  ASSERT_FALSE(FightLog().empty());
  headless::SetKeyDown(kKeyF4, true);
  MainLoopPass();
  headless::SetKeyDown(kKeyF4, false);
  ASSERT_EQ(UnitTable[40].Hp, 250) << "the saved game is back";
  EXPECT_TRUE(FightLog().empty());
  const int32_t t = headless::Now();
  headless::TapAt(t + 10, kKeyF10);
  headless::TapAt(t + 400, KeyBindings[kCancel]);
  RunUntil(t + 800);
  EXPECT_TRUE(Has(ViewTexts(t), "この章の戦闘はまだありません"));
  Fight();
  EXPECT_FALSE(FightLog().empty());
}

}  // namespace
}  // namespace player_test
