// The music synthesiser: FluidSynth with the best General MIDI soundfont installed (FluidR3 GM,
// else TimGM6mb), rendering a whole piece into memory ahead of play. A piece loops for as
// long as its chapter lasts, so rendering it once costs the processor about a second per
// chapter instead of a steady share for as long as the game runs, even while it idles.
//
// Each piece gets a synthesiser of its own, made when it opens and freed as soon as it is
// rendered, loaded with the soundfont cut down to what the piece plays (qt_soundfont.cpp): the
// game holds only the samples of the piece being rendered, and only while it is, and no piece
// sounds different for the one rendered before it.
#include <fluidsynth.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <malloc.h>
#include <new>
#include <string>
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

// The soundfont installed, looked for once; nullptr when there is none.
const char* SoundFont() {
  static const char* const font = [] {
    const auto f = std::find_if(std::begin(SoundFonts), std::end(SoundFonts),
                                [](const char* name) { return std::ifstream(name).good(); });
    if (f != std::end(SoundFonts)) return *f;
    std::fprintf(stderr, "tarvane: no soundfont at %s: the music is silent\n", SoundFonts[1]);
    return static_cast<const char*>(nullptr);
  }();
  return font;
}

// ---- The reduced soundfonts, as FluidSynth reads them --------------------------------------
// Each synthesiser loads its piece's reduced soundfont under a name of its own, and reads it
// again whenever a channel selects a preset (the samples are loaded then), from the rendering
// thread too: the names are looked up under a lock.
struct Reduced {
  std::mutex lock;
  std::map<std::string, std::shared_ptr<const ReducedSoundFont>> byName;
  uint64_t made = 0;
};
Reduced& R() {
  static Reduced* const r = new Reduced;  // never destroyed: a rendering may outlive the statics
  return *r;
}

struct OpenFont {
  std::shared_ptr<const ReducedSoundFont> font;
  std::FILE* real;
  uint64_t at = 0;
};

void* OpenReduced(const char* name) {
  std::shared_ptr<const ReducedSoundFont> font;
  {
    std::lock_guard<std::mutex> hold(R().lock);
    const auto it = R().byName.find(name);
    if (it == R().byName.end()) return nullptr;
    font = it->second;
  }
  std::FILE* real = std::fopen(font->Path().c_str(), "rb");
  return real ? new OpenFont{font, real} : nullptr;
}
int ReadReduced(void* buf, fluid_long_long_t count, void* handle) {
  auto* f = static_cast<OpenFont*>(handle);
  if (count < 0 || !f->font->Read(f->real, f->at, size_t(count), static_cast<uint8_t*>(buf))) return FLUID_FAILED;
  f->at += uint64_t(count);
  return FLUID_OK;
}
int SeekReduced(void* handle, fluid_long_long_t offset, int origin) {
  auto* f = static_cast<OpenFont*>(handle);
  const fluid_long_long_t from = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? fluid_long_long_t(f->at)
                                                                              : fluid_long_long_t(f->font->Size());
  if (from + offset < 0 || uint64_t(from + offset) > f->font->Size()) return FLUID_FAILED;
  f->at = uint64_t(from + offset);
  return FLUID_OK;
}
fluid_long_long_t TellReduced(void* handle) { return fluid_long_long_t(static_cast<OpenFont*>(handle)->at); }
int CloseReduced(void* handle) {
  auto* f = static_cast<OpenFont*>(handle);
  std::fclose(f->real);
  delete f;
  return FLUID_OK;
}

}  // namespace

// A piece's own synthesiser, at the device's rate:
//   polyphony 96: the pieces stay below it but for a few dying voices of the densest;
//   chorus off: the pieces send nothing to it, yet it costs about a tenth of the work;
//   reverb on at FluidSynth's defaults: the pieces send to it, and without it they sound dry;
//   fourth-order interpolation (the default): at 22050 Hz the linear one dulls the high notes;
//   the player timed by the rendered sound, so each note lands on its own frame;
//   samples loaded when a channel selects their preset and freed when none uses it;
//   the soundfont cut down to the piece's notes, or whole for a piece whose notes cannot be
//   told from its file (it chooses banks, say).
struct PieceSynth {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  std::string reducedName;  // registered while the synthesiser may read it

  ~PieceSynth() {
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
    std::lock_guard<std::mutex> hold(R().lock);
    R().byName.erase(reducedName);
  }
};

