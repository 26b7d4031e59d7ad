// The settings dialog frmOptions ("各種設定"): eight check boxes for the options and eight key
// boxes for the game buttons. Keys are named as a Japanese keyboard names them; function keys
// and duplicate keys are refused; two presets; OK copies everything into the game, the cancel
// button and the close box change nothing.
#include <string>

#include "audio/audio.h"
#include "core/state.h"
#include "data/keynames.h"
#include "platform/platform.h"
#include "ui/dialog_items.h"
#include "ui/ui.h"

using platform::DialogItemKind;

namespace {

// Item numbers of the dialog: the key boxes Text1(0..7) first, then the check boxes Check1(0..7).
constexpr int kText1 = 0;
constexpr int kCheck1 = 8;
constexpr int kCmdOk = 16;
constexpr int kCmdCancel = 17;
constexpr int kCommand5 = 18;  // the two presets, 18 and 19

// Each check box and the option byte it edits, with its caption, tooltip and place in the frame.
struct OptionBox {
  const char* caption;
  const char* tooltip;
  uint8_t* option;
  int column, row;  // 0 left, 1 right; rows 1..4
};
const OptionBox kOptionBoxes[8] = {
    {"効果音を出す", "", &OptSound, 0, 1},
    {"オートカーソル", "ターン開始時に主人公にカーソルが合います", &OptAutoCursor, 0, 4},
    {"マップを滑らかに描画する", "スクロールする時、多少滑らかになる", &OptSmoothMap, 0, 3},
    {"章間の話をみる", "", &OptStory, 0, 2},
    {"音楽を流す", "", &OptMusic, 1, 4},
    {"マウスで操作する", "あまりお勧めできません。", &OptMouse, 1, 3},
    {"敵の行動を簡易表示にする", "", &OptQuickEnemy, 1, 1},
    {"モザイクの演出", "うざったいときはOFFにしてください", &OptMosaic, 1, 2},
};

// The key boxes: the directions as a cross with one-character labels beside them, the other
// four in a column with their captions to the left.
struct KeyBoxPlace {
  const char* label;
  int labelX, labelY, labelW;
  int boxX, boxY;
};
constexpr KeyBoxPlace kKeyBoxes[8] = {
    {"左", 16, 62, 14, 32, 60},      {"上", 156, 34, 14, 88, 32},
    {"右", 212, 62, 14, 144, 60},    {"下", 156, 90, 14, 88, 88},
    {"決定ボタン", 244, 30, 186, 436, 28},
    {"取消ボタン", 244, 56, 186, 436, 54},
    {"カーソル加速", 244, 82, 186, 436, 80},
    {"未行動ユニットにカーソルをセット", 244, 108, 186, 436, 106},
};
constexpr int kKeyBoxW = 64, kKeyBoxH = 20;

struct Preset {
  uint8_t keys[8];
  bool setsChecks;
  uint8_t checks[8];
};
constexpr Preset kPresets[3] = {
    {{37, 38, 39, 40, 88, 90, 65, 83}, true, {1, 1, 1, 0, 1, 0, 0, 1}},  // "初期設定"
    {{65, 87, 68, 83, 76, 75, 74, 73}, true, {1, 1, 1, 0, 1, 0, 1, 1}},  // "作成者設定"
    {{37, 38, 39, 40, 88, 90, 65, 83}, false, {}},                       // OK's fallback
};

uint8_t KeyDraft[8];      // the codes shown in the eight boxes, copied to KeyBindings on OK
std::string KeyNameText;  // the name made by the last SetKeyName

void SetKeyName(int box, int code) {
  KeyNameText = KeyName(code);
  platform::SetDialogText(kText1 + box, KeyNameText);
  KeyDraft[box] = uint8_t(code);
}

// The first pair of boxes that show the same name; the names are compared, not the codes.
bool FindEqualNames() {
  for (int i = 0; i <= 6; ++i)
    for (int j = i + 1; j <= 7; ++j)
      if (platform::DialogText(kText1 + i) == platform::DialogText(kText1 + j)) return true;
  return false;
}

void Command5_Click(int index) {
  const Preset& p = kPresets[index];
  for (int i = 0; i < 8; ++i) SetKeyName(i, p.keys[i]);
  if (!p.setsChecks) return;
  for (int i = 0; i < 8; ++i) platform::SetDialogValue(kCheck1 + i, p.checks[i]);
  platform::FocusDialogItem(kText1);
}

void Text1_KeyDown(int item, int code) {
  const int box = item - kText1;
  if (box < 0 || box > 7) return;
  if (IsFunctionKey(code)) {
    platform::WarningBox("ファンクションキ－は、使わないでください。");
    return;
  }
  SetKeyName(box, code);
  if (box < 7) {
    platform::FocusDialogItem(kText1 + box + 1);
    return;
  }
  // The last box: the player starts again at the first when two boxes show the same key.
  // The draft keeps its codes; an OK now falls back to the default keys.
  if (FindEqualNames()) {
    platform::WarningBox("同じキーを使わないでください。");
    for (int i = 0; i < 8; ++i) platform::SetDialogText(kText1 + i, "");
  }
  platform::FocusDialogItem(kText1);
}

void cmdOK_Click() {
  // After a fall-back to the defaults every pair differs, so the message comes at most once.
  if (FindEqualNames()) {
    platform::WarningBox("同じキーが複数に設定されているので、ボタン設定が初期設定になります。");
    Command5_Click(2);
  }
  for (int i = 0; i < 8; ++i) KeyBindings[i] = KeyDraft[i];
  if (platform::DialogValue(kCheck1 + 4) == 0) {
    CloseMusic();
  } else if (OptMusic == 0) {
    OptMusic = 1;
    StartChapterMusic(Chapter);  // from the beginning of the current chapter's piece
  }
  for (int i = 0; i < 8; ++i) *kOptionBoxes[i].option = uint8_t(platform::DialogValue(kCheck1 + i));
  platform::CloseDialog();
}

void Dialog_Click(int item) {
  if (item == kCmdOk) cmdOK_Click();
  else if (item == kCmdCancel) platform::CloseDialog();  // presets pressed before are dropped
  else if (item == kCommand5 || item == kCommand5 + 1) Command5_Click(item - kCommand5);
}

}  // namespace

