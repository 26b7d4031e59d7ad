// Chapter music and the sound effects. Both are fire-and-forget: the game never waits
// for a sound and never looks at a result, except the music device's mode, which drives the
// looping from the main loop.
#include "audio/audio.h"

#include <string>

#include "core/state.h"
#include "platform/platform.h"

namespace {

// The effect files by number; an empty entry plays nothing.
const char* const EffectFiles[22] = {
    "wav/決定.wav",      // 0 confirm, the start of a fight
    "wav/キャンセル.wav",  // 1 cancel, the enemy-phase banner
    "wav/選択.wav",      // 2 a unit is selected
    "wav/決定2.wav",     // 3 experience gain and each rising stat
    "wav/移動.wav",      // 4 a walk starts, a reinforcement arrives
    "wav/移動2.wav",     // 5 a flier's walk
    "",                  // 6
    "wav/扉.wav",        // 7 a door opens
    "wav/アイテム.wav",    // 8 an item is obtained
    "",                  // 9
    "wav/攻撃.wav",      // 10 a plain hit
    "wav/必殺.wav",      // 11 a special attack or a critical hit
    "wav/ミス.wav",      // 12 a blow that does no damage
    "",                  // 13
    "",                  // 14
    "wav/死.wav",        // 15 a unit dies
    "",                  // 16
    "",                  // 17
    "",                  // 18
    "",                  // 19
    "wav/LVUP.wav",      // 20 a level up
    "wav/回復.wav",      // 21 healing
};

}  // namespace

void StartChapterMusic(uint8_t chapter) {
  CloseMusic();
  // Only opened here: the main loop's next poll finds the piece stopped and starts it.
  if (OptMusic == 1 && chapter >= 1 && chapter <= 5)
    platform::MusicOpen("BGM" + std::to_string(chapter) + ".mid");
}

void CloseMusic() { platform::MusicClose(); }

void PollMusic() {
  if (OptMusic != 1) return;
  // A piece that has run to its end (or was just opened) starts again from its beginning.
  if (platform::MusicStatus() == "stopped") {
    platform::MusicSeekStart();
    platform::MusicPlay();
  }
}

void PlaySoundEffect(Sfx effect) {
  if (OptSound == 0) return;
  const size_t number = size_t(effect);
  if (number >= sizeof(EffectFiles) / sizeof(EffectFiles[0])) return;
  const char* file = EffectFiles[number];
  if (file[0] != '\0') platform::PlayEffect(file);
}

// The music device and the effect cache live in the platform; the game keeps no audio state.
void ResetAudioState() {}
