// The music synthesiser: FluidSynth with the best General MIDI soundfont installed (FluidR3 GM,
// else TimGM6mb), rendering a whole piece into memory ahead of play. A piece loops for as
// long as its chapter lasts, so rendering it once costs the processor about a second per
// chapter instead of a steady share for as long as the game runs, even while it idles.
#include <fluidsynth.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <thread>

#include "platform/qt/qt_internal.h"

namespace platform::qt {
namespace {

// The General MIDI soundfonts Debian installs, the fullest first: FluidR3 GM
// (fluid-soundfont-gm, the set-up installs it), TimGM6mb as the fallback.
const char* const SoundFonts[] = {"/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                  "/usr/share/sounds/sf2/TimGM6mb.sf2"};
// The synthesiser plays the pieces loud; at this gain (FluidSynth's default is 0.2, this is
// what SDL2_mixer gave it at a music volume of 80 of 128) music and effects together stay clear
// of clipping, with the effects standing out.
constexpr double MusicGain = 0.75;
constexpr size_t BlockFrames = 4096;  // rendered at a time

struct Synth {
  bool tried = false;
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;  // nullptr when there is no soundfont or no synthesiser
  bool busy = false;               // a rendering has it
};

Synth& S() {
  static Synth* const s = new Synth;  // never destroyed: the end of the program frees it first
  return *s;
}

// Made with the first piece (loading a soundfont takes a while), at the device's rate:
//   polyphony 96: the pieces stay below it but for a few dying voices of the densest;
//   chorus off: the pieces send nothing to it, yet it costs about a tenth of the work;
//   reverb on at FluidSynth's defaults: the pieces send to it, and without it they sound dry;
//   fourth-order interpolation (the default): at 22050 Hz the linear one dulls the high notes;
//   the player timed by the rendered sound, so each note lands on its own frame;
//   samples loaded when a channel selects their instrument and freed when none uses it: the
//   pieces and effects use a few dozen of FluidR3's instruments, which whole takes 148 MB.
fluid_synth_t* TheSynth(int rate) {
  Synth& s = S();
  if (s.tried) return s.synth;
  s.tried = true;
  const auto font = std::find_if(std::begin(SoundFonts), std::end(SoundFonts),
                                 [](const char* f) { return std::ifstream(f).good(); });
  if (font == std::end(SoundFonts)) {
    std::fprintf(stderr, "tarvane: no soundfont at %s: the music is silent\n", SoundFonts[1]);
    return nullptr;
  }
  // Only FluidSynth's errors reach standard error; its warnings and notes are for its own tools.
  for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
  s.settings = new_fluid_settings();
  if (!s.settings) return nullptr;
  fluid_settings_setnum(s.settings, "synth.sample-rate", double(rate));
  fluid_settings_setnum(s.settings, "synth.gain", MusicGain);
  fluid_settings_setint(s.settings, "synth.polyphony", 96);
  fluid_settings_setint(s.settings, "synth.chorus.active", 0);
  fluid_settings_setint(s.settings, "synth.reverb.active", 1);
  fluid_settings_setint(s.settings, "synth.lock-memory", 0);  // pinning a large soundfont fails unprivileged
  fluid_settings_setstr(s.settings, "player.timing-source", "sample");
  fluid_settings_setint(s.settings, "synth.dynamic-sample-loading", 1);
  s.synth = new_fluid_synth(s.settings);
  if (s.synth && fluid_synth_sfload(s.synth, *font, 1) == FLUID_FAILED) {
    std::fprintf(stderr, "tarvane: cannot read the soundfont %s: the music is silent\n", *font);
    delete_fluid_synth(s.synth);
    s.synth = nullptr;
  }
  return s.synth;
}

}  // namespace

struct MusicRendering::Work {
  fluid_synth_t* synth = nullptr;
  fluid_player_t* player = nullptr;
  std::unique_ptr<int16_t[]> frames;  // stereo; written only up to `ready`
  size_t capacity = 0;
  std::atomic<size_t> ready{0};
  std::atomic<bool> done{false}, stop{false};
  std::thread thread;

  // Renders until `upTo` frames are ready, the piece is over or the rendering is stopped.
  void RenderTo(size_t upTo) {
    size_t at = ready.load(std::memory_order_relaxed);
    while (at < std::min(upTo, capacity) && !stop) {
      if (fluid_player_get_status(player) == FLUID_PLAYER_DONE) {
        done = true;
        return;
      }
      const size_t n = std::min(BlockFrames, capacity - at);
      int16_t* out = frames.get() + 2 * at;
      fluid_synth_write_s16(synth, int(n), out, 0, 2, out, 1, 2);
      at += n;
      ready.store(at, std::memory_order_release);
    }
    if (at >= capacity) done = true;
  }
};

std::unique_ptr<MusicRendering> MusicRendering::Start(const std::vector<uint8_t>& midi, int rate, size_t frames,
                                                      size_t atOnce) {
  Synth& s = S();
  fluid_synth_t* synth = TheSynth(rate);
  if (!synth || s.busy || frames == 0) return nullptr;
  auto w = std::make_unique<Work>();
  w->synth = synth;
  // Every piece starts on a synthesiser as new: nothing one piece set carries over.
  fluid_synth_system_reset(synth);
  w->player = new_fluid_player(synth);
  if (!w->player) return nullptr;
  if (fluid_player_add_mem(w->player, midi.data(), midi.size()) != FLUID_OK || fluid_player_play(w->player) != FLUID_OK) {
    delete_fluid_player(w->player);
    return nullptr;
  }
  w->capacity = frames;
  w->frames.reset(new (std::nothrow) int16_t[2 * frames]);  // uninitialised: only what is rendered is touched
  if (!w->frames) {
    delete_fluid_player(w->player);
    return nullptr;
  }
  s.busy = true;
  w->RenderTo(atOnce);
  if (!w->done) {
    w->thread = std::thread([work = w.get()] {
      pthread_setname_np(pthread_self(), "music render");  // as the idle check and profilers see it
      work->RenderTo(work->capacity);
    });
  }
  return std::unique_ptr<MusicRendering>(new MusicRendering(std::move(w)));
}

MusicRendering::MusicRendering(std::unique_ptr<Work> w) : w_(std::move(w)) {}

MusicRendering::~MusicRendering() {
  w_->stop = true;
  if (w_->thread.joinable()) w_->thread.join();
  delete_fluid_player(w_->player);
  fluid_synth_system_reset(w_->synth);
  S().busy = false;
}

size_t MusicRendering::Ready() const { return w_->ready.load(std::memory_order_acquire); }
bool MusicRendering::Done() const { return w_->done; }
const int16_t* MusicRendering::Frames() const { return w_->frames.get(); }

void CloseSynth() {
  Synth& s = S();
  if (s.synth) delete_fluid_synth(s.synth);
  if (s.settings) delete_fluid_settings(s.settings);
  s.synth = nullptr;
  s.settings = nullptr;
}

}  // namespace platform::qt
