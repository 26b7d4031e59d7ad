// The real platform builds the windows the game describes: the menu bar entry by entry, with the
// platform's own view and pad entries beside the game's, and every control of both windows at
// its described place, in its described order, with its caption and visibility. The windows are
// looked at as they were built, before any test played on them.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <string>
#include <vector>

#include "game/mainloop.h"
#include "gamepad/pad_fixture.h"
#include "platform/platform.h"
#include "platform/qt/qt_internal.h"
#include "platform/qt/qt_present.h"

namespace {

QMainWindow* MainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<QMainWindow*>(w)) return m;
  return nullptr;
}

// One line per entry: caption, shortcut, "v" when it carries a tick, "V" when ticked, "-" for a
// separator, entries of a menu indented under it.
void ListMenu(const QList<QAction*>& actions, const std::string& indent, std::string& out) {
  for (QAction* a : actions) {
    if (a->isSeparator()) {
      out += indent + "-\n";
      continue;
    }
    out += indent + a->text().toStdString();
    if (!a->shortcut().isEmpty()) out += " [" + a->shortcut().toString().toStdString() + "]";
    if (a->isCheckable()) out += a->isChecked() ? " V" : " v";
    if (!a->isEnabled()) out += " (disabled)";
    if (!a->isVisible()) out += " (hidden)";
    out += "\n";
    if (a->menu()) ListMenu(a->menu()->actions(), indent + "  ", out);
  }
}

// The widgets standing on a stage, depth first, in the order they were made.
void Controls(QWidget* w, std::vector<QWidget*>& out) {
  for (QObject* o : w->children())
    if (auto* c = qobject_cast<QWidget*>(o)) {
      out.push_back(c);
      Controls(c, out);
    }
}

struct BuiltControl {
  QRect place;
  bool hidden;
  std::string text;  // labels
};
struct BuiltWindow {
  QSize size;
  std::vector<BuiltControl> controls;
};

BuiltWindow Record(QWidget* stage) {
  BuiltWindow b;
  if (!stage) return b;
  b.size = stage->size();
  std::vector<QWidget*> widgets;
  Controls(stage, widgets);
  for (QWidget* w : widgets) {
    auto* l = qobject_cast<QLabel*>(w);
    b.controls.push_back({w->geometry(), w->isHidden(), l ? l->text().toStdString() : std::string()});
  }
  return b;
}

struct Built {
  std::string menus;
  BuiltWindow main, title;
};
Built gBuilt;

void ExpectBuiltAsDescribed(const BuiltWindow& built, const platform::WindowForm& form) {
  EXPECT_EQ(built.size, QSize(form.width, form.height));
  ASSERT_EQ(built.controls.size(), form.controls.size());
  for (size_t i = 0; i < built.controls.size(); ++i) {
    const platform::ControlItem& c = form.controls[i];
    EXPECT_EQ(built.controls[i].place, QRect(c.x, c.y, c.w, c.h)) << i;
    EXPECT_EQ(built.controls[i].hidden, !c.visible) << i;
    if (c.kind == platform::ControlKind::Label) {
      EXPECT_EQ(built.controls[i].text, c.caption) << i;
    }
  }
}

// What the windows look like as the program's main built them, before the first test.
class RecordWindowsAsBuilt : public ::testing::Environment {
 public:
  void SetUp() override {
    QMainWindow* main = MainWindow();
    if (!main) return;
    ListMenu(main->menuBar()->actions(), "", gBuilt.menus);
    // The main window's client area holds the window's own surface, and the controls on it.
    if (platform::qt::Presenter* p = platform::qt::WindowPicture(main); p && !p->Stage()->children().empty())
      gBuilt.main = Record(qobject_cast<QWidget*>(p->Stage()->children()[0]));
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != main)
        if (platform::qt::Presenter* p = platform::qt::WindowPicture(w)) gBuilt.title = Record(p->Stage());
  }
};
const auto* const kRecord = ::testing::AddGlobalTestEnvironment(new RecordWindowsAsBuilt);

TEST(WindowsBuilt, TheMenuBarIsTheGamesTreeWithThePlatformsViewAndPadEntries) {
  EXPECT_EQ(gBuilt.menus,
            "ゲーム(&G)\n"
            "  セーブ(F2)\n  少し前(F3)\n  ロード (F4)\n  -\n  全体マップ(F5)\n  -\n  終了(&X)\n"
            "セーブ番号(&B)\n  1番 v\n  2番 v\n  3番 v\n  4番 v\n"
            "設定(&S)\n"
            "表示(&V)\n  画面に合わせる V\n  1倍 v\n  1.5倍 v\n  2倍 v\n  3倍 v\n  -\n  全画面表示 [F11] v\n"
            "  言語 / Language\n    日本語 V\n    English v\n  -\n"
            "  戦闘記録(F10)\n"
            "  敵の攻撃範囲(F9) v\n"
            "ヘルプ(&H)\n  ヘルプ [F1]\n  -\n  バージョン情報(&A)\n"
            "デバック\n  この章を制圧 [F6]\n  セーブテスト用 [F7]\n  味方再行動 [F8]\n  ゲームオーバー\n  ゲームクリア\n"
            "パッド(&P) (disabled) (hidden)\n  決定と取消を入れ替える v\n");
}

TEST(WindowsBuilt, EveryControlStandsAsTheGameDescribesIt) {
  const platform::WindowsForm form = GameWindows();
  ExpectBuiltAsDescribed(gBuilt.main, form.main);
  ExpectBuiltAsDescribed(gBuilt.title, form.title);
}

// A language chosen in the view menu captions every menu entry again at once, the game's and
// the platform's, and is kept in the player's settings; choosing Japanese again gives the
// menus back as they were built.
TEST(WindowsBuilt, ChoosingALanguageCaptionsTheMenusAgainAtOnce) {
  QMainWindow* main = MainWindow();
  ASSERT_NE(main, nullptr);
  platform::qt::ChooseLanguage(platform::Language::English);
  std::string english;
  ListMenu(main->menuBar()->actions(), "", english);
  EXPECT_EQ(platform::Settings().language, 2);
  for (const char* entry : {"&Game\n", "  Save (F2)\n", "  Fit to screen V\n", "  Full screen [F11] v\n",
                            "  言語 / Language\n    日本語 v\n    English V\n", "  Enemy reach (F9) v\n",
                            "&Pad (disabled) (hidden)\n  Swap confirm and cancel v\n"})
    EXPECT_NE(english.find(entry), std::string::npos) << entry << "\nin\n" << english;
  platform::qt::ChooseLanguage(platform::Language::Japanese);
  std::string japanese;
  ListMenu(main->menuBar()->actions(), "", japanese);
  EXPECT_EQ(japanese, gBuilt.menus);
  EXPECT_EQ(platform::Settings().language, 1);
}

}  // namespace
