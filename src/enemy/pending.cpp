// Weak stand-ins for what this folder does not build yet, so that the other folders link
// and test meanwhile. Each one goes away when the real procedure is written.
#include "enemy/enemy_ai.h"
#include "enemy/gameover.h"
#include "enemy/turnflow.h"
#include "core/state.h"

__attribute__((weak)) void RunEnemyPhase() {}
__attribute__((weak)) void EnemyAttack() {}
__attribute__((weak)) void ShowGameOver() {}
__attribute__((weak)) void EndPlayerTurn() {}
__attribute__((weak)) void PlaceReinforcement(uint8_t, uint8_t, uint8_t) {}
__attribute__((weak)) void ResetEnemyState() {}
