// The settings dialog played through the test platform's dialog: key boxes, refusals, presets,
// OK and cancel, and the music switched off and on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/state.h"
#include "display/colour_marks.h"
#include "display/layout.h"
#include "game/events.h"
#include "support/game_fixture.h"
#include "ui/ui.h"

namespace {

const int kOk = SettingsButtonItem(SettingsButton::Ok), kCancel = SettingsButtonItem(SettingsButton::Cancel),
          kDefaults = SettingsButtonItem(SettingsButton::Defaults), kAuthor = SettingsButtonItem(SettingsButton::Author);
const int kCheck = SettingsOptionItem(0);  // Check1(i) is item kCheck + i
constexpr uint8_t kDefaultKeys[8] = {37, 38, 39, 40, 88, 90, 65, 83};

class SettingsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::memcpy(KeyBindings, kDefaultKeys, 8);
    OptSound = OptAutoCursor = OptSmoothMap = OptMusic = OptMosaic = 1;
    OptStory = OptMouse = OptQuickEnemy = 0;
    Chapter = 3;
  }

  // Opens the dialog from the menu bar and plays it with `player`.
  static void OpenSettings(std::function<void()> player) {
    headless::OnNextDialog(std::move(player));
    platform::Event e{platform::EventKind::MenuCommand};
    e.menu = platform::Menu::Mset;
    DispatchEvent(e);
  }

  static std::vector<uint8_t> Keys() { return std::vector<uint8_t>(KeyBindings, KeyBindings + 8); }
  static std::string BoxText(int box) { return platform::DialogText(box); }
  static bool Marked(int box) { return headless::LastDialog().items[box].alert; }
  // The dialog's last line, which names two buttons that share a key.
  static std::string ConflictLine() {
    const platform::DialogForm& d = headless::LastDialog();
    return d.items[d.count - 1].caption;
  }
};

TEST_F(SettingsTest, OpensWithTheCurrentKeysAndOptions) {
  KeyBindings[4] = 13;
  OptStory = 1;
  OpenSettings([] {
    EXPECT_EQ(BoxText(0), "←");
    EXPECT_EQ(BoxText(3), "↓");
    EXPECT_EQ(BoxText(4), "ENTER");
    EXPECT_EQ(BoxText(5), "Z");
    EXPECT_EQ(platform::DialogValue(kCheck + 3), 1) << "story";
    EXPECT_EQ(platform::DialogValue(kCheck + 5), 0) << "mouse";
    EXPECT_EQ(platform::FocusedDialogItem(), 0);
  });
  const platform::DialogForm& d = headless::LastDialog();
  EXPECT_EQ(d.caption, "各種設定");
  struct Box {
    int item;
    const char* caption;
    const char* tooltip;
  };
  const Box boxes[] = {
      {kCheck + 0, "効果音を出す", ""},
      {kCheck + 1, "オートカーソル", "ターン開始時に主人公にカーソルが合います"},
      {kCheck + 2, "マップを滑らかに描画する", "スクロールする時、多少滑らかになる"},
      {kCheck + 3, "章間の話をみる", ""},
      {kCheck + 4, "音楽を流す", ""},
      {kCheck + 5, "マウスで操作する", "あまりお勧めできません。"},
      {kCheck + 6, "敵の行動を簡易表示にする", ""},
      {kCheck + 7, "モザイクの演出", "うざったいときはOFFにしてください"},
      {kOk, "OK", ""},
      {kCancel, "ｷｬﾝｾﾙ", ""},
      {kDefaults, "初期設定", ""},
      {kAuthor, "作成者設定", ""},
  };
  for (const Box& b : boxes) {
    EXPECT_EQ(d.items[b.item].caption, b.caption);
    EXPECT_EQ(d.items[b.item].tooltip, b.tooltip);
  }
  std::string labels;
  for (int i = 0; i < d.count; ++i)
    if (d.items[i].kind != platform::DialogItemKind::Button) labels += d.items[i].caption + "|";
  for (const char* l : {"左|", "上|", "右|", "下|", "決定ボタン|", "取消ボタン|", "カーソル加速|",
                        "未行動ユニットにカーソルをセット|", "ボタン設定|", "他の設定|"})
    EXPECT_NE(labels.find(l), std::string::npos) << l;
}

