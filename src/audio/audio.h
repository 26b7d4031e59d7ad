// Chapter music and the fourteen sound effects.
#pragma once
#include <cstdint>

// The sound effects by their numbers, named after their files; a number without a name has no
// file and plays nothing.
enum class Sfx : uint8_t {
  Confirm = 0,    // 決定: a menu choice or a selection confirmed; the start of every fight
  Cancel = 1,     // キャンセル: cancelling; the "ENEMY PHASE" banner
  Select = 2,     // 選択: a unit selected, its movement range shown
  Confirm2 = 3,   // 決定2: the experience gain and each stat that rises
  Move = 4,       // 移動: a walk starts; a reinforcement arrives
  Move2 = 5,      // 移動2: a flier's walk starts; a reinforcement of units 70..79 arrives
  Door = 7,       // 扉: a door opened
  Item = 8,       // アイテム: an item obtained
  Attack = 10,    // 攻撃: a plain hit
  Special = 11,   // 必殺: a special attack or a critical hit
  Miss = 12,      // ミス: a hit that does no damage
  Death = 15,     // 死: a unit dies
  LevelUp = 20,   // LVUP: a level up
  Heal = 21,      // 回復: healing with a staff or an item
};

void StartChapterMusic(uint8_t chapter);  // "close BGM", then opens BGMn.mid when music is on
void CloseMusic();                        // "close BGM"
void PollMusic();                         // main loop: a stopped piece is rewound and played
// Plays the effect unless the sound option is off, cutting the one still sounding.
void PlaySoundEffect(Sfx effect);
// The state of this folder back to its start (called by ResetGameState).
void ResetAudioState();
