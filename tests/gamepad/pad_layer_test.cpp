// The pad layer of the real platform: every pad input gives the snapshot of the key it stands
// for, and no button stays down once its pad is gone.
#include <QApplication>
#include <QTimer>
#include <string>
#include <vector>

#include "gamepad/pad_fixture.h"
#include "platform/platform.h"
#include "platform/qt/qt_internal.h"

namespace {

// The codes DownCodes gives for X, Z, Right and F3 while the new game's buttons are bound. Vectors
// compare in order, so the expected lists below run from the lowest code to the highest, not in
// the order of pressing.
constexpr int kConfirm = 88, kCancel = 90, kRight = 39, kF3 = 114;

// One input of a pad: a button, or an axis pushed to a value.
struct PadInput {
  // -1 marks the half that is not used. It cannot be 0, because SDL numbers both the A button and
  // the left stick's X axis 0.
  int button = -1;
  int axis = -1;
  int value = 0;
};
PadInput Btn(SDL_GameControllerButton b) { return {b, -1, 0}; }
PadInput Ax(SDL_GameControllerAxis a, int v) { return {-1, a, v}; }

// Letting go puts an axis back to 0, its rest position, whatever value it was pushed to. No
// snapshot is taken between the inputs, so the combined ones (shoulder and trigger, both stick
// axes) are all set before the next read.
void Apply(VirtualPad& pad, const std::vector<PadInput>& in, bool down) {
  for (const PadInput& i : in)
    if (i.button >= 0) pad.Button(SDL_GameControllerButton(i.button), down);
    else pad.Axis(SDL_GameControllerAxis(i.axis), down ? i.value : 0);
}

// Each test starts with the main window active and the new game's codes bound, so a test may
// rebind the buttons and leave them so. The player settings are not reset here: a test that
// changes them has to put them back.
class PadLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    ActivateMainWindow();
    UseNewGameButtons();
    TakeSnapshot();
    TakeSnapshot();  // whatever an earlier test left tapped is read
  }
};

// The keys are held together, and each must add a code of its own: the test compares the number of
// codes down with the number of keys.
struct PadCase {
  const char* name;
  std::vector<PadInput> pad;
  std::vector<Qt::Key> keys;
};

// No codes are written down here. The keyboard gives the reference snapshot for each case, and the
// pad has to match it.
TEST_F(PadLayer, EachButtonAndTheStickGiveTheSnapshotOfTheBoundKeys) {
  const std::vector<PadCase> cases = {
      {"d-pad left", {Btn(SDL_CONTROLLER_BUTTON_DPAD_LEFT)}, {Qt::Key_Left}},
      {"d-pad up", {Btn(SDL_CONTROLLER_BUTTON_DPAD_UP)}, {Qt::Key_Up}},
      {"d-pad right", {Btn(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)}, {Qt::Key_Right}},
      {"d-pad down", {Btn(SDL_CONTROLLER_BUTTON_DPAD_DOWN)}, {Qt::Key_Down}},
      {"stick left", {Ax(SDL_CONTROLLER_AXIS_LEFTX, -30000)}, {Qt::Key_Left}},
      {"stick up", {Ax(SDL_CONTROLLER_AXIS_LEFTY, -30000)}, {Qt::Key_Up}},
      {"stick right", {Ax(SDL_CONTROLLER_AXIS_LEFTX, 30000)}, {Qt::Key_Right}},
      {"stick down", {Ax(SDL_CONTROLLER_AXIS_LEFTY, 30000)}, {Qt::Key_Down}},
      {"stick a little crooked", {Ax(SDL_CONTROLLER_AXIS_LEFTX, 30000), Ax(SDL_CONTROLLER_AXIS_LEFTY, 9000)}, {Qt::Key_Right}},
      {"stick on the diagonal", {Ax(SDL_CONTROLLER_AXIS_LEFTX, -25000), Ax(SDL_CONTROLLER_AXIS_LEFTY, 25000)}, {Qt::Key_Left, Qt::Key_Down}},
      {"south confirms", {Btn(SDL_CONTROLLER_BUTTON_A)}, {Qt::Key_X}},
      {"east cancels", {Btn(SDL_CONTROLLER_BUTTON_B)}, {Qt::Key_Z}},
      {"right shoulder accelerates", {Btn(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)}, {Qt::Key_A}},
      {"left shoulder: next unit", {Btn(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)}, {Qt::Key_S}},
      {"back: whole map", {Btn(SDL_CONTROLLER_BUTTON_BACK)}, {Qt::Key_F5}},
      {"north: threat view", {Btn(SDL_CONTROLLER_BUTTON_Y)}, {Qt::Key_F9}},
      {"start: map menu", {Btn(SDL_CONTROLLER_BUTTON_START)}, {Qt::Key_Menu}},
      {"left trigger with the shoulder: step back", {Btn(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), Ax(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767)}, {Qt::Key_A, Qt::Key_F3}},
      {"right trigger with the shoulder: load", {Btn(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), Ax(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767)}, {Qt::Key_A, Qt::Key_F4}},
  };
  // One pad serves every case, so each case must end with all its inputs at rest.
  VirtualPad pad;
  TakeSnapshot();
  for (const PadCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (Qt::Key k : c.keys) SendKey(k, true);
    const Snapshot byKeys = TakeSnapshot();
    for (Qt::Key k : c.keys) SendKey(k, false);
    TakeSnapshot();
    // A key still down here would mix into the pad's snapshot and spoil the comparison, hence
    // ASSERT, which ends the test.
    ASSERT_TRUE(DownCodes(TakeSnapshot()).empty());
    Apply(pad, c.pad, true);
    const Snapshot byPad = TakeSnapshot();
    EXPECT_EQ(DownCodes(byPad), DownCodes(byKeys));
    // Two empty snapshots would also be equal. The count rules that out: the diagonal, for
    // example, must give exactly two codes.
    EXPECT_EQ(DownCodes(byPad).size(), c.keys.size());
    Apply(pad, c.pad, false);
    TakeSnapshot();
    EXPECT_TRUE(DownCodes(TakeSnapshot()).empty());
  }
}

