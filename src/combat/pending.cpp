// Weak stand-ins for what this folder does not build yet, so that the other folders link
// and test meanwhile. Each one goes away when the real procedure is written.
#include "combat/experience.h"
#include "combat/forecast.h"
#include "combat/panels.h"
#include "combat/resolution.h"
#include "core/state.h"

__attribute__((weak)) int16_t ExpGained;
__attribute__((weak)) void GainExperience() {}
__attribute__((weak)) int16_t CombatAtk[102];
__attribute__((weak)) int16_t CombatHit[102];
__attribute__((weak)) int16_t CombatAvoid[102];
__attribute__((weak)) int16_t CombatSpeed[102];
__attribute__((weak)) uint8_t CounterBlocked;
__attribute__((weak)) uint8_t TargetDir;
__attribute__((weak)) int TerrainAvoid(uint8_t) { return 0; }
__attribute__((weak)) const char* TerrainName(uint8_t) { return ""; }
__attribute__((weak)) void ComputeCombatValues(int16_t, uint8_t) {}
__attribute__((weak)) void ShowCombatForecast() {}
__attribute__((weak)) void ApplyWeaponTriangle() {}
__attribute__((weak)) void DrawHpGauges() {}
__attribute__((weak)) void ShowTerrainInfo() {}
__attribute__((weak)) void ShowUnitStatus() {}
__attribute__((weak)) void ShowItemDetails(int16_t&, uint8_t&) {}
__attribute__((weak)) uint8_t StrikeEvents;
__attribute__((weak)) void RunExchange() {}
__attribute__((weak)) void PlayerStrike() {}
__attribute__((weak)) void EnemyStrike() {}
__attribute__((weak)) void ResetCombatState() {}
