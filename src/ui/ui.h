// The settings dialog, the version dialog and the menu bar commands.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/keynames.h"
#include "platform/platform.h"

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

// The main window's menu bar as the platform builds it, one row per entry in display order.
std::vector<platform::MenuItem> MenuBarForm();
// Runs the handler of a menu command; the items that only open a menu have none.
void RunMenuCommand(platform::Menu m);

platform::DialogForm AboutDialogForm();  // the version dialog frmAbout as it is shown
// The settings dialog frmOptions as it opens: items 0..7 the key boxes Text1, 8..15 the check
// boxes Check1, 16 OK, 17 cancel, 18 and 19 the presets Command5(0) and (1).
platform::DialogForm SettingsDialogForm();
