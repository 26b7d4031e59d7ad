// The title window: new game, continue, help and quit; it starts the main window.
#pragma once
#include "platform/platform.h"

// The title window and its labels as the platform builds them, hidden until shown.
platform::WindowForm TitleWindowForm();
void TitleForm_Load();  // the title window until the player chooses; then Form_Load
// Mouse, click and key events of the title window and its labels.
void DispatchTitleEvent(const platform::Event& e);
void ResetTitleState();