// The triggers are pushed as far as in the table above, where they give F3 and F4, but here the
// right shoulder is not held. The stick's 12000 on both axes is a deflection of about 16970 along
// the diagonal, and that still has to count as rest.
TEST_F(PadLayer, NothingWithoutIntent) {
  const std::vector<std::pair<const char*, std::vector<PadInput>>> cases = {
      {"left trigger alone", {Ax(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767)}},
      {"right trigger alone", {Ax(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767)}},
      {"stick in the dead zone", {Ax(SDL_CONTROLLER_AXIS_LEFTX, 12000), Ax(SDL_CONTROLLER_AXIS_LEFTY, -12000)}},
      {"right stick", {Ax(SDL_CONTROLLER_AXIS_RIGHTX, 30000)}},
  };
  VirtualPad pad;
  for (const auto& [name, in] : cases) {
    SCOPED_TRACE(name);
    Apply(pad, in, true);
    EXPECT_TRUE(DownCodes(TakeSnapshot()).empty());
    Apply(pad, in, false);
    TakeSnapshot();
  }
}

TEST_F(PadLayer, PadPressesTheCodesTheGameBound) {
  const uint8_t rebound[8] = {100, 104, 102, 98, 13, 8, 16, 9};  // keypad arrows, Enter, BS, Shift, Tab
  platform::SetButtonCodes(rebound);
  VirtualPad pad;
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  // Down is the fourth entry of the array (98) and confirm the fifth (13), so the pad follows the
  // bound codes and not fixed keys.
  EXPECT_EQ(DownCodes(TakeSnapshot()), (std::vector<int>{13, 98}));
}

TEST_F(PadLayer, SwapOptionTurnsEastIntoConfirm) {
  platform::PlayerSettings s = platform::Settings();
  s.padSwapButtons = true;
  platform::SetSettings(s);
  VirtualPad pad;
  pad.Button(SDL_CONTROLLER_BUTTON_B, true);
  EXPECT_EQ(DownCodes(TakeSnapshot()), std::vector<int>{kConfirm});
  pad.Button(SDL_CONTROLLER_BUTTON_B, false);
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  // This snapshot takes in both the release of B and the press of A; only the next one is checked.
  TakeSnapshot();
  EXPECT_EQ(DownCodes(TakeSnapshot()), std::vector<int>{kCancel});
  // The settings outlive the test, and the later tests expect A to confirm. The checks above are
  // EXPECT, so this is reached even when one fails.
  s.padSwapButtons = false;
  platform::SetSettings(s);
}

TEST_F(PadLayer, QuickTapBetweenTwoSnapshotsShowsOnce) {
  VirtualPad pad;
  TakeSnapshot();
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  platform::qt::PollGamepads();  // the timer reads the press ...
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  platform::qt::PollGamepads();  // ... and the release, before the game looks
  // The press is kept until a snapshot has reported it, though the button is already up; reporting
  // it uses it up, so the next snapshot is empty.
  EXPECT_EQ(DownCodes(TakeSnapshot()), std::vector<int>{kConfirm});
  EXPECT_TRUE(DownCodes(TakeSnapshot()).empty());
}

TEST_F(PadLayer, PadPulledOutWhileHoldingReleasesEverything) {
  VirtualPad pad;
  TakeSnapshot();
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  pad.Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
  pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
  // In order: the stick's Right, the shoulder's 65 (the A key), confirm, and F3 from the trigger
  // held with the shoulder.
  EXPECT_EQ(DownCodes(TakeSnapshot()), (std::vector<int>{kRight, 65, kConfirm, kF3}));
  // No release is sent for any of the four inputs; the loss of the pad alone has to clear them.
  pad.Unplug();
  TakeSnapshot();
  EXPECT_TRUE(DownCodes(TakeSnapshot()).empty());
  EXPECT_TRUE(DownCodes(TakeSnapshot()).empty());
}

