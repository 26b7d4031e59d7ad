// The settings dialog frmOptions ("各種設定"): eight check boxes for the options and eight key
// boxes for the game buttons. Keys are named as a Japanese keyboard names them; function keys
// and the menu key (the map menu's own) are refused, Tab moves between the fields; a key that
// two boxes show is marked in both at once and OK is refused until they differ, so no two
// buttons are ever bound to one key; two presets; OK copies everything into the game, the
// cancel button and the close box change nothing. Below the game's options come the player's own,
// kept in the settings file (not in the saves): the quick enemy phase, the marks for every colour
// vision and the two volumes.
#include <algorithm>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "core/state.h"
#include "core/text.h"
#include "data/keynames.h"
#include "display/layout.h"
#include "display/renderer.h"
#include "platform/platform.h"
#include "ui/dialog_items.h"
#include "ui/ui.h"

using platform::DialogItemKind;

namespace {

constexpr int kButtons = 8;  // the game's eight buttons, KeyBindings(0..7), one key box each

// What a check box of the game's options reads and writes: its option byte.
template <uint8_t* Option>
int ReadOption() { return *Option; }
template <uint8_t* Option>
void ApplyOption(int value) { *Option = uint8_t(value); }

// Music switched off closes the piece at once; switched on again it starts the current
// chapter's piece from its beginning; left on, the piece goes on.
void ApplyMusic(int value) {
  if (value == 0) {
    CloseMusic();
  } else if (OptMusic == 0) {
    OptMusic = 1;
    StartChapterMusic(Chapter);
  }
  OptMusic = uint8_t(value);
}

// A choice of the player's own, kept in the settings file; written only when it changes.
template <bool platform::PlayerSettings::*Choice>
int ReadChoice() { return platform::Settings().*Choice ? 1 : 0; }
template <bool platform::PlayerSettings::*Choice>
void ApplyChoice(int value) {
  if (value == ReadChoice<Choice>()) return;
  platform::PlayerSettings s = platform::Settings();
  s.*Choice = value != 0;
  platform::SetSettings(s);
}

// The marks for every colour vision show at once: on the cursor frame, and on the map view
// when it is up (the whole map takes them the next time it opens).
void ApplyColourVisionMarks(int value) {
  ApplyChoice<&platform::PlayerSettings::colourVisionMarks>(value);
  ShowCursorFrame();
  if (platform::IsControlVisible(platform::Ctl::VScroll1)) RedrawMap();
}

}  // namespace

// Check1(0..7), in the order the presets and the saves know them, then the player's own.
std::vector<SettingsOption>& SettingsOptions() {
  static std::vector<SettingsOption> options = {
      {N_("効果音を出す"), "", 0, 1, ReadOption<&OptSound>, ApplyOption<&OptSound>, {1, 1}},
      {N_("オートカーソル"), N_("ターン開始時に主人公にカーソルが合います"), 0, 4, ReadOption<&OptAutoCursor>,
       ApplyOption<&OptAutoCursor>, {1, 1}},
      {N_("マップを滑らかに描画する"), N_("スクロールする時、多少滑らかになる"), 0, 3, ReadOption<&OptSmoothMap>,
       ApplyOption<&OptSmoothMap>, {1, 1}},
      {N_("章間の話をみる"), "", 0, 2, ReadOption<&OptStory>, ApplyOption<&OptStory>, {0, 0}},
      {N_("音楽を流す"), "", 1, 4, ReadOption<&OptMusic>, ApplyMusic, {1, 1}},
      {N_("マウスで操作する"), N_("あまりお勧めできません。"), 1, 3, ReadOption<&OptMouse>, ApplyOption<&OptMouse>, {0, 0}},
      {N_("敵の行動を簡易表示にする"), "", 1, 1, ReadOption<&OptQuickEnemy>, ApplyOption<&OptQuickEnemy>, {0, 1}},
      {N_("モザイクの演出"), N_("うざったいときはOFFにしてください"), 1, 2, ReadOption<&OptMosaic>, ApplyOption<&OptMosaic>,
       {1, 1}},
      {N_("敵フェイズを早送りする"), N_("カーソル加速を押さなくても、敵フェイズが速く進みます"), 0, 5,
       ReadChoice<&platform::PlayerSettings::fastEnemyPhase>, ApplyChoice<&platform::PlayerSettings::fastEnemyPhase>,
       {kKeepOption, kKeepOption}},
      {N_("色覚に配慮した表示"), N_("カーソル、全体マップのユニット、敵の攻撃範囲に明るい線と暗い線を添えます"), 1, 5,
       ReadChoice<&platform::PlayerSettings::colourVisionMarks>, ApplyColourVisionMarks, {kKeepOption, kKeepOption}},
  };
  return options;
}

