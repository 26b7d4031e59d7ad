// The half of a turn that is not the player's: the turn limit, the enemy-phase banner,
// reinforcements, the enemies' moves, then the next player phase.
#include "enemy/turnflow.h"

#include <cstdint>
#include <string>

#include "audio/audio.h"
#include "core/pace.h"
#include "core/state.h"
#include "core/text.h"
#include "display/camera.h"
#include "display/layout.h"
#include "display/renderer.h"
#include "enemy/enemy_ai.h"
#include "enemy/gameover.h"
#include "enemy/reinforcements.h"
#include "enemy/threat.h"
#include "platform/surface.h"

using platform::Surf;

namespace {

// Banners are printed straight onto the map view in its own font (white bold Mincho 36).
void Banner(int x, int y, const std::string& text) {
  platform::PrintAt(Surf::Picture1, x, y, text);
}

}  // namespace

void PlaceReinforcement(uint8_t unit, uint8_t x, uint8_t y) {
  if (!ValidUnit(unit) || !OnMap(x, y)) return;
  // An occupied arrival cell means the unit never comes this chapter.
  if (MapLayers[y][x][1] != 0) return;
  UnitTable[unit].X = x;
  UnitTable[unit].Y = y;
  MapLayers[y][x][1] = unit;
  PlaySoundEffect(unit >= 70 && unit <= 79 ? Sfx::Move2 : Sfx::Move);
}

void EndPlayerTurn() {
  SetMapControls(1, 0);

  // The limit is tested on the turn that just ended, for equality: a turn pushed past 100
  // by the debug menu never meets it.
  if (Turn == 80) {
    Banner(50, 170, Tr("注意　100ターンたつと"));
    Banner(50, 240, Tr("ゲームオーバーです。"));
    platform::Refresh(Surf::Picture1);
    platform::SleepMs(2000);
    RedrawMap();  // the warning goes before "ENEMY PHASE" is printed where it stood
  } else if (Turn == 100) {
    platform::Clear(Surf::Picture1);
    Banner(50, 170, Tr("敵の大軍が到着し"));
    Banner(50, 240, Tr("解放軍は壊滅しました｡"));
    platform::Refresh(Surf::Picture1);
    platform::SleepMs(2000);
    ShowGameOver();
    return;
  }

  EnemyPhase = -1;
  PlaySoundEffect(Sfx::Cancel);
  Banner(140, 200, Tr("ENEMY PHASE"));
  platform::Refresh(Surf::Picture1);
  platform::SleepMs(PacedMs(500));

  if (const ReinforcementRow* row = FindReinforcements(Chapter, Turn)) {
    for (const ReinforcementArrival& a : row->arrivals)
      if (a.unit != 0) PlaceReinforcement(a.unit, a.x, a.y);
    if (UnitOnMap(row->viewUnit)) CentreOnUnit(row->viewUnit);
  }

  RedrawMap();
  platform::SleepMs(PacedMs(600));

  RunEnemyPhase();

  // A game over inside the enemy phase reset EnemyPhase: that screen decides what follows.
  if (EnemyPhase == 0) return;

  if (Turn < INT16_MAX) ++Turn;  // past the limit (the debug menu) it stops at its largest
  RedrawMap();
  Banner(130, 200, Tr("PLAYER PHASE"));
  Banner(200, 260, TrFormat("ターン数　%d", {std::to_string(Turn)}));
  if (OptAutoCursor == 1 && UnitOnMap(1)) CentreOnUnit(1);
  platform::Refresh(Surf::Picture1);
  platform::SleepMs(PacedMs(500));

  for (int u = 1; u <= kUnitCount; ++u) UnitTable[u].Acted = 0;

  SetMapControls(0, -1);
  RedrawMap();
  UpdateThreatView();
}
