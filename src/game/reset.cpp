/*
 * Resets the game by delegating to one function per area, since some state, such as the title
 * screen's, is private to its own source file.
 */
#include "game/reset.h"

#include "audio/audio.h"
#include "chapter/chapter.h"
#include "combat/forecast.h"
#include "core/state.h"
#include "data/saves.h"
#include "display/layout.h"
#include "enemy/enemy_ai.h"
#include "game/title.h"
#include "player/commands.h"
#include "player/controller.h"
#include "ui/ui.h"

void ResetGameState() {
  ResetCoreState();
  ResetDataState();
  ResetDisplayState();
  ResetPlayerState();
  ResetCombatState();
  ResetEnemyState();
  ResetChapterState();
  ResetTitleState();
  ResetAudioState();
  // Main makes this same assignment at start-up, so a reset must restore it too.
  MenuBarCommand = RunMenuCommand;
}