TEST_F(PadLayer, TwoPadsAtOnceEachPressAndOneCodeStaysDownWhileEitherHoldsIt) {
  VirtualPad first;
  first.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  EXPECT_EQ(DownCodes(TakeSnapshot()), std::vector<int>{kRight});
  VirtualPad second;  // plugged in while the game runs
  second.Button(SDL_CONTROLLER_BUTTON_A, true);
  second.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  EXPECT_EQ(DownCodes(TakeSnapshot()), (std::vector<int>{kRight, kConfirm}));
  // The second pad still holds Right, so code 39 must stay down.
  first.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  EXPECT_EQ(DownCodes(TakeSnapshot()), (std::vector<int>{kRight, kConfirm}));
  second.Unplug();
  TakeSnapshot();
  EXPECT_TRUE(DownCodes(TakeSnapshot()).empty());
  // The first pad must go on working after the other one has gone.
  first.Button(SDL_CONTROLLER_BUTTON_B, true);
  EXPECT_EQ(DownCodes(TakeSnapshot()), std::vector<int>{kCancel});
}

TEST_F(PadLayer, KeyAndPadOnOneCodeHoldItUntilBothLetGo) {
  VirtualPad pad;
  SendKey(Qt::Key_X, true);
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  TakeSnapshot();
  // X and the pad's A share code 88; the key alone now keeps it down.
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(DownCodes(TakeSnapshot()), std::vector<int>{kConfirm});
  SendKey(Qt::Key_X, false);
  EXPECT_TRUE(DownCodes(TakeSnapshot()).empty());
}

// ---- Dialogs and message boxes ------------------------------------------------------------

TEST_F(PadLayer, MessageBoxClosesWithConfirmOrCancel) {
  for (SDL_GameControllerButton b : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B}) {
    VirtualPad pad;
    TakeSnapshot();  // the pad is seen
    PadSteps steps{pad, {b}};
    // Started before the box opens, because MessageBox returns only once it is closed. The presses
    // come from the box's own event loop.
    steps.Start();
    platform::MessageBox("パッドで閉じる");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

int gClicked = -1, gChecked = -1;  // what the dialog's handler saw when a button was pressed

platform::DialogForm CheckDialog() {
  using platform::DialogItemKind;
  platform::DialogForm f;
  f.caption = "試し";
  f.width = 200;
  f.height = 120;
  f.count = 3;
  f.items[0] = {DialogItemKind::Check, 10, 10, 150, 20, "音", "", 0};
  f.items[1] = {DialogItemKind::Button, 10, 80, 80, 24, "OK", "", 0, true, false};
  // The pad's cancel button arrives at the handler as a click on this item, number 2.
  f.items[2] = {DialogItemKind::Button, 100, 80, 80, 24, "キャンセル", "", 0, false, true};
  return f;
}

TEST_F(PadLayer, InTheGamesDialogDirectionsMoveTheFocusConfirmPressesCancelCloses) {
  platform::DialogHandlers h;
  h.click = [](int item) {
    gClicked = item;
    // The check box is read while the dialog is still open, before the handler closes it.
    gChecked = platform::DialogValue(0);
    platform::CloseDialog();
  };
  // The expected values are the number of the item clicked and the state of the check box. In the
  // first case A ticks the box, down moves to OK and A presses it, giving 1 and 1.
  struct Case {
    const char* name;
    std::vector<SDL_GameControllerButton> presses;
    int clicked;
    int checked;
  } cases[] = {
      {"confirm on the check box, then down to OK", {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_A}, 1, 1},
      {"down twice to cancel", {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_A}, 2, 0},
      {"the cancel button of the pad", {SDL_CONTROLLER_BUTTON_B}, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // If the handler never runs, -1 remains and the case fails, instead of passing on the values
    // of the one before.
    gClicked = gChecked = -1;
    VirtualPad pad;
    TakeSnapshot();
    PadSteps steps{pad, c.presses};
    steps.Start();
    // Puts the focus on the check box before the first press, which comes 100 ms after the dialog
    // is active. The timer is set before RunDialog blocks and fires inside its loop; with
    // steps.timers as its context it cannot outlive this case.
    QTimer::singleShot(50, &steps.timers, [] { platform::FocusDialogItem(0); });
    const platform::DialogForm form = CheckDialog();
    EXPECT_TRUE(platform::RunDialog(form, h));
    EXPECT_EQ(gClicked, c.clicked);
    EXPECT_EQ(gChecked, c.checked);
  }
}

}  // namespace