namespace {

// The key boxes: the directions as a cross with one-character labels beside them, the other
// four in a column with their captions to the left.
struct KeyBoxPlace {
  const char* label;
  int labelX, labelY, labelW;
  int boxX, boxY;
};
constexpr KeyBoxPlace kKeyBoxes[kButtons] = {
    {N_("左"), 16, 62, 14, 32, 60},      {N_("上"), 156, 34, 14, 88, 32},
    {N_("右"), 212, 62, 14, 144, 60},    {N_("下"), 156, 90, 14, 88, 88},
    {N_("決定ボタン"), 244, 30, 186, 436, 28},
    {N_("取消ボタン"), 244, 56, 186, 436, 54},
    {N_("カーソル加速"), 244, 82, 186, 436, 80},
    {N_("未行動ユニットにカーソルをセット"), 244, 108, 186, 436, 106},
};
constexpr int kKeyBoxW = 64, kKeyBoxH = 20;

// The key codes a preset puts into the eight boxes; it also sets the check boxes (each option
// row says to what).
constexpr uint8_t kPresetKeys[2][kButtons] = {
    {37, 38, 39, 40, 88, 90, 65, 83},  // "初期設定"
    {65, 87, 68, 83, 76, 75, 74, 73},  // "作成者設定"
};
constexpr int kVkTab = 9, kVkMenu = 93;

// The dialog's items: the key boxes Text1(0..7) first, then one check box Check1 per option
// row, the four buttons, the two frames and the key boxes' labels.
constexpr int kText1 = 0;
constexpr int kCheck1 = kText1 + kButtons;
int OptionCount() { return int(SettingsOptions().size()); }

// The frame "他の設定" holds as many rows as the options use, each 24 pixels high, and the
// volumes' row below them.
constexpr int kOptionsFrameTop = 150;
int OptionRows() {
  int rows = 0;
  for (const SettingsOption& o : SettingsOptions()) rows = std::max(rows, o.row);
  return rows;
}
int VolumeRow() { return OptionRows() + 1; }
int OptionsFrameHeight() { return 28 + 24 * VolumeRow(); }

// The player's two volumes, side by side: a caption and a level each. Their items come last,
// after the key boxes' labels, so that every item before them keeps its number.
struct VolumeBox {
  const char* caption;
  int platform::PlayerSettings::*volume;
};
constexpr VolumeBox kVolumeBoxes[2] = {{N_("音楽の音量"), &platform::PlayerSettings::musicVolume},
                                       {N_("効果音の音量"), &platform::PlayerSettings::effectsVolume}};
constexpr int kFrames = 2;
int ButtonsTop() { return kOptionsFrameTop + OptionsFrameHeight() + 10; }
constexpr int kConflictLineH = 18;  // the line below the buttons that names a shared key

uint8_t KeyDraft[kButtons];  // the codes shown in the eight boxes, copied to KeyBindings on OK
std::string KeyNameText;     // the name made by the last SetKeyName
int ConflictLine = -1;       // the label that names two buttons sharing a key

void SetKeyName(int box, int code) {
  KeyNameText = Tr(KeyName(code));
  platform::SetDialogText(kText1 + box, KeyNameText);
  KeyDraft[box] = uint8_t(code);
}

// The first pair of boxes (i < j) that show the same name: the names are compared, not the
// codes (the keypad minus and the minus key are one key to the player); false when all differ.
bool FindEqualNames(int& first, int& second) {
  for (int i = 0; i < kButtons - 1; ++i)
    for (int j = i + 1; j < kButtons; ++j)
      if (platform::DialogText(kText1 + i) == platform::DialogText(kText1 + j)) {
        first = i;
        second = j;
        return true;
      }
  return false;
}

std::string SharedKeyText(int first, int second) {
  return TrFormat("「%s」と「%s」に同じキーが設定されています。", {Tr(kKeyBoxes[first].label), Tr(kKeyBoxes[second].label)});
}

// Marks every box whose key another box shows too, and names the first such pair on the
// dialog's last line: after every change of a box, so a conflict shows where it is made.
void ShowConflicts() {
  for (int i = 0; i < kButtons; ++i) {
    bool shared = false;
    for (int j = 0; j < kButtons; ++j)
      shared = shared || (j != i && platform::DialogText(kText1 + i) == platform::DialogText(kText1 + j));
    platform::SetDialogAlert(kText1 + i, shared);
  }
  int first = 0, second = 0;
  platform::SetDialogText(ConflictLine, FindEqualNames(first, second) ? SharedKeyText(first, second) : "");
}

void Command5_Click(int index) {
  for (int i = 0; i < kButtons; ++i) SetKeyName(i, kPresetKeys[index][i]);
  ShowConflicts();
  for (int i = 0; i < OptionCount(); ++i) {
    const int value = SettingsOptions()[size_t(i)].presets[index];
    if (value != kKeepOption) platform::SetDialogValue(kCheck1 + i, value);
  }
  platform::FocusDialogItem(kText1);
}

void Text1_KeyDown(int item, int code) {
  const int box = item - kText1;
  if (box < 0 || box >= kButtons) return;
  if (IsFunctionKey(code)) {
    platform::WarningBox(Tr("ファンクションキ－は、使わないでください。"));
    return;
  }
  // The menu key opens the map menu by itself: bound to a button as well, it would act twice.
  if (code == kVkMenu) {
    platform::WarningBox(Tr("メニューキーはマップのメニューを開くキーなので、使わないでください。"));
    return;
  }
  if (code == kVkTab) return;  // moves between the fields (the platform does), never a button
  SetKeyName(box, code);
  ShowConflicts();
  platform::FocusDialogItem(box < kButtons - 1 ? kText1 + box + 1 : kText1);
}

void cmdOK_Click() {
  // Two buttons on one key: the dialog stays open with the player's keys and says which two.
  int first = 0, second = 0;
  if (FindEqualNames(first, second)) {
    platform::WarningBox(SharedKeyText(first, second) + Tr("どちらかを別のキーにしてください。"));
    platform::FocusDialogItem(kText1 + second);
    return;
  }
  for (int i = 0; i < kButtons; ++i) KeyBindings[i] = KeyDraft[i];
  // In the table's order, so the music is settled before the options after it are copied.
  for (int i = 0; i < OptionCount(); ++i)
    SettingsOptions()[size_t(i)].apply(platform::DialogValue(kCheck1 + i));
  // The volumes hold at once, also for the piece playing; the music and sound options above
  // still switch either off whatever its volume.
  platform::PlayerSettings s = platform::Settings();
  bool changed = false;
  for (int i = 0; i < 2; ++i) {
    const int value = platform::DialogValue(SettingsVolumeItem(i));
    changed = changed || value != s.*kVolumeBoxes[i].volume;
    s.*kVolumeBoxes[i].volume = value;
  }
  if (changed) platform::SetSettings(s);
  platform::CloseDialog();
}

void Dialog_Click(int item) {
  if (item == SettingsButtonItem(SettingsButton::Ok)) cmdOK_Click();
  else if (item == SettingsButtonItem(SettingsButton::Cancel)) platform::CloseDialog();  // presets dropped
  else if (item == SettingsButtonItem(SettingsButton::Defaults)) Command5_Click(0);
  else if (item == SettingsButtonItem(SettingsButton::Author)) Command5_Click(1);
}

}  // namespace

