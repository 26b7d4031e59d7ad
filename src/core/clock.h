// Waiting on the platform's clock: every animation, walk and pause of the game that lets the
// window go on answering waits here.
#pragma once
#include <cstdint>

// Time left until `end` on the platform's millisecond clock, safe across a wrap of the clock.
int32_t MsUntil(int32_t end);
// Returns after ms milliseconds, processing window events all the time and yielding the
// processor between polls; never ends early.
void WaitMs(int32_t ms);
