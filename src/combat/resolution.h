// The blows of a fight.
#pragma once
#include <cstdint>

extern int16_t FoeLevel, OwnLevel;
extern uint8_t StrikeEvents;

void RunExchange();
void PlayerStrike();
void EnemyStrike();
