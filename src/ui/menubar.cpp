// The menu bar's own handlers: the save, step-back and load commands and the save number,
// quitting, the help document, the version dialog, the threat view (also on F9) and the five
// debug commands. The debug commands check nothing on purpose: they act in any chapter and
// phase, wherever events are processed.
#include <cstdint>

#include "chapter/chapter.h"
#include "chapter/saving.h"
#include "core/presses.h"
#include "core/state.h"
#include "core/text.h"
#include "display/renderer.h"
#include "enemy/gameover.h"
#include "enemy/threat.h"
#include "platform/platform.h"
#include "ui/dialog_items.h"
#include "ui/ui.h"

using platform::DialogItemKind;

namespace {

enum AboutItem { kPicIcon, kLblTitle, kLblVersion, kLabel1, kCmdOk, kAboutItems };

constexpr int kKeyF9 = 120;

void AboutButton_Click(int item) {
  if (item == kCmdOk) platform::CloseDialog();
}

}  // namespace

// The version dialog frmAbout, 30 and 50 pixels right of and below the main window's corner.
platform::DialogForm AboutDialogForm() {
  platform::DialogForm d;
  d.caption = Tr("バージョン情報");
  d.width = 265;
  d.height = 109;
  int left = 0, top = 0;
  platform::WindowPosition(left, top);
  d.placed = true;
  d.left = left + 30;
  d.top = top + 50;
  d.count = kAboutItems;
  d.items[kPicIcon] = DialogEntry(DialogItemKind::Icon, 16, 24, 32, 32);
  d.items[kLblTitle] = DialogEntry(DialogItemKind::Label, 72, 8, 67, 16, "Tarvane");
  d.items[kLblVersion] = DialogEntry(DialogItemKind::Label, 72, 32, 147, 15, "Version 1.32 (2000/6/08)");
  d.items[kLabel1] = DialogEntry(DialogItemKind::Label, 72, 56, 187, 15, "Copyright (C) 2000 Orvelle");
  d.items[kCmdOk] = DialogEntry(DialogItemKind::Button, 64, 80, 124, 23, "O K");
  d.items[kCmdOk].isDefault = true;
  d.items[kCmdOk].isCancel = true;  // Escape closes it too
  return d;
}

void Mquit_Click() { platform::EndProgram(); }  // no question, nothing saved

// The shell's answer is not looked at: a missing document shows nothing from the game's side.
void ShowHelp() {
  // The help page has an English twin, opened while English is shown.
  const char* page = platform::CurrentLanguage() == platform::Language::English ? "Help.en.html" : "Help.html";
  if (!platform::FileExists(page)) {
    platform::MessageBox(TrFormat("ヘルプの文書 %s が見つかりません。", {page}));
    return;
  }
  platform::ShowDocument(page);
}

void Mhelp_Click() { ShowHelp(); }

void Mver_Click() {
  platform::DialogHandlers h;
  h.click = AboutButton_Click;
  platform::RunDialog(AboutDialogForm(), h);
}

void Msave_Click() { SaveGame(); }

void Mreturn_Click() {
  const uint8_t slot = SaveSlot;
  SaveSlot = 0;
  LoadGame();
  SaveSlot = slot;
}

void Mload_Click() {
  platform::EnableMenu(platform::Menu::Msave, true);
  LoadGame();
  // A load that did not happen on the game-over screen leaves the defeat there: a save of it
  // could not be played on (with the leader fallen it could not even be loaded).
  if (GameOver == 1) platform::EnableMenu(platform::Menu::Msave, false);
}

void Msb_Click(int n) {
  if (n < 1 || n > 4) return;
  auto entry = [](int slot) { return platform::Menu(int(platform::Menu::Msb1) + slot - 1); };
  if (SaveSlot >= 1 && SaveSlot <= 4) platform::CheckMenu(entry(SaveSlot), false);
  platform::CheckMenu(entry(n), true);
  SaveSlot = uint8_t(n);
}

void Mseiatu_Click() { ClearChapter(); }

// Writes the current save number even while the save command is disabled.
void Msave2_Click() { SaveGame(); }

void Mretry_Click() {
  for (int u = 1; u <= kUnitCount; ++u) UnitTable[u].Acted = 0;
  if (Turn < INT16_MAX) ++Turn;  // the turn stops at its largest rather than turn negative
  RedrawMap();
  platform::EnableMenu(platform::Menu::Msave, true);
}

void Mgameo_Click() { ShowGameOver(); }

// In any chapter: the clear text of chapter 5 and the ending with the rank earned so far.
void Mgamec_Click() {
  Chapter = 5;
  ClearChapter();
}

// The choice is kept at once; a settings file that cannot be written keeps it for this run.
void Mthreat_Click() {
  platform::PlayerSettings s = platform::Settings();
  s.threatView = !s.threatView;
  platform::SetSettings(s);
  platform::CheckMenu(platform::Menu::Mthreat, s.threatView);
  UpdateThreatView();
  if (platform::IsControlVisible(platform::Ctl::VScroll1)) RedrawMap();
}

void ThreatViewPass(int32_t now) {
  // Once per press, and like the menu entry only while the map is in the player's hands.
  if (KeyActs(kKeyF9, false, now) && platform::IsMenuEnabled(platform::Menu::Mthreat)) Mthreat_Click();
  UpdateThreatView();
  ShowReachCount();
}
