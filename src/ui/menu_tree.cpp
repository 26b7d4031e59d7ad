// The main window's menu bar as rows: each entry's caption (the Japanese, which the platform
// shows in the player's language), the key the menu binds, whether it carries a tick, and the
// handler its command runs. The platform shows the rows as it is given
// them; a new command is one row here. The keys F2 to F5 written in the game menu's captions
// are not bound by the menu: the main loop polls them.
#include <iterator>

#include "display/wholemap.h"
#include "platform/platform.h"
#include "ui/ui.h"

using platform::Menu;

namespace {

constexpr int kKeyF1 = 112, kKeyF6 = 117, kKeyF7 = 118, kKeyF8 = 119;

struct MenuRow {
  Menu id;           // Menu::Count for a separator
  Menu parent;       // Menu::Count for an item on the bar itself
  const char* caption;
  int shortcut;      // virtual-key code, 0 for none
  bool checkable;
  void (*handler)();  // nullptr for an item that only opens its menu
};

// In display order. All enabled and none ticked as the window is built: the main window's
// start ticks the save number.
constexpr MenuRow kMenuRows[] = {
    {Menu::Mgame, Menu::Count, N_("ゲーム(&G)"), 0, false, nullptr},
    {Menu::Msave, Menu::Mgame, N_("セーブ(F2)"), 0, false, Msave_Click},
    {Menu::Mreturn, Menu::Mgame, N_("少し前(F3)"), 0, false, Mreturn_Click},
    {Menu::Mload, Menu::Mgame, N_("ロード (F4)"), 0, false, Mload_Click},
    {Menu::Count, Menu::Mgame, "-", 0, false, nullptr},
    {Menu::Mzen, Menu::Mgame, N_("全体マップ(F5)"), 0, false, Mzen_Click},
    {Menu::Count, Menu::Mgame, "-", 0, false, nullptr},
    {Menu::Mquit, Menu::Mgame, N_("終了(&X)"), 0, false, Mquit_Click},
    {Menu::Msaveb, Menu::Count, N_("セーブ番号(&B)"), 0, false, nullptr},
    {Menu::Msb1, Menu::Msaveb, N_("1番"), 0, true, [] { Msb_Click(1); }},
    {Menu::Msb2, Menu::Msaveb, N_("2番"), 0, true, [] { Msb_Click(2); }},
    {Menu::Msb3, Menu::Msaveb, N_("3番"), 0, true, [] { Msb_Click(3); }},
    {Menu::Msb4, Menu::Msaveb, N_("4番"), 0, true, [] { Msb_Click(4); }},
    {Menu::Mset, Menu::Count, N_("設定(&S)"), 0, false, Mset_Click},
    // The platform's scale and full-screen entries open this menu; the game's own follow.
    {Menu::Mview, Menu::Count, N_("表示(&V)"), 0, false, nullptr},
    {Menu::Mlog, Menu::Mview, N_("戦闘記録(F10)"), 0, false, Mlog_Click},  // F10 is polled
    {Menu::Mthreat, Menu::Mview, N_("敵の攻撃範囲(F9)"), 0, true, Mthreat_Click},  // F9 is polled
    {Menu::Mh, Menu::Count, N_("ヘルプ(&H)"), 0, false, nullptr},
    {Menu::Mhelp, Menu::Mh, N_("ヘルプ"), kKeyF1, false, Mhelp_Click},
    {Menu::Count, Menu::Mh, "-", 0, false, nullptr},
    {Menu::Mver, Menu::Mh, N_("バージョン情報(&A)"), 0, false, Mver_Click},
    {Menu::Md, Menu::Count, N_("デバック"), 0, false, nullptr},
    {Menu::Mseiatu, Menu::Md, N_("この章を制圧"), kKeyF6, false, Mseiatu_Click},
    {Menu::Msave2, Menu::Md, N_("セーブテスト用"), kKeyF7, false, Msave2_Click},
    {Menu::Mretry, Menu::Md, N_("味方再行動"), kKeyF8, false, Mretry_Click},
    {Menu::Mgameo, Menu::Md, N_("ゲームオーバー"), 0, false, Mgameo_Click},
    {Menu::Mgamec, Menu::Md, N_("ゲームクリア"), 0, false, Mgamec_Click},
};

}  // namespace

std::vector<platform::MenuItem> MenuBarForm() {
  std::vector<platform::MenuItem> menus;
  for (const MenuRow& r : kMenuRows) {
    platform::MenuItem m;
    m.id = r.id;
    m.parent = r.parent;
    m.caption = r.caption;
    m.shortcut = r.shortcut;
    m.checkable = r.checkable;
    menus.push_back(m);
  }
  return menus;
}

void RunMenuCommand(Menu m) {
  for (const MenuRow& r : kMenuRows)
    if (r.id == m && r.handler) r.handler();
}
