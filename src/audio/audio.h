// Chapter music and numbered sound effects.
#pragma once
#include <cstdint>

void StartChapterMusic(uint8_t chapter);  // "close BGM", then opens BGMn.mid when music is on
void CloseMusic();                        // "close BGM"
void PollMusic();                         // main loop: a stopped piece is rewound and played
void PlaySoundEffect(uint8_t number);
// The state of this folder back to its start (called by ResetGameState).
void ResetAudioState();
