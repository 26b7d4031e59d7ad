// The unit status panel as the player reads it: every text inside its frame, each weapon
// level letter right after its weapon.
#include <string>
#include <vector>

#include "chapter/saving.h"
#include "combat/panels.h"
#include "data/gamedata.h"
#include "display/layout.h"
#include "game/mainloop.h"
#include "player/controller.h"
#include "player/player_fixture.h"

namespace player_test {
namespace {

using PanelLayoutTest = PlayerTest;

// Measured with the face, size and style the text was logged with, so t.x plus this width is the
// text's right edge in pixels.
int WidthOf(const headless::TextEntry& t) {
  return platform::TextWidth(t.text, t.face, t.points, t.bold, t.italic);
}

TEST_F(PanelLayoutTest, TheWeaponLevelRowFitsInsideTheFrame) {
  Unit(1, 5, 5).WeaponLevel[0] = 3;
  CursorTo(5, 5);
  // Drops whatever the setup printed, so the row below holds only what ShowUnitStatus draws.
  headless::ClearLogs();
  ShowUnitStatus();
  std::vector<headless::TextEntry> row;
  for (const headless::TextEntry& t : headless::Texts())
    if (t.surf == platform::Surf::Picture5 && t.y == 170) row.push_back(t);
  // Without this, a row that moved away from y 170 would leave the loop below nothing to check and
  // the test would pass.
  ASSERT_FALSE(row.empty());
  for (const headless::TextEntry& t : row)
    EXPECT_LE(t.x + WidthOf(t), 172) << "\"" << t.text << "\" runs past the panel's frame";
}

TEST_F(PanelLayoutTest, EachWeaponLevelLetterFollowsItsWeapon) {
  Unit(1, 5, 5);
  CursorTo(5, 5);
  headless::ClearLogs();
  ShowUnitStatus();
  static const char* const kWeapons[8] = {"剣", "槍", "斧", "弓", "炎", "雷", "氷", "杖"};
  for (int k = 0; k < 8; ++k) {
    // The letters stand 20 pixels apart: 17 for the first weapon, 157 for the eighth.
    const int letterX = 17 + 20 * k;
    bool found = false;
    for (const headless::TextEntry& t : headless::Texts()) {
      // The whole text must match, so a row drawn as one long string counts as not found.
      if (t.surf != platform::Surf::Picture5 || t.y != 170 || t.text != kWeapons[k]) continue;
      found = true;
      EXPECT_LE(t.x + WidthOf(t), letterX) << kWeapons[k] << " covers its letter";
      // Together with the check above, the weapon's right edge must lie within the 20 pixels up to
      // its letter: from 18 to 37 for the second weapon.
      EXPECT_GT(t.x + WidthOf(t), letterX - 20) << kWeapons[k] << " is not beside its letter";
    }
    EXPECT_TRUE(found) << kWeapons[k] << " is not drawn on its own";
  }
}

}  // namespace
}  // namespace player_test

namespace player_test {
namespace {

class PanelRedrawTest : public PlayerTest {
 protected:
  // One pass of the main loop with no key held.
  static void Pass() { MainLoopPass(); }
  // Looks in the log of printed texts, not at the pixels, so a test clears the logs before it asks
  // whether the panel was drawn again.
  static bool PanelOnScreen() { return headless::Printed(UnitName(1)); }
};

TEST_F(PanelRedrawTest, TheColourLabelRedrawsTheUnitPanelOnItsNewBackground) {
  Unit(1, 5, 5);
  CursorTo(5, 5);
  Pass();
  ASSERT_TRUE(PanelOnScreen());
  headless::ClearLogs();
  Label11_Click();
  Pass();
  EXPECT_TRUE(PanelOnScreen()) << "the message window stayed empty under the cursor's unit";
}

TEST_F(PanelRedrawTest, LoadingAGameRedrawsTheUnitPanel) {
  Unit(1, 5, 5);
  ViewOn(5, 5);
  CursorTo(5, 5);
  SaveSlot = 1;
  SaveGame();
  Pass();
  ASSERT_TRUE(PanelOnScreen());
  headless::ClearLogs();
  LoadGame();
  // The panel can only be expected if the load leaves the cursor on unit 1.
  ASSERT_EQ(UnitAt(CursorX(), CursorY()), 1);
  Pass();
  EXPECT_TRUE(PanelOnScreen()) << "the message window stayed empty under the cursor's unit";
}

// The cursor goes onto the next cell right, by the key or by the pointer (the neighbouring cell
// is too near for the pointer to press a direction).
void StepByKey() { ProcessButton(KeyBindings[kRight]); }
void StepByPointer() {
  // The reference point is put at the cursor first, so the move is measured from there; 32 + 5
  // then lands 5 pixels inside the next cell.
  MouseRefX = CursorPx;
  MouseRefY = CursorPy;
  Picture1_MouseMove(0, CursorPx + 32 + 5, CursorPy + 5);
}

TEST_F(PanelRedrawTest, ThePanelFollowsTheCursorOntoAnotherUnitByKeyAndByPointer) {
  OptMouse = 1;
  const struct {
    const char* name;
    void (*step)();
  } ways[] = {{"key", StepByKey}, {"pointer", StepByPointer}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    // The two units differ in their last argument, 5 and 7, which the panel prints, so the text
    // tells whose panel was drawn.
    Unit(1, 5, 5, 1, 1, 5);
    Unit(2, 6, 5, 1, 1, 7);
    CursorTo(5, 5);
    // The logs are empty when the second way starts, so its first pass has to draw the panel
    // afresh rather than count on the round before.
    PanelDrawn = 0;
    Pass();
    ASSERT_TRUE(headless::Printed("移動力 5"));
    headless::ClearLogs();
    way.step();
    ASSERT_EQ(CursorX(), 6);
    Pass();
    EXPECT_TRUE(headless::Printed("移動力 7")) << "the panel of the unit now under the cursor";
    way.step();  // onto an empty cell
    ASSERT_EQ(CursorX(), 7);
    Pass();
    const platform::Surface& w = platform::GetSurface(platform::Surf::Picture5);
    // The log cannot show that something was erased, so each pixel is compared with the window's
    // background colour.
    for (uint32_t px : w.px) ASSERT_EQ(px, w.back) << "the old unit's panel stays";
    headless::ClearLogs();
  }
}

}  // namespace
}  // namespace player_test
