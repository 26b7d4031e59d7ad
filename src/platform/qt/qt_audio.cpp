// The music device and the effect channel of the real platform. SDL2_mixer opens the device
// and plays the effects; the music is a FluidSynth synthesiser of our own that renders into
// the mixer's music hook, with the best General MIDI soundfont installed (FluidR3 GM, else
// TimGM6mb). Audio starts on first use; without an audio device (or without a soundfont) the
// game simply plays silently.
//
// Driving FluidSynth here rather than through SDL2_mixer's MIDI music keeps its cost low while
// the game idles: SDL2_mixer 2.6 leaves every setting at FluidSynth's defaults and loads the
// soundfont again for every piece. The synthesiser here is made once, with settings that
// leave the shipped pieces sounding as before (see NewSynth).
//
// Going back to the start gives the piece a fresh player. The end of a piece is told from
// the MIDI file's tempo map: the device reports "stopped" once that much of the piece has
// been rendered since it started playing (FluidSynth itself says it is done only seconds
// later, once every voice has died away), so the main loop restarts it promptly. Counting
// rendered sound rather than reading the clock keeps the end in step with the music even
// when the audio thread falls behind.
#include <QFile>
#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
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
// of clipping, with the effects standing out. The music's gain is FluidSynth's (its default
// is 0.2), the level SDL2_mixer gave it at a music volume of 80 of 128.
constexpr float MusicGain = 0.75f;
constexpr int EffectVolume = 112;  // of MIX_MAX_VOLUME (128)

struct Audio {
  bool tried = false, ready = false;
  int rate = 22050, channels = 2;  // of the opened device (16-bit samples)
  std::map<std::string, Mix_Chunk*> effects;  // loaded once; nullptr for a file that failed

  bool synthTried = false;
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;  // nullptr when there is no soundfont or no synthesiser

  std::vector<uint8_t> piece;  // the open piece's MIDI file
  bool open = false;
  int64_t lengthMs = 0;  // playing time of the open piece; 0 when unknown
  bool atStart = false;  // loaded and not played since: already at its beginning
  bool playing = false;  // as the game sees it

  // Shared with the audio thread, which renders under the lock.
  std::mutex lock;
  fluid_player_t* player = nullptr;  // the open piece
  bool sounding = false;             // its player has started: the synthesiser renders
  std::atomic<uint64_t> rendered{0};  // frames rendered since it started
  std::vector<int16_t> stereo;        // for a device with other than two channels
};

Audio& A() {
  static Audio a;
  return a;
}