// frmOptions as it opens: the current keys and options.
platform::DialogForm SettingsDialogForm() {
  platform::DialogForm d;
  d.caption = "各種設定";
  d.width = 520;
  d.height = 318;
  d.count = 0;
  for (int i = 0; i < 8; ++i) {
    KeyDraft[i] = KeyBindings[i];
    const KeyBoxPlace& k = kKeyBoxes[i];
    d.items[d.count++] = DialogEntry(DialogItemKind::KeyBox, 8 + k.boxX, 8 + k.boxY, kKeyBoxW, kKeyBoxH,
                                     KeyName(KeyBindings[i]));
  }
  for (int i = 0; i < 8; ++i) {
    const OptionBox& o = kOptionBoxes[i];
    platform::DialogItem c = DialogEntry(DialogItemKind::Check, 20 + 250 * o.column, 146 + 24 * o.row, 236, 20,
                                         o.caption, o.tooltip);
    c.value = *o.option;
    d.items[d.count++] = c;
  }
  d.items[d.count++] = DialogEntry(DialogItemKind::Button, 330, 284, 86, 26, "OK");
  d.items[d.count - 1].isDefault = true;
  d.items[d.count++] = DialogEntry(DialogItemKind::Button, 424, 284, 86, 26, "ｷｬﾝｾﾙ");
  d.items[d.count++] = DialogEntry(DialogItemKind::Button, 8, 284, 96, 26, "初期設定");
  d.items[d.count++] = DialogEntry(DialogItemKind::Button, 110, 284, 96, 26, "作成者設定");
  d.items[d.count++] = DialogEntry(DialogItemKind::Frame, 8, 8, 504, 136, "ボタン設定");
  d.items[d.count++] = DialogEntry(DialogItemKind::Frame, 8, 150, 504, 124, "他の設定");
  for (const KeyBoxPlace& k : kKeyBoxes)
    d.items[d.count++] = DialogEntry(DialogItemKind::Label, 8 + k.labelX, 8 + k.labelY, k.labelW, 16, k.label);
  return d;
}

void Mset_Click() {
  platform::DialogHandlers h;
  h.keyDown = Text1_KeyDown;
  h.click = Dialog_Click;
  platform::RunDialog(SettingsDialogForm(), h);
}
