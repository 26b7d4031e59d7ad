// The enemy's decisions.
#pragma once

void RunEnemyPhase();
void EnemyAttack();
// The state of this folder back to its start (called by ResetGameState).
void ResetEnemyState();
