// The music device and the effect channel of the real platform, on SDL2_mixer. MIDI goes
// through FluidSynth with the best General MIDI soundfont installed (FluidR3 GM, else
// TimGM6mb). Audio starts on first use; without an audio device (or without a soundfont) the
// game simply plays silently.
//
// Two things SDL2_mixer 2.6 does not do for MIDI, done here:
// - Rewinding: FluidSynth music has no position control, and playing a halted piece again
//   resumes where it stopped. Going back to the start therefore loads the piece afresh.
// - Telling the end on time: FluidSynth reports the end of a piece seconds after its last
//   note (it waits for every voice to die away). The piece's length is read from the MIDI
//   file's tempo map when it is opened, and the device reports "stopped" once that much
//   sound has been mixed since it started playing, so the main loop restarts it promptly.
//   Counting mixed sound rather than reading the clock keeps the end in step with the music
//   even when the audio thread falls behind.
// Mix_HookMusicFinished is not used: it fires on the audio thread and also on every halt.
#include <QFile>
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/qt/qt_internal.h"

namespace {

// The General MIDI soundfonts Debian installs, the fullest first: FluidR3 GM
// (fluid-soundfont-gm, the set-up installs it), TimGM6mb as the fallback.
const char* const SoundFonts[] = {"/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                  "/usr/share/sounds/sf2/TimGM6mb.sf2"};
constexpr int EffectChannel = 0;  // one channel: a new effect cuts the one still sounding
// The synthesiser plays the pieces loud; these levels keep music and effects together clear
// of clipping, with the effects standing out.
constexpr int MusicVolume = 80, EffectVolume = 112;  // of MIX_MAX_VOLUME (128)

struct Audio {
  bool tried = false, ready = false;
  Mix_Music* music = nullptr;
  std::string musicPath;
  int64_t lengthMs = 0;     // playing time of the open piece; 0 when unknown
  bool atStart = false;     // loaded and not played since: already at its beginning
  bool playing = false;
  uint64_t startedFrame = 0;  // frames mixed when it last started playing
  int rate = 44100, frameBytes = 4;  // of the opened device
  std::map<std::string, Mix_Chunk*> effects;  // loaded once; nullptr for a file that failed
};

Audio& A() {
  static Audio a;
  return a;
}

// Frames of sound mixed since the device opened; counted on the audio thread.
std::atomic<uint64_t> FramesMixed{0};

void CountMixed(void*, Uint8*, int bytes) { FramesMixed += uint64_t(bytes) / uint64_t(A().frameBytes); }

// The game names its music and effects like its other files; an absolute name is taken as it
// stands.
std::string GameFile(const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  QString path;
  return platform::qt::ProgramPath(name, path) ? QFile::encodeName(path).toStdString() : std::string();
}

// A sound file the game cannot play is named once on standard error; the game goes on without
// that sound.
void ReportUnplayable(const std::string& name) {
  static std::set<std::string> told;
  if (told.insert(name).second) std::fprintf(stderr, "tarvane: cannot play %s: %s\n", name.c_str(), Mix_GetError());
}

void Shutdown() {
  Audio& a = A();
  if (!a.ready) return;
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (a.music) Mix_FreeMusic(a.music);
  a.music = nullptr;
  for (auto& [name, chunk] : a.effects)
    if (chunk) Mix_FreeChunk(chunk);
  a.effects.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  a.ready = false;
}

bool Ready() {
  Audio& a = A();
  if (a.tried) return a.ready;
  a.tried = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  Mix_Init(MIX_INIT_MID);
  const auto font = std::find_if(std::begin(SoundFonts), std::end(SoundFonts),
                                 [](const char* f) { return std::ifstream(f).good(); });
  if (font != std::end(SoundFonts)) Mix_SetSoundFonts(*font);
  else std::fprintf(stderr, "tarvane: no soundfont at %s: the music is silent\n", SoundFonts[1]);
  // 22050 Hz keeps the FluidSynth thread near 2 % of a core while the game idles (about
  // 4 % at 44100 Hz); 1024 frames (46 ms) keep effects prompt and the end of a piece exact.
  if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(1);
  Mix_Volume(EffectChannel, EffectVolume);
  Mix_VolumeMusic(MusicVolume);
  Uint16 format;
  int channels;
  if (Mix_QuerySpec(&a.rate, &format, &channels) && a.rate > 0 && channels > 0)
    a.frameBytes = channels * SDL_AUDIO_BITSIZE(format) / 8;
  Mix_SetPostMix(CountMixed, nullptr);
  a.ready = true;
  std::atexit(Shutdown);
  return true;
}

bool LoadPiece() {
  Audio& a = A();
  // Each piece has a synthesiser of its own; loading the new one while the old one still holds
  // the soundfont lets FluidSynth share its samples instead of reading them all again.
  Mix_Music* next = Mix_LoadMUS(a.musicPath.c_str());
  if (a.music) {
    Mix_HaltMusic();
    Mix_FreeMusic(a.music);
  }
  a.music = next;
  a.atStart = a.music != nullptr;
  a.playing = false;
  return a.music != nullptr;
}

}  // namespace

namespace platform {

bool MusicOpen(const std::string& name) {
  MusicClose();
  if (!Ready()) return false;
  Audio& a = A();
  a.musicPath = GameFile(name);
  if (!LoadPiece()) {
    ReportUnplayable(name);
    return false;
  }
  std::ifstream in(a.musicPath, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  a.lengthMs = qt::MidiLengthMs(bytes);
  return true;
}

std::string MusicStatus() {
  Audio& a = A();
  if (!a.music) return "";
  if (!a.playing) return "stopped";
  int64_t playedMs = int64_t((FramesMixed - a.startedFrame) * 1000 / uint64_t(a.rate));
  bool over = a.lengthMs > 0 && playedMs >= a.lengthMs;
  if (over || !Mix_PlayingMusic()) a.playing = false;
  return a.playing ? "playing" : "stopped";
}

void MusicSeekStart() {
  Audio& a = A();
  if (a.music && !a.atStart) LoadPiece();
}

void MusicPlay() {
  Audio& a = A();
  if (!a.music || a.playing) return;
  if (Mix_PlayMusic(a.music, 1) != 0) return;
  a.atStart = false;
  a.playing = true;
  a.startedFrame = FramesMixed;
}

void MusicClose() {
  Audio& a = A();
  if (!a.music) return;
  Mix_HaltMusic();
  Mix_FreeMusic(a.music);
  a.music = nullptr;
  a.playing = false;
  a.lengthMs = 0;
}

void PlayEffect(const std::string& name) {
  if (!Ready()) return;
  Audio& a = A();
  auto it = a.effects.find(name);
  if (it == a.effects.end()) {
    it = a.effects.emplace(name, Mix_LoadWAV(GameFile(name).c_str())).first;
    if (!it->second) ReportUnplayable(name);
  }
  if (it->second) Mix_PlayChannel(EffectChannel, it->second, 0);
}

}  // namespace platform
