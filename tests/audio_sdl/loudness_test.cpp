// How loud the music and the effects come out of the real mixer (SDL's dummy driver, the
// game's synthesiser): the effects levelled to one loudness near the music's, and music and
// effects together clear of full scale. Loudness is EBU R128's (loudness.h); the meter itself is
// checked first against the standard's own figures.
#include <gtest/gtest.h>

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio_sdl/loudness.h"
#include "platform/platform.h"
#include "platform/qt/qt_internal.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<int16_t> Sine(double hz, double dbfs, double seconds, int rate, int channels) {
  std::vector<int16_t> s;
  const double a = 32768.0 * std::pow(10.0, dbfs / 20.0);
  for (int i = 0; i < int(seconds * rate); ++i)
    for (int c = 0; c < channels; ++c) s.push_back(int16_t(std::lround(std::min(32767.0, a * std::sin(2 * kPi * hz * i / rate)))));
  return s;
}

// ---- The meter --------------------------------------------------------------------------

TEST(LoudnessMeter, TheKFilterAt48kHzIsTheStandardsOwn) {
  double shelf[5], highPass[5];
  KFilter(48000, shelf, highPass);
  const double wantShelf[5] = {1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241,
                               0.73248077421585};
  const double wantHighPass[5] = {1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(shelf[i], wantShelf[i], 1e-8) << i;
    EXPECT_NEAR(highPass[i], wantHighPass[i], 1e-8) << i;
  }
}

// A full-scale 997 Hz sine in one channel reads -3.01 LUFS; in two channels 3 LU more; the
// level follows the sine's; a short burst counts over the whole window.
TEST(LoudnessMeter, ReadsTheStandardsSinesAtEveryRate) {
  for (int rate : {22050, 44100, 48000}) {
    SCOPED_TRACE(rate);
    const LoudnessMeter mono(Sine(997, 0, 3, rate, 1), 1, rate);
    EXPECT_NEAR(mono.MaxMomentary(), -3.01, 0.05);
    EXPECT_NEAR(mono.Integrated(), -3.01, 0.05);
    EXPECT_NEAR(LoudnessMeter(Sine(997, -20, 3, rate, 2), 2, rate).Integrated(), -20.0, 0.05);
    EXPECT_NEAR(LoudnessMeter(Sine(997, 0, 0.1, rate, 1), 1, rate).MaxMomentary(), -3.01 - 6.02, 0.1)
        << "100 ms in a window of 400";
  }
}