namespace {

std::unique_ptr<PieceSynth> MakeSynth(int rate, const std::vector<uint8_t>& midi, MusicRendering::Font use) {
  const char* font = SoundFont();
  if (!font) return nullptr;
  // Only FluidSynth's errors reach standard error; its warnings and notes are for its own tools.
  for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
  auto s = std::make_unique<PieceSynth>();
  s->settings = new_fluid_settings();
  if (!s->settings) return nullptr;
  fluid_settings_setnum(s->settings, "synth.sample-rate", double(rate));
  fluid_settings_setnum(s->settings, "synth.gain", MusicGain);
  fluid_settings_setint(s->settings, "synth.polyphony", 96);
  fluid_settings_setint(s->settings, "synth.chorus.active", 0);
  fluid_settings_setint(s->settings, "synth.reverb.active", 1);
  fluid_settings_setint(s->settings, "synth.lock-memory", 0);  // pinning samples fails unprivileged
  fluid_settings_setstr(s->settings, "player.timing-source", "sample");
  fluid_settings_setint(s->settings, "synth.dynamic-sample-loading", 1);
  s->synth = new_fluid_synth(s->settings);
  if (!s->synth) return nullptr;
  std::string load = font;
  PlayedNotes notes;
  if (use == MusicRendering::Font::Reduced && NotesOfPiece(midi, notes)) {
    if (std::shared_ptr<const ReducedSoundFont> reduced = ReducedSoundFont::Make(font, notes)) {
      std::lock_guard<std::mutex> hold(R().lock);
      s->reducedName = load = std::string(font) + " for piece " + std::to_string(++R().made);
      R().byName[s->reducedName] = reduced;
      fluid_sfloader_t* loader = new_fluid_defsfloader(s->settings);  // the synthesiser frees it
      if (!loader) return nullptr;
      fluid_sfloader_set_callbacks(loader, OpenReduced, ReadReduced, SeekReduced, TellReduced, CloseReduced);
      fluid_synth_add_sfloader(s->synth, loader);
    }
  }
  if (fluid_synth_sfload(s->synth, load.c_str(), 1) == FLUID_FAILED) {
    std::fprintf(stderr, "tarvane: cannot read the soundfont %s: the music is silent\n", font);
    return nullptr;
  }
  return s;
}

}  // namespace

struct MusicRendering::Work {
  std::unique_ptr<PieceSynth> synth;     // freed once the piece is rendered
  fluid_player_t* player = nullptr;
  std::unique_ptr<int16_t[]> frames;  // stereo; written only up to `ready`
  size_t capacity = 0;
  std::atomic<size_t> ready{0};
  std::atomic<bool> done{false}, stop{false};
  std::thread thread;

  // Renders until `upTo` frames are ready, the piece is over or the rendering is stopped; a
  // piece rendered to its end frees its synthesiser.
  void RenderTo(size_t upTo) {
    size_t at = ready.load(std::memory_order_relaxed);
    while (at < std::min(upTo, capacity) && !stop && !done) {
      if (fluid_player_get_status(player) == FLUID_PLAYER_DONE) {
        done = true;
        break;
      }
      const size_t n = std::min(BlockFrames, capacity - at);
      int16_t* out = frames.get() + 2 * at;
      fluid_synth_write_s16(synth->synth, int(n), out, 0, 2, out, 1, 2);
      at += n;
      ready.store(at, std::memory_order_release);
    }
    if (at >= capacity) done = true;
    if (done) Release();
  }
  void Release() {
    if (player) delete_fluid_player(player);
    player = nullptr;
    synth.reset();
    malloc_trim(0);
  }
};

std::unique_ptr<MusicRendering> MusicRendering::Start(const std::vector<uint8_t>& midi, int rate, size_t frames,
                                                      size_t atOnce, Font font) {
  if (frames == 0) return nullptr;
  auto w = std::make_unique<Work>();
  w->synth = MakeSynth(rate, midi, font);
  if (!w->synth) return nullptr;
  w->player = new_fluid_player(w->synth->synth);
  if (!w->player) return nullptr;
  if (fluid_player_add_mem(w->player, midi.data(), midi.size()) != FLUID_OK || fluid_player_play(w->player) != FLUID_OK) {
    w->Release();
    return nullptr;
  }
  w->capacity = frames;
  w->frames.reset(new (std::nothrow) int16_t[2 * frames]);  // uninitialised: only what is rendered is touched
  if (!w->frames) {
    w->Release();
    return nullptr;
  }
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
  w_->Release();
}

size_t MusicRendering::Ready() const { return w_->ready.load(std::memory_order_acquire); }
bool MusicRendering::Done() const { return w_->done; }
const int16_t* MusicRendering::Frames() const { return w_->frames.get(); }

}  // namespace platform::qt
