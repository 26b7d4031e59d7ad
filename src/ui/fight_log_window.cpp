// The fight log's window: the log drawn over the map view, newest at the bottom, scrolled with
// the direction buttons and closed with cancel. It is opened between two passes of the main
// loop, never inside a fight, a walk or the enemy phase, and gives back the map view, the
// cursor frame and the menu entries exactly as it found them: reading the log changes nothing.
#include <algorithm>
#include <string>
#include <vector>

#include "combat/fight_log.h"
#include "core/clock.h"
#include "core/presses.h"
#include "core/state.h"
#include "core/text.h"
#include "display/walk.h"
#include "platform/platform.h"
#include "platform/surface.h"
#include "ui/ui.h"

using platform::Ctl;
using platform::Menu;
using platform::Surf;

namespace {

constexpr int kKeyF10 = 121;
constexpr int kRows = 21;          // lines of the log shown at once
constexpr int kRowHeight = 20;
constexpr int kFirstRowTop = 34;
constexpr uint32_t kBackground = platform::Rgb(16, 16, 40);
constexpr uint32_t kTextColor = platform::Rgb(240, 240, 240);
constexpr uint32_t kHintColor = platform::Rgb(170, 170, 200);
// The entries a menu command could run from while the window is open: the save, the load,
// the whole map and the threat view wait until it is closed.
constexpr Menu kHeldMenus[] = {Menu::Msave, Menu::Mreturn, Menu::Mload, Menu::Mzen, Menu::Mthreat};

bool Asked;  // the menu entry or F10 since the last pass
bool Open;

void Draw(const std::vector<std::string>& lines, int first) {
  platform::SetBackColor(Surf::Picture1, kBackground);
  platform::Clear(Surf::Picture1);
  platform::SetFont(Surf::Picture1, platform::Face::Gothic, 14, true);
  platform::SetTextColor(Surf::Picture1, kTextColor);
  platform::PrintAt(Surf::Picture1, 12, 6, Tr("戦闘記録"));
  platform::SetFont(Surf::Picture1, platform::Face::Gothic, 11);
  if (lines.empty()) platform::PrintAt(Surf::Picture1, 12, kFirstRowTop, Tr("この章の戦闘はまだありません"));
  const int last = std::min<int>(first + kRows, int(lines.size()));
  for (int i = first; i < last; ++i)
    platform::PrintAt(Surf::Picture1, 12, kFirstRowTop + kRowHeight * (i - first), lines[size_t(i)]);
  platform::SetTextColor(Surf::Picture1, kHintColor);
  platform::PrintAt(Surf::Picture1, 12, 482, Tr("上下で送る　左右で頁を送る　取消で閉じる"));
  if (!lines.empty())
    platform::PrintAt(Surf::Picture1, 440, 482,
                      TrFormat("%d-%d / %d", {std::to_string(first + 1), std::to_string(last),
                                              std::to_string(lines.size())}));
  platform::Refresh(Surf::Picture1);
}

// The first line shown after a direction button; the last page ends with the newest line.
int Scrolled(int first, int key, int count) {
  const int top = std::max(0, count - kRows);
  int step = 0;
  if (key == KeyBindings[1]) step = -1;
  if (key == KeyBindings[3]) step = 1;
  if (key == KeyBindings[0]) step = -kRows;
  if (key == KeyBindings[2]) step = kRows;
  return std::clamp(first + step, 0, top);
}

void ShowFightLog() {
  Open = true;
  const std::vector<std::string> lines = FightLogLines();
  const platform::Surface view = platform::GetSurface(Surf::Picture1);
  const bool frame = platform::IsControlVisible(Ctl::Shape1);
  bool enabled[std::size(kHeldMenus)];
  for (size_t i = 0; i < std::size(kHeldMenus); ++i) {
    enabled[i] = platform::IsMenuEnabled(kHeldMenus[i]);
    platform::EnableMenu(kHeldMenus[i], false);
  }
  platform::ShowControl(Ctl::Shape1, false);

  const int count = int(lines.size());
  int first = std::max(0, count - kRows);
  Draw(lines, first);
  for (bool done = false; !done;) {
    WaitMs(FramePeriod);
    platform::KeyboardSnapshot(KeyState);
    const int32_t now = platform::NowMs();
    for (int i = 0; i < 8; ++i) {
      if (!KeyActs(KeyBindings[i], i < 4, now)) continue;
      if (i == 5) done = true;
      if (i >= 4) continue;
      const int moved = Scrolled(first, KeyBindings[i], count);
      if (moved == first) continue;
      first = moved;
      Draw(lines, first);
    }
  }

  platform::GetSurface(Surf::Picture1) = view;
  platform::Refresh(Surf::Picture1);
  platform::ShowControl(Ctl::Shape1, frame);
  for (size_t i = 0; i < std::size(kHeldMenus); ++i) platform::EnableMenu(kHeldMenus[i], enabled[i]);
  Open = false;
}

}  // namespace

void Mlog_Click() {
  // Asked for in the enemy phase or during a walk, it is not opened afterwards by surprise.
  if (EnemyPhase == 0 && !WalkInProgress) Asked = true;
}

void FightLogPass(int32_t now) {
  if (KeyActs(kKeyF10, false, now)) Mlog_Click();
  if (!Asked) return;
  Asked = false;
  // Only on the map in the player's hands: not over the whole map, a chapter's clear or the
  // game-over screen.
  if (Open || EnemyPhase != 0 || GameOver == 1 || !platform::IsControlVisible(Ctl::VScroll1)) return;
  ShowFightLog();
}
