// The music device and the effect channel of the real platform. SDL2_mixer opens the device
// and plays the effects; the music is rendered ahead into memory by the game's own FluidSynth
// synthesiser (qt_synth.cpp) and played from there through the mixer's music hook. Audio
// starts on first use; without an audio device (or without a soundfont) the game simply plays
// silently.
//
// Going back to the start plays the rendered piece again from its first frame. The end of a
// piece is told from the MIDI file's tempo map: the device reports "stopped" once that much of
// the piece has been played since it started (FluidSynth itself would say it is done only
// seconds later, once every voice has died away), so the main loop restarts it promptly.
// Counting played frames rather than reading the clock keeps the end in step with the music
// even when the audio thread falls behind.
//
// The player's volumes scale what is played, 3 dB a step: the music's frames as the audio
// thread copies them out (so a piece playing changes at once), the effects by the channel's
// volume. At 100 % both play exactly as the game always did.
#include <QFile>
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/qt/qt_internal.h"

namespace {

using platform::qt::MusicRendering;

constexpr int EffectChannel = 0;   // one channel: a new effect cuts the one still sounding
constexpr int EffectVolume = 112;  // of MIX_MAX_VOLUME (128); see the music's gain in qt_synth.cpp
// Past its end a piece is rendered on for a second more, its last notes dying away until the
// main loop starts it again. The first seconds are rendered before it can start playing.
constexpr int TailMs = 1000, AtOnceMs = 2000;
// A piece whose length the tempo map does not give is rendered up to FluidSynth's own end; a
// piece plays for this long at most.
constexpr int64_t LongestMs = 10 * 60 * 1000;

// The gain of a volume in percent: 0 dB at 100, 3 dB less each step of 10, nothing at 0.
double VolumeGain(int percent) {
  percent = std::clamp(percent, 0, 100);
  return percent == 0 ? 0.0 : std::pow(10.0, -0.3 * (100 - percent) / 20.0);
}
constexpr int kUnityGain = 1 << 15;  // the music's gain in 1/32768

struct Audio {
  bool tried = false, ready = false;
  int effectVolume = EffectVolume;  // of MIX_MAX_VOLUME, at the player's effects volume
  std::atomic<int> musicGain{kUnityGain};
  int rate = 22050, channels = 2;  // of the opened device (16-bit samples); 0: no music
  std::map<std::string, Mix_Chunk*> effects;  // loaded once; nullptr for a file that failed

  bool open = false;
  uint64_t lengthFrames = 0;  // playing time of the open piece; 0 when unknown
  bool atStart = false;       // not played since opened or rewound
  bool playing = false;       // as the game sees it

  // Shared with the audio thread, which plays under the lock.
  std::mutex lock;
  std::unique_ptr<MusicRendering> piece;  // the open piece
  bool sounding = false;                  // started: the audio thread plays it
  std::atomic<uint64_t> played{0};        // frames played since it started
};

Audio& A() {
  static Audio a;
  return a;
}

size_t Frames(int64_t ms) { return size_t(ms * A().rate / 1000); }

// Runs on the audio thread before the effects are mixed in: the music, or silence. A piece
// not yet rendered this far (a starved rendering thread) waits in silence instead of skipping.
void PlayMusic(void*, Uint8* stream, int bytes) {
  Audio& a = A();
  std::memset(stream, 0, size_t(bytes));
  std::lock_guard<std::mutex> hold(a.lock);
  if (!a.sounding || a.channels <= 0) return;
  const size_t at = a.played, ready = a.piece->Ready();
  const size_t n = at < ready ? std::min(size_t(bytes) / size_t(2 * a.channels), ready - at) : 0;
  const int16_t* in = a.piece->Frames() + 2 * at;
  auto* out = reinterpret_cast<int16_t*>(stream);
  if (a.channels == 2) {
    std::memcpy(out, in, n * 4);
  } else {
    for (size_t i = 0; i < n; ++i, in += 2, out += a.channels) {
      if (a.channels == 1) out[0] = int16_t((in[0] + in[1]) / 2);
      else out[0] = in[0], out[1] = in[1];  // front left and right; the rest stay silent
    }
  }
  if (const int gain = a.musicGain; gain != kUnityGain) {
    auto* s = reinterpret_cast<int16_t*>(stream);
    for (size_t i = 0; i < n * size_t(a.channels); ++i) s[i] = int16_t(s[i] * gain / kUnityGain);
  }
  a.played += n;
}

// The game names its music and effects like its other files; an absolute name is taken as it
// stands.
std::string GameFile(const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  QString path;
  return platform::qt::ProgramPath(name, path) ? QFile::encodeName(path).toStdString() : std::string();
}

// A sound file the game cannot play is named once on standard error; the game goes on without
// that sound.
void ReportUnplayable(const std::string& name, const char* why) {
  static std::set<std::string> told;
  if (told.insert(name).second) std::fprintf(stderr, "tarvane: cannot play %s: %s\n", name.c_str(), why);
}

void Shutdown() {
  Audio& a = A();
  if (!a.ready) return;
  Mix_HookMusic(nullptr, nullptr);  // returns once the audio thread has left the hook
  Mix_HaltChannel(-1);
  platform::MusicClose();
  for (auto& [name, chunk] : a.effects)
    if (chunk) Mix_FreeChunk(chunk);
  a.effects.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  a.ready = false;
}

bool Ready() {
  Audio& a = A();
  if (a.tried) return a.ready;
  a.tried = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // 22050 Hz halves the synthesiser's work against 44100 Hz; 1024 frames (46 ms) keep effects
  // prompt and the end of a piece exact.
  if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(1);
  Mix_Volume(EffectChannel, a.effectVolume);
  Uint16 format = 0;
  // The mixer keeps the sample format; the rate and the channels may be the device's own.
  if (!Mix_QuerySpec(&a.rate, &format, &a.channels) || format != AUDIO_S16SYS || a.rate <= 0) a.channels = 0;
  Mix_HookMusic(PlayMusic, nullptr);
  a.ready = true;
  std::atexit(Shutdown);
  return true;
}

}  // namespace

