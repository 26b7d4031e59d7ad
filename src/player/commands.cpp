// The rows of the map menu and of the unit command menu, and running the one chosen.
#include "player/commands.h"

#include "chapter/chapter.h"
#include "chapter/saving.h"
#include "core/state.h"
#include "core/text.h"
#include "display/wholemap.h"
#include "enemy/turnflow.h"
#include "platform/platform.h"
#include "platform/surface.h"
#include "player/attack.h"
#include "player/controller.h"
#include "player/items.h"
#include "player/map_events.h"

// Two static tables pair each menu entry with its caption and function, and choosing an entry runs
// that function. A map menu row is a direct index into MapCommands. The unit menu shows only what
// is offered, so its row indexes OfferedCommands, and the id found there is looked up in
// UnitCommands.
std::vector<UnitCommand> OfferedCommands;
void (*MenuBarCommand)(platform::Menu m) = nullptr;

namespace {

// The entries that open a window of their own leave the map menu closed behind them.
void BackToTheMap() {
  MenuCursor = 0;
  platform::Clear(platform::Surf::Picture5);
}

void RunMenuBarCommand(platform::Menu m) {
  // While no handler is set, the choice does nothing here.
  if (MenuBarCommand) MenuBarCommand(m);
}

}  // namespace

const std::vector<MapCommandRow>& MapCommands() {
  static const std::vector<MapCommandRow> rows = {
      {MapCommand::Status, N_("状 況"), ShowStatus},
      {MapCommand::WholeMap, N_("全体マップ"), [] { Mzen_Click(); BackToTheMap(); }},
      {MapCommand::Settings, N_("設 定"), [] { RunMenuBarCommand(platform::Menu::Mset); BackToTheMap(); }},
      {MapCommand::Load, N_("ロード"), [] { LoadGame(); BackToTheMap(); }},
      {MapCommand::Help, N_("ヘルプ"), [] { RunMenuBarCommand(platform::Menu::Mhelp); }},
      {MapCommand::EndTurn, N_("ターン終了"), EndPlayerTurn},
  };
  return rows;
}

uint8_t MapMenuRow(MapCommand c) {
  for (size_t i = 0; i < MapCommands().size(); ++i)
    if (MapCommands()[i].id == c) return uint8_t(i);
  // An id without a row also gives 0, the same answer as Status.
  return 0;
}

// "話す" and "預かり所" have their bits and places, but nothing offers them and they do nothing.
std::vector<UnitCommandRow>& UnitCommands() {
  // Bits are unique only within one mask: 1 is Talk in Place, Attack in Action and Staff in Unit.
  // Visit ends the action itself because VisitHouse does not, whereas OpenDoor and OpenChest do.
  static std::vector<UnitCommandRow> rows = {
      {UnitCommand::Talk, N_("話す"), Offer::Place, 1, nullptr},
      {UnitCommand::Seize, N_("制圧"), Offer::Place, 2, ClearChapter},
      {UnitCommand::Visit, N_("訪ねる"), Offer::Place, 4, [] { VisitHouse(); EndUnitAction(SelectedUnit); }},
      {UnitCommand::Depot, N_("預かり所"), Offer::Place, 8, nullptr},
      {UnitCommand::Attack, N_("攻撃"), Offer::Action, 1, OpenWeaponList},
      {UnitCommand::Door, N_("扉"), Offer::Action, 2, OpenDoor},
      {UnitCommand::Chest, N_("宝箱"), Offer::Action, 4, OpenChest},
      {UnitCommand::Wait, N_("待機"), Offer::Always, 0, [] { EndUnitAction(SelectedUnit); }},
      {UnitCommand::Staff, N_("杖"), Offer::Unit, 1, OpenStaffList},
      {UnitCommand::Items, N_("持ち物"), Offer::Always, 0, OpenItemList},
      {UnitCommand::Trade, N_("物交換"), Offer::Unit, 2, OpenTradeChoice},
  };
  return rows;
}

void RunMapCommand(uint8_t row) {
  if (row < MapCommands().size()) MapCommands()[row].run();
}

// With Attack, Wait and Items offered, row 1 is Wait and ends the action; the same index into
// UnitCommands would be Seize.
void RunUnitCommand(uint8_t row) {
  if (row >= OfferedCommands.size()) return;
  for (const UnitCommandRow& c : UnitCommands())
    if (c.id == OfferedCommands[row]) {
      if (c.run) c.run();
      return;
    }
}