TEST_F(SettingsTest, ZInTheConfirmBoxMovesOnAndOkBindsIt) {
  OpenSettings([] {
    platform::FocusDialogItem(4);
    headless::PressDialogKey(90);  // Z
    EXPECT_EQ(BoxText(4), "Z");
    EXPECT_EQ(platform::FocusedDialogItem(), 5);
    headless::PressDialogKey(88);  // X for cancel, so that the two are swapped
    EXPECT_EQ(platform::FocusedDialogItem(), 6);
    headless::ClickDialogItem(kOk);
  });
  EXPECT_EQ(Keys(), (std::vector<uint8_t>{37, 38, 39, 40, 90, 88, 65, 83}));
  EXPECT_FALSE(headless::DialogOpen());
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST_F(SettingsTest, FunctionKeysAreRefusedInEveryBox) {
  OpenSettings([] {
    for (int box = 0; box < 8; ++box) {
      platform::FocusDialogItem(box);
      const std::string before = BoxText(box);
      headless::PressDialogKey(116);  // F5
      EXPECT_EQ(BoxText(box), before) << box;
      EXPECT_EQ(platform::FocusedDialogItem(), box) << box;
    }
    headless::PressDialogKey(112);  // F1
    headless::PressDialogKey(127);  // F16
    headless::ClickDialogItem(kOk);
  });
  EXPECT_EQ(headless::MessageBoxes().size(), 10u);
  EXPECT_EQ(headless::MessageBoxes()[0], "ファンクションキ－は、使わないでください。");
  EXPECT_EQ(Keys(), std::vector<uint8_t>(kDefaultKeys, kDefaultKeys + 8));
}

// A key another button already uses shows at once: both boxes are marked and the dialog's
// last line names the two buttons; a change that makes them differ takes the marks away.
TEST_F(SettingsTest, ASharedKeyIsShownAtOnceBesideBothBoxes) {
  OpenSettings([] {
    platform::FocusDialogItem(2);
    headless::PressDialogKey(81);  // Q into the right box
    for (int box = 0; box < 8; ++box) EXPECT_FALSE(Marked(box)) << box;
    EXPECT_EQ(ConflictLine(), "");
    platform::FocusDialogItem(5);
    headless::PressDialogKey(81);  // Q again, for cancel
    for (int box = 0; box < 8; ++box) EXPECT_EQ(Marked(box), box == 2 || box == 5) << box;
    EXPECT_EQ(ConflictLine(), "「右」と「取消ボタン」に同じキーが設定されています。");
    EXPECT_EQ(platform::FocusedDialogItem(), 6) << "the focus goes on as always";
    EXPECT_TRUE(headless::MessageBoxes().empty()) << "no message box in the way";
    platform::FocusDialogItem(5);
    headless::PressDialogKey(90);  // Z, as before
    for (int box = 0; box < 8; ++box) EXPECT_FALSE(Marked(box)) << box;
    EXPECT_EQ(ConflictLine(), "");
    headless::ClickDialogItem(kOk);
  });
  EXPECT_EQ(Keys(), (std::vector<uint8_t>{37, 38, 81, 40, 88, 90, 65, 83}));
}

// OK while two buttons share a key binds nothing, keeps every key the player typed in its box
// (the last box included, which no longer clears them) and says which two buttons they are;
// once they differ, OK binds them.
TEST_F(SettingsTest, OkWithASharedKeyKeepsThePlayersKeysAndNamesBothButtons) {
  std::memcpy(KeyBindings, "\x41\x57\x44\x53\x4c\x4b\x4a\x49", 8);  // the author's keys
  const std::vector<uint8_t> before = Keys();
  OpenSettings([&before] {
    platform::FocusDialogItem(2);
    headless::PressDialogKey(81);  // Q into the right box
    platform::FocusDialogItem(7);
    headless::PressDialogKey(81);  // Q again in the last box
    EXPECT_EQ(BoxText(2), "Q");
    EXPECT_EQ(BoxText(7), "Q");
    EXPECT_EQ(platform::FocusedDialogItem(), 0);
    headless::ClickDialogItem(kOk);
    EXPECT_TRUE(headless::DialogOpen()) << "OK is refused while two buttons share a key";
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(headless::MessageBoxes()[0],
              "「右」と「未行動ユニットにカーソルをセット」に同じキーが設定されています。どちらかを別のキーにしてください。");
    EXPECT_EQ(Keys(), before) << "nothing bound yet";
    for (int box = 0; box < 8; ++box) EXPECT_EQ(BoxText(box), std::string(1, "AWQSLKJQ"[box])) << box;
    EXPECT_EQ(platform::FocusedDialogItem(), 7) << "at the second of the two";
    headless::PressDialogKey(80);  // P for the last box
    headless::ClickDialogItem(kOk);
  });
  EXPECT_FALSE(headless::DialogOpen());
  EXPECT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(Keys(), (std::vector<uint8_t>{65, 87, 81, 83, 76, 75, 74, 80}));
}

// Tab moves between the fields (the platform does that) and the menu key opens the map menu
// by itself: neither is ever a game button.
TEST_F(SettingsTest, TabAndTheMenuKeyBindNothing) {
  OpenSettings([] {
    for (int box = 0; box < 8; ++box) {
      platform::FocusDialogItem(box);
      const std::string before = BoxText(box);
      headless::PressDialogKey(9);   // Tab
      headless::PressDialogKey(93);  // the menu key
      EXPECT_EQ(BoxText(box), before) << box;
      EXPECT_EQ(platform::FocusedDialogItem(), box) << box;
    }
    headless::ClickDialogItem(kOk);
  });
  ASSERT_EQ(headless::MessageBoxes().size(), 8u) << "one for each menu key, none for Tab";
  EXPECT_EQ(headless::MessageBoxes()[0], "メニューキーはマップのメニューを開くキーなので、使わないでください。");
  EXPECT_EQ(Keys(), std::vector<uint8_t>(kDefaultKeys, kDefaultKeys + 8));
}

TEST_F(SettingsTest, KeypadMinusAndMinusCountAsTheSameKey) {
  OpenSettings([] {
    platform::FocusDialogItem(6);
    headless::PressDialogKey(109);
    EXPECT_EQ(BoxText(6), "-");
    headless::PressDialogKey(189);  // in the last box
    EXPECT_EQ(BoxText(7), "-");
    EXPECT_TRUE(Marked(6));
    EXPECT_TRUE(Marked(7));
    headless::ClickDialogItem(kOk);
    EXPECT_TRUE(headless::DialogOpen());
  });
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(Keys(), std::vector<uint8_t>(kDefaultKeys, kDefaultKeys + 8)) << "closed without a good OK";
}

TEST_F(SettingsTest, AuthorPresetThenOk) {
  OpenSettings([] {
    platform::FocusDialogItem(5);
    headless::ClickDialogItem(kAuthor);
    EXPECT_EQ(BoxText(0), "A");
    EXPECT_EQ(BoxText(7), "I");
    EXPECT_EQ(platform::FocusedDialogItem(), 0);
    headless::ClickDialogItem(kOk);
  });
  EXPECT_EQ(Keys(), (std::vector<uint8_t>{65, 87, 68, 83, 76, 75, 74, 73}));
  EXPECT_EQ(OptQuickEnemy, 1);
  EXPECT_EQ(OptSound, 1);
  EXPECT_EQ(OptAutoCursor, 1);
  EXPECT_EQ(OptSmoothMap, 1);
  EXPECT_EQ(OptMusic, 1);
  EXPECT_EQ(OptMosaic, 1);
  EXPECT_EQ(OptStory, 0);
  EXPECT_EQ(OptMouse, 0);
}

TEST_F(SettingsTest, DefaultPresetSetsKeysAndChecks) {
  std::memcpy(KeyBindings, "\x41\x57\x44\x53\x4c\x4b\x4a\x49", 8);
  OptStory = OptMouse = OptQuickEnemy = 1;
  OptSound = OptMosaic = 0;
  OpenSettings([] {
    headless::ClickDialogItem(kDefaults);
    headless::ClickDialogItem(kOk);
  });
  EXPECT_EQ(Keys(), std::vector<uint8_t>(kDefaultKeys, kDefaultKeys + 8));
  const uint8_t options[8] = {OptSound, OptAutoCursor, OptSmoothMap, OptStory, OptMusic, OptMouse, OptQuickEnemy, OptMosaic};
  const uint8_t expected[8] = {1, 1, 1, 0, 1, 0, 0, 1};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(options[i], expected[i]) << i;
}

TEST_F(SettingsTest, CancelOrTheCloseBoxChangesNothing) {
  const std::vector<uint8_t> keys = Keys();
  OpenSettings([] {
    headless::ClickDialogItem(kAuthor);
    for (int i = 0; i < 8; ++i) headless::ClickDialogItem(kCheck + i);
    platform::FocusDialogItem(3);
    headless::PressDialogKey(77);
    headless::ClickDialogItem(kCancel);
    EXPECT_FALSE(headless::DialogOpen());
  });
  EXPECT_EQ(Keys(), keys);
  EXPECT_EQ(OptSound, 1);
  EXPECT_EQ(OptQuickEnemy, 0);
  EXPECT_EQ(OptStory, 0);
  EXPECT_EQ(OptMusic, 1);
  EXPECT_TRUE(headless::MusicCommands().empty());
  OpenSettings([] { headless::ClickDialogItem(kAuthor); });  // then the close box
  EXPECT_EQ(Keys(), keys);
  EXPECT_EQ(OptQuickEnemy, 0);
}

TEST_F(SettingsTest, MusicOffClosesItAndOnAgainOpensTheChapterFromTheStart) {
  OpenSettings([] {
    headless::ClickDialogItem(kCheck + 4);
    headless::ClickDialogItem(kOk);
  });
  EXPECT_EQ(OptMusic, 0);
  EXPECT_EQ(headless::MusicCommands(), (std::vector<std::string>{"close"}));
  headless::ClearLogs();
  OpenSettings([] {
    EXPECT_EQ(platform::DialogValue(kCheck + 4), 0);
    headless::ClickDialogItem(kCheck + 4);
    headless::ClickDialogItem(kOk);
  });
  EXPECT_EQ(OptMusic, 1);
  EXPECT_EQ(headless::MusicCommands(), (std::vector<std::string>{"close", "open BGM3.mid"}));
  headless::ClearLogs();
  // Music that stays on goes on: nothing is sent.
  OpenSettings([] { headless::ClickDialogItem(kOk); });
  EXPECT_TRUE(headless::MusicCommands().empty());
}

// The dialog's items by number and place: the key boxes 0..7, the eight check boxes where they
// always stood and the quick enemy phase's below them, then OK, cancel and the presets, in a
// dialog of 520 x 384 whose "他の設定" frame holds five rows of options and the volumes' row,
// and whose last line (below the buttons) names two buttons that share a key.
TEST_F(SettingsTest, ItemsStandWhereTheDialogAlwaysHadThem) {
  EXPECT_EQ(kCheck, 8);
  EXPECT_EQ(kOk, 18);
  EXPECT_EQ(kAuthor, 21);
  const platform::DialogForm d = SettingsDialogForm();
  EXPECT_EQ(d.width, 520);
  EXPECT_EQ(d.height, 384);
  EXPECT_EQ(d.items[d.count - 1].y, d.items[kOk].y + 32) << "the line naming a shared key";
  EXPECT_EQ(d.items[kCheck + 6].y, 170) << "the quick enemy display, right, row 1";
  EXPECT_EQ(d.items[kCheck + 6].x, 270);
  EXPECT_EQ(d.items[kCheck + 1].y, 242) << "the auto cursor, left, row 4";
  EXPECT_EQ(d.items[kCheck + 8].y, 266) << "the quick enemy phase, left, row 5";
  EXPECT_EQ(d.items[kCheck + 8].x, 20);
  EXPECT_EQ(d.items[kCheck + 9].y, 266) << "the colour-vision marks, right, row 5";
  EXPECT_EQ(d.items[kCheck + 9].x, 270);
  EXPECT_EQ(d.items[SettingsVolumeItem(0)].y, 290) << "the volumes, row 6";
  EXPECT_EQ(d.items[SettingsVolumeItem(1)].x, 370);
  EXPECT_EQ(d.items[kOk].y, 332);
  EXPECT_EQ(d.items[kOk + 5].caption, "他の設定");
  EXPECT_EQ(d.items[kOk + 5].h, 172);
  EXPECT_EQ(d.count, SettingsVolumeItem(1) + 2) << "the volumes come last but for the line naming a shared key";
}

// An option the game does not have, added as one row with its handlers: it gets a check box of
// its own below the others, the frame and the dialog grow by its row, the buttons move down,
// the presets set it as its row says, OK hands its value to its handler, and the eight options
// of the game still work as before.
int gTestOption = 0;
TEST_F(SettingsTest, AnOptionAddedAsOneRowIsShownPresetAndApplied) {
  std::vector<SettingsOption>& rows = SettingsOptions();
  const size_t before = rows.size();
  const platform::DialogForm base = SettingsDialogForm();
  const int baseOk = SettingsButtonItem(SettingsButton::Ok);
  rows.push_back({"テスト用の設定", "試しの一行", 1, 6, [] { return gTestOption; },
                  [](int value) { gTestOption = value * 10; }, {1, kKeepOption}});
  struct DropRow {
    size_t n;
    ~DropRow() { SettingsOptions().resize(n); }
  } drop{before};
  const int box = SettingsOptionItem(int(before));
  const int ok = SettingsButtonItem(SettingsButton::Ok);
  EXPECT_EQ(ok, baseOk + 1) << "the buttons come after the new check box";

  gTestOption = 0;
  OpenSettings([&] {
    EXPECT_EQ(platform::DialogValue(box), 0);
    headless::ClickDialogItem(box);
    headless::ClickDialogItem(kCheck + 6);  // the quick enemy display, one of the game's own
    headless::ClickDialogItem(ok);
  });
  const platform::DialogForm& d = headless::LastDialog();
  EXPECT_EQ(d.items[box].caption, "テスト用の設定");
  EXPECT_EQ(d.items[box].tooltip, "試しの一行");
  EXPECT_EQ(d.items[box].kind, platform::DialogItemKind::Check);
  EXPECT_EQ(d.items[box].x, 270);
  EXPECT_EQ(d.items[box].y, 290) << "right column, row 6";
  EXPECT_EQ(d.height, base.height + 24);
  EXPECT_EQ(d.items[ok].caption, "OK");
  EXPECT_EQ(d.items[ok].y, base.items[baseOk].y + 24);
  EXPECT_EQ(d.items[ok + 5].caption, "他の設定");
  EXPECT_EQ(d.items[ok + 5].h, base.items[baseOk + 5].h + 24);
  EXPECT_EQ(d.items[SettingsVolumeItem(0)].y, base.items[SettingsVolumeItem(0) - 1].y + 24)
      << "the volumes' row stays below every option";
  EXPECT_EQ(gTestOption, 10) << "OK ran the row's handler with the box's value";
  EXPECT_EQ(OptQuickEnemy, 1);
  EXPECT_EQ(OptSound, 1);

  // Opened again it shows what the row reads; the author's preset keeps it, the default sets it.
  gTestOption = 0;
  OpenSettings([&] {
    headless::ClickDialogItem(SettingsButtonItem(SettingsButton::Author));
    EXPECT_EQ(platform::DialogValue(box), 0);
    EXPECT_EQ(platform::DialogValue(kCheck + 6), 1);
    headless::ClickDialogItem(SettingsButtonItem(SettingsButton::Defaults));
    EXPECT_EQ(platform::DialogValue(box), 1);
    EXPECT_EQ(platform::DialogValue(kCheck + 6), 0);
    headless::ClickDialogItem(SettingsButtonItem(SettingsButton::Cancel));
  });
  EXPECT_EQ(gTestOption, 0) << "cancel runs no handler";
  EXPECT_EQ(OptQuickEnemy, 1);
}

// The player's own rows: the quick enemy phase and the two volumes open with what the settings
// file holds; the presets keep them; cancel changes nothing; OK keeps what changed in the
// settings, and the volumes hold at once: the piece playing goes on (no music command).
TEST_F(SettingsTest, ThePlayersOwnRowsOpenWithTheSettingsAndOkKeepsThem) {
  platform::PlayerSettings s;
  s.musicVolume = 70;
  s.effectsVolume = 40;
  platform::SetSettings(s);
  const int fast = SettingsOptionItem(8), music = SettingsVolumeItem(0), effects = SettingsVolumeItem(1);
  auto change = [&] {
    headless::ClickDialogItem(fast);
    platform::SetDialogValue(music, 30);
    platform::SetDialogValue(effects, 0);
  };
  OpenSettings([&] {
    EXPECT_EQ(platform::DialogValue(fast), 0);
    EXPECT_EQ(platform::DialogValue(music), 70);
    EXPECT_EQ(platform::DialogValue(effects), 40);
    headless::ClickDialogItem(kAuthor);
    headless::ClickDialogItem(kDefaults);
    EXPECT_EQ(platform::DialogValue(fast), 0) << "the presets keep the player's own";
    EXPECT_EQ(platform::DialogValue(music), 70);
    change();
    headless::ClickDialogItem(kCancel);
  });
  EXPECT_FALSE(platform::Settings().fastEnemyPhase);
  EXPECT_EQ(platform::Settings().musicVolume, 70) << "cancel";
  const platform::DialogForm& d = headless::LastDialog();
  EXPECT_EQ(d.items[fast].caption, "敵フェイズを早送りする");
  EXPECT_EQ(d.items[fast].kind, platform::DialogItemKind::Check);
  EXPECT_EQ(d.items[music - 1].caption, "音楽の音量");
  EXPECT_EQ(d.items[effects - 1].caption, "効果音の音量");
  EXPECT_EQ(d.items[music].kind, platform::DialogItemKind::Level);
  EXPECT_EQ(d.items[effects].kind, platform::DialogItemKind::Level);

  headless::ClearLogs();
  OpenSettings([&] {
    change();
    headless::ClickDialogItem(kOk);
  });
  EXPECT_TRUE(platform::Settings().fastEnemyPhase);
  EXPECT_EQ(platform::Settings().musicVolume, 30);
  EXPECT_EQ(platform::Settings().effectsVolume, 0);
  EXPECT_EQ(OptMusic, 1);
  EXPECT_EQ(OptSound, 1) << "the on/off options stay as they were";
  EXPECT_TRUE(headless::MusicCommands().empty()) << "the piece goes on at its new volume";
}

// The marks for every colour vision: off at first; the row turns them on at OK, and the cursor
// frame takes its dark and light lines at once, before the dialog is gone; cancel keeps them;
// the row opens with the choice kept, and turns them off again.
TEST_F(SettingsTest, TheColourVisionRowTurnsTheMarksOnAndOffAtOnce) {
  LayoutMainWindow();
  const int marks = SettingsOptionItem(9);
  const std::vector<uint32_t> red = {0xFF0000}, lined = {kCueDark, 0xFF0000, kCueLight};
  EXPECT_FALSE(platform::Settings().colourVisionMarks) << "off by default";
  EXPECT_EQ(headless::ShapeRings(), red);
  OpenSettings([&] {
    EXPECT_EQ(platform::DialogValue(marks), 0);
    headless::ClickDialogItem(kAuthor);
    EXPECT_EQ(platform::DialogValue(marks), 0) << "the presets keep the player's own";
    headless::ClickDialogItem(marks);
    headless::ClickDialogItem(kOk);
    EXPECT_EQ(headless::ShapeRings(), lined);
  });
  const platform::DialogForm& d = headless::LastDialog();
  EXPECT_EQ(d.items[marks].caption, "色覚に配慮した表示");
  EXPECT_EQ(d.items[marks].kind, platform::DialogItemKind::Check);
  EXPECT_TRUE(platform::Settings().colourVisionMarks);

  OpenSettings([&] {
    EXPECT_EQ(platform::DialogValue(marks), 1);
    headless::ClickDialogItem(marks);
    headless::ClickDialogItem(kCancel);
  });
  EXPECT_TRUE(platform::Settings().colourVisionMarks) << "cancel";
  EXPECT_EQ(headless::ShapeRings(), lined);

  // The cursor frame hidden by the "座標" label stays hidden with the marks on.
  Label3_Click();
  EXPECT_EQ(headless::ShapeRings(), std::vector<uint32_t>{platform::WindowBackgroundColor()});
  Label3_Click();
  EXPECT_EQ(headless::ShapeRings(), lined);

  OpenSettings([&] {
    headless::ClickDialogItem(marks);
    headless::ClickDialogItem(kOk);
  });
  EXPECT_FALSE(platform::Settings().colourVisionMarks);
  EXPECT_EQ(headless::ShapeRings(), red);
}

TEST(KeyNames, NamedKeysLettersDigitsAndTheRest) {
  struct Name {
    int code;
    const char* name;
  };
  const Name names[] = {
      {8, "BS"},      {13, "ENTER"},    {27, "ESC"},   {29, "無変換"}, {32, "SPACE"}, {37, "←"},
      {40, "↓"},      {96, "Numpad0"},  {105, "Numpad9"}, {108, "Enter"}, {109, "-"}, {189, "-"},
      {220, "\\"},    {222, "^"},       {226, "_"},    {65, "A"},     {90, "Z"},     {48, "0"},
      {57, "9"},      {177, "ｱ"},       {20, "#20"},   {144, "#144"},
  };
  for (const Name& n : names) EXPECT_EQ(KeyName(n.code), n.name) << n.code;
}

}  // namespace