// The programme loudness leaves out silence (the absolute gate) and the quiet passages 10 LU
// below the rest (the relative gate); a quieter passage above that gate lowers it.
TEST(LoudnessMeter, TheGatesLeaveOutSilenceAndQuietPassages) {
  const int rate = 44100;
  std::vector<int16_t> s = Sine(997, -10, 4, rate, 1), silence(size_t(rate) * 4, 0);
  std::vector<int16_t> quiet = Sine(997, -30, 4, rate, 1), lower = Sine(997, -16, 4, rate, 1);
  auto then = [](std::vector<int16_t> a, const std::vector<int16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  EXPECT_NEAR(LoudnessMeter(then(s, silence), 1, rate).Integrated(), -13.01, 0.25);  // blocks across the edge count
  EXPECT_NEAR(LoudnessMeter(then(s, quiet), 1, rate).Integrated(), -13.01, 0.25);
  EXPECT_LT(LoudnessMeter(then(s, lower), 1, rate).Integrated(), -14.0);
  EXPECT_EQ(LoudnessMeter(silence, 1, rate).MaxMomentary(), -200.0);
}

// ---- The game's sound ---------------------------------------------------------------

const char* const kEffects[] = {"決定", "キャンセル", "選択", "決定2", "移動", "移動2", "扉",
                                "アイテム", "攻撃", "必殺", "ミス", "死", "LVUP", "回復"};

std::string OutFile(const std::string& name) { return std::string(TARVANE_OUT_DIR "/") + name; }

// The rate of the device as the game opens it (the platform opens it on the first sound).
int DeviceRate() {
  platform::PlayEffect(OutFile("wav/決定.wav"));
  Mix_HaltChannel(-1);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  return Mix_QuerySpec(&rate, &format, &channels) && channels == 2 && format == AUDIO_S16SYS ? rate : 0;
}

// An effect as the mixer adds it to the output: converted to the device's stereo frames, at the
// effect channel's volume (in the mixer's integer steps).
std::vector<int16_t> EffectAsPlayed(const std::string& name) {
  Mix_Chunk* chunk = Mix_LoadWAV(OutFile("wav/" + name + ".wav").c_str());
  if (!chunk) return {};
  const int volume = Mix_Volume(0, -1) * chunk->volume / MIX_MAX_VOLUME;
  const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
  std::vector<int16_t> out;
  for (size_t i = 0; i < chunk->alen / 2; ++i) out.push_back(int16_t(s[i] * volume / MIX_MAX_VOLUME));
  Mix_FreeChunk(chunk);
  return out;
}

// A chapter piece as the device plays it: rendered whole by the game's synthesiser, its
// length and the second of dying notes after it.
std::vector<int16_t> PieceAsPlayed(int chapter, int rate,
                                   platform::qt::MusicRendering::Font font = platform::qt::MusicRendering::Font::Reduced) {
  std::ifstream in(OutFile("BGM" + std::to_string(chapter) + ".mid"), std::ios::binary);
  const std::vector<uint8_t> midi((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t frames = size_t((platform::qt::MidiLengthMs(midi) + 1000) * rate / 1000);
  auto piece = platform::qt::MusicRendering::Start(midi, rate, frames, frames, font);
  if (!piece) return {};
  return std::vector<int16_t>(piece->Frames(), piece->Frames() + 2 * piece->Ready());
}

// The loudest sample on one side: sign 1 the highest, -1 the lowest (as a positive number).
int Peak(const std::vector<int16_t>& s, int sign) {
  int p = 0;
  for (int16_t v : s) p = std::max(p, sign * int(v));
  return p;
}

// Everything the checks look at, measured once for all of them (rendering the five pieces is
// most of this program's time).
struct Sound {
  std::string name;
  std::vector<int16_t> samples;  // stereo at the device's rate, as played
  double loudness;               // effects: the loudest 400 ms; pieces: the programme loudness
  int high, low;                 // Peak(samples, 1) and Peak(samples, -1)
};
struct Measured {
  int rate = 0;
  std::vector<Sound> effects, pieces;
};
const Measured& Measure() {
  static const Measured m = [] {
    Measured r;
    r.rate = DeviceRate();
    if (r.rate == 0) return r;
    for (const char* e : kEffects) {
      std::vector<int16_t> s = EffectAsPlayed(e);
      const double l = LoudnessMeter(s, 2, r.rate).MaxMomentary();
      const int high = Peak(s, 1), low = Peak(s, -1);
      r.effects.push_back({e, std::move(s), l, high, low});
    }
    for (int chapter = 1; chapter <= 5; ++chapter) {
      std::vector<int16_t> s = PieceAsPlayed(chapter, r.rate);
      const double l = LoudnessMeter(s, 2, r.rate).Integrated();
      const int high = Peak(s, 1), low = Peak(s, -1);
      r.pieces.push_back({"BGM" + std::to_string(chapter), std::move(s), l, high, low});
    }
    return r;
  }();
  return m;
}

// The effects' levelling, as one verdict: their loudest moments within 2 LU of each other and
// each within 2.5 LU of the music's loudness (the range of the five pieces). Empty when all is
// well, else one line for each effect out of place.
std::string LevelProblems(const std::vector<std::pair<std::string, double>>& effects, double musicLow,
                          double musicHigh) {
  std::string problems;
  double low = 1e9, high = -1e9;
  for (const auto& [name, l] : effects) low = std::min(low, l), high = std::max(high, l);
  for (const auto& [name, l] : effects) {
    char line[160];
    if (high - low > 2.0 && (l == low || l == high))
      std::snprintf(line, sizeof line, "%s at %.1f LUFS: the effects spread over %.1f LU\n", name.c_str(), l, high - low);
    else if (l < musicLow - 2.5 || l > musicHigh + 2.5)
      std::snprintf(line, sizeof line, "%s at %.1f LUFS: far from the music (%.1f to %.1f)\n", name.c_str(), l,
                    musicLow, musicHigh);
    else
      continue;
    problems += line;
  }
  return problems;
}

void MusicRange(double& low, double& high) {
  low = 1e9, high = -1e9;
  for (const Sound& p : Measure().pieces) low = std::min(low, p.loudness), high = std::max(high, p.loudness);
}

class Loudness : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(Measure().rate, 0) << "no device";
    ASSERT_EQ(Measure().pieces.size(), 5u);
    for (const Sound& s : Measure().effects) ASSERT_FALSE(s.samples.empty()) << s.name;
    for (const Sound& s : Measure().pieces) ASSERT_FALSE(s.samples.empty()) << s.name << ": no synthesiser";
  }
};

TEST_F(Loudness, TheEffectsAreLevelledNearTheMusic) {
  std::vector<std::pair<std::string, double>> effects;
  for (const Sound& e : Measure().effects) {
    effects.push_back({e.name, e.loudness});
    std::printf("%-12s loudest 400 ms %6.2f LUFS, peak %6.2f dBFS\n", e.name.c_str(), e.loudness,
                20 * std::log10(std::max(e.high, e.low) / 32768.0));
  }
  for (const Sound& p : Measure().pieces) std::printf("%-12s programme %6.2f LUFS\n", p.name.c_str(), p.loudness);
  double low, high;
  MusicRange(low, high);
  EXPECT_EQ(LevelProblems(effects, low, high), "");
}

// The check is not blind: any one effect made 6 LU louder or quieter than it is fails it.
TEST_F(Loudness, TheLevelCheckFailsOnAnEffect6LuOff) {
  double low, high;
  MusicRange(low, high);
  for (size_t k = 0; k < Measure().effects.size(); ++k)
    for (double gain : {2.0, 0.5}) {
      std::vector<std::pair<std::string, double>> effects;
      for (size_t i = 0; i < Measure().effects.size(); ++i) {
        const Sound& e = Measure().effects[i];
        effects.push_back({e.name, LoudnessMeter(e.samples, 2, Measure().rate, i == k ? gain : 1.0).MaxMomentary()});
      }
      EXPECT_NE(LevelProblems(effects, low, high).find(effects[k].first), std::string::npos)
          << effects[k].first << " times " << gain;
    }
}

// An effect can start at any moment of a piece, so the worst sum on each side is the piece's
// highest sample plus the effect's highest (and likewise the lowest): the mixer adds them and
// clips at full scale.
TEST_F(Loudness, MusicAndAnyEffectTogetherStayBelowFullScale) {
  for (const Sound& p : Measure().pieces) {
    int worst = 0;
    std::string by;
    for (const Sound& e : Measure().effects)
      for (int sign : {1, -1}) {
        const int sum = sign > 0 ? p.high + e.high : p.low + e.low;
        if (sum > worst) worst = sum, by = e.name;
        EXPECT_LT(sum, 32767) << p.name << " with " << e.name << (sign > 0 ? " above" : " below");
      }
    std::printf("%s: music peaks %+d / -%d, worst with an effect (%s) %.2f dBFS\n", p.name.c_str(), p.high,
                p.low, by.c_str(), 20 * std::log10(worst / 32768.0));
  }
}

// The synthesiser loads for each piece only the presets it plays and, in them, the zones its
// notes reach: every piece sounds sample for sample as with the whole soundfont. And each piece
// is rendered on a synthesiser of its own, so it sounds the same whichever was rendered before
// it (here every piece came after the one before it, and BGM4 comes again last, after BGM5).
TEST_F(Loudness, EachPieceSoundsAsWithTheWholeSoundFontWhateverCameBefore) {
  for (int chapter = 1; chapter <= 5; ++chapter) {
    const std::vector<int16_t>& reduced = Measure().pieces[size_t(chapter - 1)].samples;
    const std::vector<int16_t> whole = PieceAsPlayed(chapter, Measure().rate, platform::qt::MusicRendering::Font::Whole);
    ASSERT_EQ(whole.size(), reduced.size()) << chapter;
    size_t differ = 0;
    for (size_t i = 0; i < whole.size(); ++i) differ += whole[i] != reduced[i];
    std::printf("BGM%d: %zu samples, %zu differ from the whole soundfont's\n", chapter, whole.size(), differ);
    EXPECT_EQ(differ, 0u) << "BGM" << chapter;
  }
  EXPECT_EQ(PieceAsPlayed(4, Measure().rate), Measure().pieces[3].samples) << "BGM4 again, after BGM5";
}

}  // namespace
