// Small hand-made maps and units for the player-phase tests, driven by button presses.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/state.h"
#include "display/renderer.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/surface.h"
#include "player/controller.h"
#include "player/menus.h"
#include "support/game_fixture.h"

namespace player_test {

enum Button { kLeft, kUp, kRight, kDown, kConfirm, kCancel, kAccel, kNext };

// Item kinds used by the tests, with hand-made records.
constexpr uint8_t kIronSword = 1;    // sword, range 1
constexpr uint8_t kSilverSword = 3;  // sword, level B
constexpr uint8_t kBow = 30;         // bow, range 2
constexpr uint8_t kJavelin = 14;     // lance, range 12
constexpr uint8_t kLive = 58;        // staff
constexpr uint8_t kVulnerary = 70;
constexpr uint8_t kElixir = 71;
constexpr uint8_t kDoorKey = 72;

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAll(false);
    UseNewGameKeys();
    Chapter = 1;
    Turn = 1;
    PlainMap();
    Item(kIronSword, 1, 1, 1, 5);
    Item(kSilverSword, 1, 2, 1, 0);
    Item(kBow, 4, 1, 2, 0);
    Item(kJavelin, 2, 1, 12, 0);
    Item(kLive, 8, 1, 1, 0, 10);
    Item(kVulnerary, 9, 0, 0, 3);
    Item(kElixir, 9, 0, 0, 3);
    Item(kDoorKey, 9, 0, 0, 3);
  }

  static void Item(uint8_t kind, uint8_t type, uint8_t req, uint8_t range, uint8_t maxUses,
                   uint8_t might = 5) {
    ItemRecord& r = ItemTable[kind];
    r = ItemRecord{};
    r.ItemType = type;
    r.ReqLevel = req;
    r.Range = range;
    r.MaxUses = maxUses;
    r.Might = might;
  }

  // A unit standing on the map; player units get C in every weapon type.
  static UnitRecord& Unit(int u, int x, int y, uint8_t side = 1, uint8_t classId = 1,
                          uint8_t move = 5) {
    return PlaceUnit(u, x, y, side, classId, move);
  }

  static void Terrain(int x, int y, uint8_t tile) { SetTile(x, y, tile); }

  // Cursor onto a cell with the camera where it is (the cell must be in the view).
  static void CursorTo(int x, int y) {
    CursorPx = int16_t(x * 32 - ScrollPx);
    CursorPy = int16_t(y * 32 - ScrollPy);
  }
  static int CursorX() { return (CursorPx + ScrollPx) / 32; }
  static int CursorY() { return (CursorPy + ScrollPy) / 32; }

  static void Press(Button b) { ProcessButton(KeyBindings[b]); }
  // A fresh press of confirm: the key goes up first.
  static void Confirm() {
    Picture1_KeyUp(KeyBindings[kConfirm]);
    Press(kConfirm);
  }

  static bool Reached(int x, int y) { return MapGrid[x][y].StepDx != 0 || MapGrid[x][y].StepDy != 0; }

  // The items of the last menu built.
  static std::vector<std::string> Menu() {
    std::vector<std::string> items;
    for (int i = 0; i < MenuCount; ++i) items.push_back(MenuItems[i]);
    return items;
  }
  static bool Offers(const char* command) {
    std::vector<std::string> m = Menu();
    return std::find(m.begin(), m.end(), command) != m.end();
  }

  // Camera so that a cell is well inside the view.
  static void ViewOn(int x, int y) {
    ScrollPx = int16_t(std::clamp(x * 32 - 288, 0, 960) / 32 * 32);
    ScrollPy = int16_t(std::clamp(y * 32 - 224, 0, 1024) / 32 * 32);
  }

  static void Give(int u, int slot, uint8_t kind, uint8_t uses = 0) {
    UnitTable[u].Items[slot].ItemKind = kind;
    UnitTable[u].Items[slot].ItemUses = uses;
  }

  // Select the unit and walk it to a cell: the command menu opens there.
  static void WalkTo(int u, int x, int y) {
    ViewOn(UnitTable[u].X, UnitTable[u].Y);
    CursorTo(UnitTable[u].X, UnitTable[u].Y);
    Confirm();
    CursorTo(x, y);
    Confirm();
  }
  // Select the unit and confirm its own cell: the command menu opens where it stands.
  static void Stay(int u) { WalkTo(u, UnitTable[u].X, UnitTable[u].Y); }

  // Moves the hand onto a command of the open menu and confirms it.
  static void Choose(const std::string& text) {
    std::vector<std::string> m = Menu();
    auto it = std::find(m.begin(), m.end(), text);
    ASSERT_NE(it, m.end()) << text;
    while (MenuCursor != it - m.begin()) Press(kDown);
    Confirm();
  }

  // The last time a text was printed, or nullptr.
  static const headless::TextEntry* FindText(const std::string& text) {
    const auto& all = headless::Texts();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
      if (it->text == text) return &*it;
    return nullptr;
  }

  static bool AnyUiFlag() {
    return std::any_of(std::begin(UiFlags), std::end(UiFlags), [](int16_t f) { return f != 0; });
  }
};

}  // namespace player_test
