// The pace of the enemy phase. The player may hurry it: while the accelerate button is held
// (or always, with the setting "敵フェイズを早送りする") its walks and pauses take a quarter of
// their time and its fights' messages half of theirs, so they can still be read; a press of
// cancel skips the rest of the acting enemy's walk. Only the waiting changes: the clock the game
// reads for its random numbers and its deadlines runs on as at the normal pace (GameClockMs),
// so every draw and every result is the normal pace's.
#pragma once
#include <cstdint>

// The platform's clock plus every millisecond the hurried pace has left out: what the clock
// would read had every wait been waited in full. The random numbers are seeded from it, and
// the enemy phase's deadlines are set on it.
int32_t GameClockMs();
// How long a pause or a walk step of the enemy phase (or a banner of the turn's end) really
// waits: a quarter while the phase is hurried, else all of it.
int32_t PacedMs(int32_t ms);
// The same for a fight's messages in the enemy phase: half while hurried.
int32_t PacedFightMs(int32_t ms);
// A wait left out altogether (a step of a walk that cancel skipped).
void LeaveOutMs(int32_t ms);
// Whether cancel was pressed since the acting enemy's turn began: the rest of its walk is
// skipped. False outside the enemy phase.
bool EnemyWalkSkipped();
// At the start of each enemy's turn: a cancel pressed before it was meant for the enemy before.
void StartEnemyTurnPace();
// Back to the start (with the core's state).
void ResetPace();
