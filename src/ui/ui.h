// The settings dialog, the version dialog and the menu bar commands.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/keynames.h"
#include "platform/platform.h"

void Msave_Click();
void Mreturn_Click();
void Mload_Click();
void Msb_Click(int n);  // save number n (1..4), ticked alone
void Mset_Click();
void Mhelp_Click();
// Help.html in the game's help window, or a message box when the file is missing.
void ShowHelp();
void Mver_Click();
void Mquit_Click();
void Mseiatu_Click();
void Msave2_Click();
void Mretry_Click();
void Mgameo_Click();
void Mgamec_Click();
void Mthreat_Click();  // the threat view on or off, kept with the player's settings
// Called by the main loop once per pass, after the buttons and F2..F5 (`now` is the pass's
// snapshot time): F9 as Mthreat_Click, and the threat view's marks kept up with the map.
void ThreatViewPass(int32_t now);
// The fight log's window, asked for by its menu entry or by F10 (polled by FightLogPass, once
// per pass) and opened by the pass, between fights, walks and enemy phases, until cancel.
void Mlog_Click();
void FightLogPass(int32_t now);

// The main window's menu bar as the platform builds it, one row per entry in display order.
std::vector<platform::MenuItem> MenuBarForm();
// Runs the handler of a menu command; the items that only open a menu have none.
void RunMenuCommand(platform::Menu m);

platform::DialogForm AboutDialogForm();  // the version dialog frmAbout as it is shown
// One option of the settings dialog, a check box in its frame "他の設定": its caption and
// tooltip, its place, the value it opens with, what the two presets set it to, and what OK
// does with it. A new option is one row of SettingsOptions plus its handlers.
constexpr int kKeepOption = -1;  // a preset leaves the box as it is
struct SettingsOption {
  const char* caption;
  const char* tooltip;
  int column, row;            // 0 left, 1 right; rows 1, 2, ... from the top of the frame
  int (*read)();              // the value (0 or 1) the box shows as the dialog opens
  void (*apply)(int value);   // OK, in the table's order
  int presets[2];             // "初期設定", "作成者設定": the value set, or kKeepOption
};
// The rows in the order of their check boxes; the first eight are Check1(0..7), the eight
// option bytes the presets and the saves know.
std::vector<SettingsOption>& SettingsOptions();

// The settings dialog frmOptions as it opens: the key boxes Text1(0..7) are items 0..7, then
// the check boxes (SettingsOptionItem), then the buttons (SettingsButtonItem).
platform::DialogForm SettingsDialogForm();
enum class SettingsButton { Ok, Cancel, Defaults, Author };  // cmdOK, cmdCancel, Command5(0), (1)
int SettingsOptionItem(int option);  // the check box of SettingsOptions()[option]
int SettingsButtonItem(SettingsButton b);
int SettingsVolumeItem(int volume);  // the level of the music (0) or the effects (1), the last items