namespace platform::qt {

void ApplyVolumes(const PlayerSettings& s) {
  Audio& a = A();
  a.musicGain = int(std::lround(VolumeGain(s.musicVolume) * kUnityGain));
  a.effectVolume = int(std::lround(VolumeGain(s.effectsVolume) * EffectVolume));
  if (a.ready) Mix_Volume(EffectChannel, a.effectVolume);
}

}  // namespace platform::qt

namespace platform {

bool MusicOpen(const std::string& name) {
  MusicClose();
  if (!Ready()) return false;
  Audio& a = A();
  std::ifstream in(GameFile(name), std::ios::binary);
  const std::vector<uint8_t> midi((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (midi.size() < 4 || std::memcmp(midi.data(), "MThd", 4) != 0) {
    ReportUnplayable(name, midi.empty() ? "no such file" : "not a MIDI file");
    return false;
  }
  const int64_t lengthMs = std::min(qt::MidiLengthMs(midi), LongestMs);
  const size_t frames = Frames(lengthMs > 0 ? lengthMs + TailMs : LongestMs);
  std::unique_ptr<MusicRendering> piece =
      a.channels > 0 ? MusicRendering::Start(midi, a.rate, frames, Frames(AtOnceMs)) : nullptr;
  if (!piece) {
    ReportUnplayable(name, "no synthesiser");
    return false;
  }
  {
    std::lock_guard<std::mutex> hold(a.lock);
    a.piece = std::move(piece);
  }
  a.open = true;
  a.atStart = true;
  a.playing = false;
  a.lengthFrames = Frames(lengthMs);
  return true;
}

std::string MusicStatus() {
  Audio& a = A();
  if (!a.open) return "";
  if (!a.playing) return "stopped";
  const uint64_t played = a.played;
  const bool over = a.lengthFrames > 0 ? played >= a.lengthFrames : a.piece->Done() && played >= a.piece->Ready();
  if (over) a.playing = false;
  return a.playing ? "playing" : "stopped";
}

void MusicSeekStart() {
  Audio& a = A();
  if (!a.open || a.atStart) return;
  std::lock_guard<std::mutex> hold(a.lock);
  a.sounding = false;
  a.played = 0;
  a.atStart = true;
  a.playing = false;
}

void MusicPlay() {
  Audio& a = A();
  if (!a.open || a.playing) return;
  std::lock_guard<std::mutex> hold(a.lock);
  if (a.atStart) a.played = 0;
  a.atStart = false;
  a.playing = true;
  a.sounding = true;
}

void MusicClose() {
  Audio& a = A();
  if (!a.open) return;
  std::unique_ptr<MusicRendering> piece;
  {
    std::lock_guard<std::mutex> hold(a.lock);
    a.sounding = false;
    piece = std::move(a.piece);
  }
  piece.reset();  // outside the lock: waits for the rendering thread
  a.open = false;
  a.playing = false;
  a.lengthFrames = 0;
}

void PlayEffect(const std::string& name) {
  if (!Ready()) return;
  Audio& a = A();
  auto it = a.effects.find(name);
  if (it == a.effects.end()) {
    it = a.effects.emplace(name, Mix_LoadWAV(GameFile(name).c_str())).first;
    if (!it->second) ReportUnplayable(name, Mix_GetError());
  }
  if (it->second) Mix_PlayChannel(EffectChannel, it->second, 0);
}

}  // namespace platform
