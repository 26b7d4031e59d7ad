// The blows of a fight.
#pragma once
#include <cstdint>

extern int16_t FoeLevel, OwnLevel;  // levels of the two sides as the fight began, for its experience
extern uint8_t StrikeEvents;        // doublings of the current blow (against a flier, a critical)

// The whole fight, up to the experience of a player unit that survived it: then true, and the
// caller ends the attacker's action in the player phase and clears the message window.
bool RunExchange();
void PlayerStrike();
void EnemyStrike();
