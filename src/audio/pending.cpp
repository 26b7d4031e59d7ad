// Weak stand-ins for what this folder does not build yet, so that the other folders link
// and test meanwhile. Each one goes away when the real procedure is written.
#include "audio/audio.h"
#include "core/state.h"

__attribute__((weak)) void StartChapterMusic(uint8_t) {}
__attribute__((weak)) void CloseMusic() {}
__attribute__((weak)) void PollMusic() {}
__attribute__((weak)) void PlaySoundEffect(uint8_t) {}
__attribute__((weak)) void ResetAudioState() {}