// Runs on the audio thread before the effects are mixed in: the music, or silence.
void RenderMusic(void*, Uint8* stream, int bytes) {
  Audio& a = A();
  const int frames = bytes / (2 * a.channels);
  std::memset(stream, 0, size_t(bytes));
  std::lock_guard<std::mutex> hold(a.lock);
  if (!a.sounding || frames <= 0) return;
  auto* out = reinterpret_cast<int16_t*>(stream);
  if (a.channels == 2) {
    fluid_synth_write_s16(a.synth, frames, out, 0, 2, out, 1, 2);
  } else {
    a.stereo.resize(size_t(frames) * 2);
    fluid_synth_write_s16(a.synth, frames, a.stereo.data(), 0, 2, a.stereo.data(), 1, 2);
    for (int i = 0; i < frames; ++i) {
      const int16_t left = a.stereo[size_t(2 * i)], right = a.stereo[size_t(2 * i + 1)];
      int16_t* frame = out + size_t(i) * size_t(a.channels);
      if (a.channels == 1) frame[0] = int16_t((left + right) / 2);
      else frame[0] = left, frame[1] = right;  // front left and right; the rest stay silent
    }
  }
  a.rendered += uint64_t(frames);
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

// The player of the open piece is replaced by a fresh one at its start (or by none), and the
// synthesiser falls silent with every controller reset, as for a piece never played.
void ReplacePlayer(bool fresh) {
  Audio& a = A();
  std::lock_guard<std::mutex> hold(a.lock);
  if (a.player) delete_fluid_player(a.player);
  a.player = nullptr;
  a.sounding = false;
  if (a.synth) fluid_synth_system_reset(a.synth);
  if (!fresh) return;
  a.player = new_fluid_player(a.synth);
  if (a.player && fluid_player_add_mem(a.player, a.piece.data(), a.piece.size()) != FLUID_OK) {
    delete_fluid_player(a.player);
    a.player = nullptr;
  }
}

void Shutdown() {
  Audio& a = A();
  if (!a.ready) return;
  Mix_HookMusic(nullptr, nullptr);  // returns once the audio thread has left the hook
  Mix_HaltChannel(-1);
  ReplacePlayer(false);
  if (a.synth) delete_fluid_synth(a.synth);
  if (a.settings) delete_fluid_settings(a.settings);
  a.synth = nullptr;
  a.settings = nullptr;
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
  Mix_Volume(EffectChannel, EffectVolume);
  Uint16 format = 0;
  // The mixer keeps the sample format; the rate and the channels may be the device's own.
  if (!Mix_QuerySpec(&a.rate, &format, &a.channels) || format != AUDIO_S16SYS || a.rate <= 0) a.channels = 0;
  a.ready = true;
  std::atexit(Shutdown);
  return true;
}

// The synthesiser, made with the first piece (loading a soundfont takes a while).
//   polyphony 64: the pieces mostly stay below it; beyond it FluidSynth drops the quietest
//     voices, which are dying away;
//   chorus off: the pieces send nothing to it, yet it costs about a tenth of the work;
//   reverb on at FluidSynth's defaults: the pieces send to it, and without it they sound dry;
//   fourth-order interpolation (the default): at 22050 Hz the cheaper linear one dulls the
//     high notes;
//   the player timed by the rendered sound, so notes stay in step with what is heard.
bool NewSynth() {
  Audio& a = A();
  if (a.synthTried) return a.synth != nullptr;
  a.synthTried = true;
  const auto font = std::find_if(std::begin(SoundFonts), std::end(SoundFonts),
                                 [](const char* f) { return std::ifstream(f).good(); });
  if (font == std::end(SoundFonts)) {
    std::fprintf(stderr, "tarvane: no soundfont at %s: the music is silent\n", SoundFonts[1]);
    return false;
  }
  if (a.channels <= 0) return false;  // a device the music cannot be written for
  // Only FluidSynth's errors reach standard error; its warnings and notes are for its own tools.
  for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
  a.settings = new_fluid_settings();
  if (!a.settings) return false;
  fluid_settings_setnum(a.settings, "synth.sample-rate", double(a.rate));
  fluid_settings_setnum(a.settings, "synth.gain", MusicGain);
  fluid_settings_setint(a.settings, "synth.polyphony", 64);
  fluid_settings_setint(a.settings, "synth.chorus.active", 0);
  fluid_settings_setint(a.settings, "synth.reverb.active", 1);
  fluid_settings_setint(a.settings, "synth.lock-memory", 0);  // pinning a large soundfont fails unprivileged
  fluid_settings_setstr(a.settings, "player.timing-source", "sample");
  a.synth = new_fluid_synth(a.settings);
  if (a.synth && fluid_synth_sfload(a.synth, *font, 1) == FLUID_FAILED) {
    std::fprintf(stderr, "tarvane: cannot read the soundfont %s: the music is silent\n", *font);
    delete_fluid_synth(a.synth);
    a.synth = nullptr;
  }
  if (a.synth) Mix_HookMusic(RenderMusic, nullptr);
  return a.synth != nullptr;
}

}  // namespace

namespace platform {

bool MusicOpen(const std::string& name) {
  MusicClose();
  if (!Ready()) return false;
  Audio& a = A();
  std::ifstream in(GameFile(name), std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 4 || std::memcmp(bytes.data(), "MThd", 4) != 0) {
    ReportUnplayable(name, bytes.empty() ? "no such file" : "not a MIDI file");
    return false;
  }
  if (!NewSynth()) {
    ReportUnplayable(name, "no synthesiser");
    return false;
  }
  a.piece = std::move(bytes);
  ReplacePlayer(true);
  if (!a.player) {
    ReportUnplayable(name, "FluidSynth cannot take it");
    return false;
  }
  a.open = true;
  a.atStart = true;
  a.playing = false;
  a.lengthMs = qt::MidiLengthMs(a.piece);
  return true;
}

std::string MusicStatus() {
  Audio& a = A();
  if (!a.open) return "";
  if (!a.playing) return "stopped";
  const int64_t playedMs = int64_t(a.rendered * 1000 / uint64_t(a.rate));
  const bool over = a.lengthMs > 0 && playedMs >= a.lengthMs;
  if (over || fluid_player_get_status(a.player) == FLUID_PLAYER_DONE) a.playing = false;
  return a.playing ? "playing" : "stopped";
}

void MusicSeekStart() {
  Audio& a = A();
  if (!a.open || a.atStart) return;
  ReplacePlayer(true);
  a.atStart = a.player != nullptr;
  a.playing = false;
  if (!a.player) a.open = false;  // FluidSynth could not take it again: as if closed
}

void MusicPlay() {
  Audio& a = A();
  if (!a.open || a.playing) return;
  std::lock_guard<std::mutex> hold(a.lock);
  if (fluid_player_play(a.player) != FLUID_OK) return;
  a.atStart = false;
  a.playing = true;
  a.sounding = true;
  a.rendered = 0;
}

void MusicClose() {
  Audio& a = A();
  if (!a.open) return;
  ReplacePlayer(false);
  a.open = false;
  a.playing = false;
  a.lengthMs = 0;
  a.piece.clear();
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
