// The enemy's decisions.
#pragma once

void RunEnemyPhase();
void EnemyAttack();
