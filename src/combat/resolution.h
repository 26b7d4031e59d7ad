// The blows of a fight.
#pragma once
#include <cstdint>

extern int16_t FoeLevel, OwnLevel;  // levels of the two sides as the fight began, for its experience
extern uint8_t StrikeEvents;        // doublings of the current blow (against a flier, a critical)

void RunExchange();
void PlayerStrike();
void EnemyStrike();