int SettingsOptionItem(int option) { return kCheck1 + option; }
int SettingsButtonItem(SettingsButton b) { return kCheck1 + OptionCount() + int(b); }
int SettingsVolumeItem(int volume) {
  return SettingsButtonItem(SettingsButton::Author) + 1 + kFrames + kButtons + 2 * volume + 1;
}

// frmOptions as it opens: the current keys and options.
platform::DialogForm SettingsDialogForm() {
  platform::DialogForm d;
  d.caption = Tr("各種設定");
  d.width = 520;
  d.height = ButtonsTop() + 34 + kConflictLineH;
  d.count = 0;
  auto add = [&d](const platform::DialogItem& item) {
    if (d.count < platform::kMaxDialogItems) d.items[d.count++] = item;
  };
  for (int i = 0; i < kButtons; ++i) {
    KeyDraft[i] = KeyBindings[i];
    const KeyBoxPlace& k = kKeyBoxes[i];
    add(DialogEntry(DialogItemKind::KeyBox, 8 + k.boxX, 8 + k.boxY, kKeyBoxW, kKeyBoxH, Tr(KeyName(KeyBindings[i]))));
  }
  for (const SettingsOption& o : SettingsOptions()) {
    platform::DialogItem c = DialogEntry(DialogItemKind::Check, 20 + 250 * o.column, 146 + 24 * o.row, 236, 20,
                                         Tr(o.caption), Tr(o.tooltip));
    c.value = o.read();
    add(c);
  }
  const int buttonsTop = ButtonsTop();
  platform::DialogItem ok = DialogEntry(DialogItemKind::Button, 330, buttonsTop, 86, 26, "OK");
  ok.isDefault = true;
  add(ok);
  add(DialogEntry(DialogItemKind::Button, 424, buttonsTop, 86, 26, Tr("ｷｬﾝｾﾙ")));
  add(DialogEntry(DialogItemKind::Button, 8, buttonsTop, 96, 26, Tr("初期設定")));
  add(DialogEntry(DialogItemKind::Button, 110, buttonsTop, 96, 26, Tr("作成者設定")));
  add(DialogEntry(DialogItemKind::Frame, 8, 8, 504, 136, Tr("ボタン設定")));
  add(DialogEntry(DialogItemKind::Frame, 8, kOptionsFrameTop, 504, OptionsFrameHeight(), Tr("他の設定")));
  for (const KeyBoxPlace& k : kKeyBoxes)
    add(DialogEntry(DialogItemKind::Label, 8 + k.labelX, 8 + k.labelY, k.labelW, 16, Tr(k.label)));
  for (int i = 0; i < 2; ++i) {
    const int x = 20 + 250 * i, y = 146 + 24 * VolumeRow();
    add(DialogEntry(DialogItemKind::Label, x, y + 2, 96, 16, Tr(kVolumeBoxes[i].caption)));
    platform::DialogItem level = DialogEntry(DialogItemKind::Level, x + 100, y, 136, 20);
    level.value = platform::Settings().*kVolumeBoxes[i].volume;
    add(level);
  }
  ConflictLine = d.count;  // last, so that every item before it keeps its number
  add(DialogEntry(DialogItemKind::Label, 8, buttonsTop + 32, 504, 16, ""));
  return d;
}

void Mset_Click() {
  platform::DialogHandlers h;
  h.keyDown = Text1_KeyDown;
  h.click = Dialog_Click;
  platform::RunDialog(SettingsDialogForm(), h);
}
