// The title window, the settings dialog and the menu bar commands.
#pragma once
#include "platform/platform.h"

void TitleForm_Load();  // the title window: new game, continue, help, quit; then Form_Load
// Mouse, click and key events of the title window and its labels.
void DispatchTitleEvent(const platform::Event& e);
void Mset_Click();
void Mhelp_Click();
void Mver_Click();
void Mquit_Click();
void Mseiatu_Click();
void Msave2_Click();
void Mretry_Click();
void Mgameo_Click();
void Mgamec_Click();

platform::DialogSpec AboutDialogSpec();  // the version dialog frmAbout as it is shown
