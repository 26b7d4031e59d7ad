// Every English text fits the box it is drawn in, measured with the real platform's fonts at
// 1x: the game is played and toured twice, in Japanese and in English, and each English text is
// held to what its Japanese twin (the same draw of the same game) was given. A text that runs
// out of its picture, or onto a text beside it, where the Japanese did not, is named with its
// Japanese id. The controls' and dialogs' captions are measured against their boxes.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "autoplayer.h"
#include "chapter/chapter.h"
#include "chapter/saving.h"
#include "combat/forecast.h"
#include "combat/panels.h"
#include "core/state.h"
#include "core/text.h"
#include "data/keynames.h"
#include "display/layout.h"
#include "display/wholemap.h"
#include "enemy/gameover.h"
#include "enemy/turnflow.h"
#include "game/title.h"
#include "platform/catalogue.h"
#include "platform/headless/headless.h"
#include "platform/qt/qt_internal.h"
#include "platform/surface.h"
#include "player/buttons.h"
#include "player/controller.h"
#include "player/items.h"
#include "rules/kinds.h"
#include "ui/ui.h"

namespace {

using platform::Surf;

struct Drawn {
  headless::TextEntry entry;
  int width, height;  // as the real platform draws it
};

// As the real platform draws it: the program measures the test platform's texts by its faces.
int Width(const std::string& text, platform::Face face, float points, bool bold) {
  return platform::TextWidth(text, face, points, bold, false);
}

// The screens a player meets: a whole chapter played by the autoplayer (fights, forecasts,
// level-ups, menus, banners, messages), then the panel of every unit, the details of every
// item, the trade window, the whole map, the chapters' clears with their stories and titles,
// the turn limit's warning and its defeat with the game over, the ending, and the title's
// lists of slots and its difficulty choice.
struct Toured {
  std::vector<Drawn> drawn;
  std::vector<size_t> steps;  // where each step of the tour began in `drawn`, and its end
};

// The trade window with every item on both sides (a name beside its use count), and the word
// that two units with nothing to trade get instead. Each opens from the partner's choice and
// closes with cancel, back to the command menu.
void ShowTradeWindows() {
  int a = 0, b = 0;
  for (int u = 1; u <= kUnitCount && !b; ++u)
    if (UnitOnMap(u) && !IsEnemyClass(UnitTable[u].ClassId)) (a ? b : a) = u;
  ASSERT_NE(b, 0) << "two units of the player on the map";
  const UnitRecord keepA = UnitTable[a], keepB = UnitTable[b];
  auto open = [b] {
    ScrollPx = ScrollPy = 0;
    CursorPx = int16_t(UnitTable[b].X * 32);
    CursorPy = int16_t(UnitTable[b].Y * 32);
    ConfirmLatch = 0;
    headless::Advance(1);
    TradeChoiceButton(KeyBindings[kConfirm]);
  };
  SelectedUnit = int16_t(a);
  for (uint8_t kind = 1; kind < 76; ++kind) {
    for (UnitRecord* r : {&UnitTable[a], &UnitTable[b]})
      for (ItemSlot& slot : r->Items) slot = {kind, ItemOf(kind).MaxUses};
    open();
    headless::Advance(1);
    TradeWindowButton(KeyBindings[kCancel]);
  }
  for (UnitRecord* r : {&UnitTable[a], &UnitTable[b]})
    for (ItemSlot& slot : r->Items) slot = {};
  open();
  UnitTable[a] = keepA;
  UnitTable[b] = keepB;
  UiFlags[UiCommandMenu] = 0;
  platform::Clear(Surf::Picture5);
}

// The slots the title lists: the game as it stands, the same at turn 100 on EASY (the longest
// summary), an unreadable file and a free slot.
void WriteTitleSlots() {
  const int16_t turn = Turn;
  const uint8_t easy = EasyMode;
  SaveSlot = 1;
  SaveGame();
  SaveSlot = 2;
  Turn = 100;
  EasyMode = 1;
  SaveGame();
  Turn = turn;
  EasyMode = easy;
  headless::PutFile("data/save3.sav", {1, 2, 3});
  headless::RemoveFile("data/save4.sav");
}

// The title's lists, played with the mouse: the slots to continue, back, those of a new game
// with their erase buttons, then the difficulty; closing the title window ends the program.
void ShowTitleLists() {
  const int32_t t = headless::Now();
  auto click = [t](int32_t at, platform::Ctl label) {
    platform::Event e{platform::EventKind::Click};
    e.ctl = label;
    headless::EventAt(t + at, e);
  };
  auto press = [t](int32_t at, int x, int y) {
    platform::Event e{platform::EventKind::MouseDown};
    e.ctl = platform::Ctl::TitleWindow;
    e.button = 1;
    e.x = x;
    e.y = y;
    headless::EventAt(t + at, e);
  };
  click(100, platform::Ctl::TitleLabel2_1);   // 続きから
  press(200, 190, 270);                       // 戻  る
  click(5000, platform::Ctl::TitleLabel2_0);  // 最初から, once the title is back
  press(5100, 200, 225);                      // the free slot 4
  headless::EventAt(t + 5200, platform::Event{platform::EventKind::Close});
  try {
    TitleForm_Load();
  } catch (const headless::ProgramEnded&) {
  }
}

Toured Tour(bool english) {
  Toured t;
  auto step = [&t] { t.steps.push_back(headless::Texts().size()); };
  EXPECT_TRUE(autoplay::LoadContent(TARVANE_OUT_DIR));
  EXPECT_TRUE(autoplay::StartNewGame(false));
  if (english) {
    EXPECT_TRUE(platform::UseLanguage(platform::Language::English));
  }
  autoplay::Seed(11);
  step();
  autoplay::PlayChapter(nullptr);
  step();

  for (int u = 1; u <= kUnitCount; ++u) {
    if (!UnitOnMap(u)) continue;
    ScrollPx = ScrollPy = 0;
    CursorPx = int16_t(UnitTable[u].X * 32);
    CursorPy = int16_t(UnitTable[u].Y * 32);
    PanelDrawn = 0;
    platform::Clear(Surf::Picture5);
    headless::Advance(1);  // each panel is a screen of its own
    ShowUnitStatus();
  }
  for (uint8_t kind = 1; kind < 76; ++kind) {
    UnitTable[1].Items[0].ItemKind = kind;
    int16_t unit = 1;
    uint8_t slot = 0;
    headless::Advance(1);
    ShowItemDetails(unit, slot);
  }
  step();
  ShowTradeWindows();
  step();
  headless::Advance(1);
  Mzen_Click();
  OptStory = 1;
  for (int c = 1; c <= 4; ++c) {
    step();  // each clear with the next chapter's story, whose lines a language breaks its own way
    headless::Advance(1);
    Chapter = uint8_t(c);
    ClearChapter();
  }
  step();
  // The turn limit: its warning at the end of turn 80 (and the enemy phase after it); at the end
  // of turn 100 the defeat, whose game-over screen ends the program when no key comes, as the
  // ending does after it.
  WriteTitleSlots();
  headless::Advance(1);
  Turn = 80;
  EndPlayerTurn();
  step();
  Turn = 100;
  for (void (*screen)() : {EndPlayerTurn, PlayEnding}) {
    headless::Advance(1);
    try {
      screen();
    } catch (const headless::ProgramEnded&) {
    }
  }
  step();
  ShowTitleLists();
  step();
  for (const headless::TextEntry& e : headless::Texts()) {
    const QFontMetrics fm(platform::qt::FontFor(e.face, e.points, e.bold, e.italic));
    t.drawn.push_back({e, platform::TextWidth(e.text, e.face, e.points, e.bold, e.italic), fm.height()});
  }
  return t;
}

bool RunsOut(const Drawn& d) { return d.entry.x < 0 || d.entry.x + d.width > d.entry.surfaceWidth; }

// Two texts of one screen (the same picture at the same moment) that touch: side by side on
// one line, or one over the other by more than half a line.
bool Touch(const Drawn& a, const Drawn& b) {
  if (a.entry.surf != b.entry.surf || a.entry.atMs != b.entry.atMs) return false;
  if (a.entry.x == b.entry.x && a.entry.y == b.entry.y) return false;  // drawn again in its place
  const int across = std::min(a.entry.x + a.width, b.entry.x + b.width) - std::max(a.entry.x, b.entry.x);
  const int down = std::min(a.entry.y + a.height, b.entry.y + b.height) - std::max(a.entry.y, b.entry.y);
  return across > 0 && down > std::min(a.height, b.height) / 2;
}

std::string Where(const Drawn& d) {
  return "surface " + std::to_string(int(d.entry.surf)) + " at (" + std::to_string(d.entry.x) + ", " +
         std::to_string(d.entry.y) + "), " + std::to_string(d.width) + " px wide of " +
         std::to_string(d.entry.surfaceWidth);
}

TEST(EnglishFits, EveryTextDrawnFitsWhereItsJapaneseDid) {
  const Toured ja = Tour(false);
  const Toured en = Tour(true);
  ASSERT_EQ(en.steps.size(), ja.steps.size());
  ASSERT_GT(en.drawn.size(), 1000u);
  std::vector<std::string> faults;
  for (size_t k = 0; k + 1 < en.steps.size(); ++k) {
    // A step that drew as many texts in both languages is held text for text to the Japanese;
    // one that did not (a story) is held to its picture and its own neighbours.
    const size_t b = en.steps[k], e = en.steps[k + 1], jb = ja.steps[k];
    const bool twins = e - b == ja.steps[k + 1] - jb;
    for (size_t i = b; i < e; ++i) {
      const Drawn* jaI = twins ? &ja.drawn[jb + i - b] : nullptr;
      const std::string id = jaI ? " (" + jaI->entry.text + ")" : "";
      if (RunsOut(en.drawn[i]) && !(jaI && RunsOut(*jaI)))
        faults.push_back("\"" + en.drawn[i].entry.text + "\"" + id + " runs out: " + Where(en.drawn[i]));
      // The neighbours drawn with it on the same screen (texts of one screen are drawn in one go).
      for (size_t j = i + 1; j < e && en.drawn[j].entry.atMs == en.drawn[i].entry.atMs; ++j)
        if (Touch(en.drawn[i], en.drawn[j]) && !(jaI && Touch(*jaI, ja.drawn[jb + j - b])))
          faults.push_back("\"" + en.drawn[i].entry.text + "\"" + id + " runs into \"" + en.drawn[j].entry.text +
                           "\": " + Where(en.drawn[i]) + ", " + Where(en.drawn[j]));
    }
  }
  EXPECT_EQ(en.steps[1] - en.steps[0], ja.steps[1] - ja.steps[0]) << "the chapter played drew other texts";
  // The tour met the screens it is for.
  for (const char* japanese : {"物交換相手", "交換するアイテムがありません", "注意　100ターンたつと", "解放軍は壊滅しました｡",
                               "マウスで選んでクリックしてください。", "消すを選んでください。", "5章　100ターン目",
                               "読めない記録です", "記録がありません", "消す", "難易度設定"})
    EXPECT_TRUE(std::any_of(ja.drawn.begin(), ja.drawn.end(), [japanese](const Drawn& d) { return d.entry.text == japanese; }))
        << "the tour drew no \"" << japanese << "\"";
  std::sort(faults.begin(), faults.end());
  faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
  std::string all;
  for (const std::string& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " English texts do not fit:" << all;
}

// A caption against its box: labels whole within their width; a check box's text beside its
// box, a button's inside its frame, a frame's title in its top border.
struct CaptionBox {
  std::string japanese;
  int width;         // what the text has
  platform::Face face;
  float points;
  bool bold;
};

// Only translated texts: one the same in both languages ("WAR Tarvane", "OK") is no English text
// of ours, and a label too wide for its box is shrunk by the platform, in either language.
void ExpectCaptionsFit(const std::vector<CaptionBox>& boxes) {
  std::string all;
  for (const CaptionBox& b : boxes) {
    ASSERT_TRUE(platform::UseLanguage(platform::Language::English));
    const std::string english = Tr(b.japanese);
    if (english == b.japanese) continue;
    const int w = Width(english, b.face, b.points, b.bold);
    if (w > b.width) all += "\n  \"" + english + "\" (" + b.japanese + ") is " + std::to_string(w) + " px, the box " + std::to_string(b.width);
  }
  EXPECT_TRUE(all.empty()) << "captions that do not fit their boxes:" << all;
}

class CaptionsFit : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    std::ifstream in(std::string(TARVANE_OUT_DIR "/locale/en.mo"), std::ios::binary);
    headless::PutFile(platform::CatalogueFile(platform::Language::English),
                      {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  }
  static std::vector<CaptionBox> WindowCaptions(const platform::WindowForm& form) {
    std::vector<CaptionBox> boxes;
    for (const platform::ControlItem& c : form.controls)
      if (c.kind == platform::ControlKind::Label && !c.caption.empty())
        boxes.push_back({c.caption, c.w, c.face, c.points, c.bold});
    return boxes;
  }
  static int LabelWidth(platform::Ctl ctl) {
    for (const platform::ControlItem& c : MainWindowForm().controls)
      if (c.ctl == ctl) return c.w;
    return 0;
  }
};

TEST_F(CaptionsFit, TheMainWindowsAndTheTitlesLabels) {
  ExpectCaptionsFit(WindowCaptions(MainWindowForm()));
  ExpectCaptionsFit(WindowCaptions(TitleWindowForm()));
}

// The title's two buttons drawn on its picture: the erase word centred in its 30-pixel box,
// and "戻  る" from 5 pixels into its box of 165..225.
TEST_F(CaptionsFit, TheTitlesEraseAndBackButtons) {
  ExpectCaptionsFit({{"消す", 30, platform::Face::Mincho, 11, true}, {"戻  る", 225 - 170, platform::Face::Mincho, 14, true}});
}

TEST_F(CaptionsFit, TheTerrainPanelsNamesAndMoveCost) {
  std::vector<CaptionBox> boxes;
  for (int tile = 0; tile < 60; ++tile)
    boxes.push_back({TerrainName(uint8_t(tile)), LabelWidth(platform::Ctl::Label1), platform::Face::Gothic, 9, false});
  boxes.push_back({"飛行系のみ可", LabelWidth(platform::Ctl::Label7), platform::Face::Gothic, 9, false});
  ExpectCaptionsFit(boxes);
}

TEST_F(CaptionsFit, TheSettingsAndVersionDialogs) {
  constexpr int kCheckMark = 22, kButtonPadding = 12;  // the Fusion style's box and margins
  for (const platform::DialogForm& d : {SettingsDialogForm(), AboutDialogForm()}) {
    std::vector<CaptionBox> boxes;
    for (int i = 0; i < d.count; ++i) {
      const platform::DialogItem& item = d.items[i];
      if (item.caption.empty()) continue;
      int room = item.w;
      if (item.kind == platform::DialogItemKind::Check) room -= kCheckMark;
      if (item.kind == platform::DialogItemKind::Button) room -= kButtonPadding;
      if (item.kind == platform::DialogItemKind::Frame) room -= 2 * kButtonPadding;
      if (item.kind == platform::DialogItemKind::KeyBox) {  // every key's name, in the box's margins
        for (int code = 1; code < 256; ++code) boxes.push_back({KeyName(code), item.w - kButtonPadding, platform::Face::Gothic, 9, false});
        continue;
      }
      if (item.kind == platform::DialogItemKind::Icon) continue;
      boxes.push_back({item.caption, room, platform::Face::Gothic, 9, false});
    }
    ExpectCaptionsFit(boxes);
  }
}

}  // namespace
