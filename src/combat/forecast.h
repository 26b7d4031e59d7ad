// Combat values, the weapon triangle and the forecast with its HP gauges.
#pragma once
#include <cstdint>

extern int16_t CombatAtk[102];    // attack by unit, for the fight at hand
extern int16_t CombatHit[102];    // [0] is HitLeft in a fight
extern int16_t CombatAvoid[102];  // [0] is HitRight in a fight
extern int16_t CombatSpeed[102];  // attack speed by unit
inline int16_t& HitLeft = CombatHit[0];
inline int16_t& HitRight = CombatAvoid[0];
extern uint8_t CounterBlocked;    // 0 both strike, 1 right cannot, 2 left cannot
extern uint8_t TargetDir;         // DirDx/DirDy index from the acting unit to its target

int TerrainAvoid(uint8_t terrain);
const char* TerrainName(uint8_t terrain);
void ComputeCombatValues(int16_t unit, uint8_t item);
// The status panel's form: it takes Mag for the tomes (kinds 40..57) instead of by weapon type.
void ComputeStatusValues(int16_t unit, uint8_t item);
// The status panel without a weapon it can show: only attack speed and avoid are stored.
void ComputeUnarmedValues(int16_t unit);
// Avoid bonus of the cell the unit stands on (the end of its walk for the acting player unit).
int UnitTerrainAvoid(int16_t unit);
// Sets what a fight between SelectedUnit and TargetUnit needs: whether a side cannot strike
// back (CounterBlocked) and both hit rates, the weapon triangle and the leader's hidden bonus
// included. In the player phase the target is the unit under the cursor (the placeholder when
// the cell is empty). False when there is no fight to forecast.
bool ComputeForecast();
// Prints the forecast of the last ComputeForecast in the detail window.
void DrawCombatForecast();
// Both: the forecast as the player sees it before and during a fight.
void ShowCombatForecast();
void DrawHpGauges();
// The state of this folder back to its start (called by ResetGameState).
void ResetCombatState();
