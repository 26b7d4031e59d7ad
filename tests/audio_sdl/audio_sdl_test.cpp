// The real music device and effect channel (SDL2_mixer with FluidSynth), run without a
// window. Dummy*: the device's rules on SDL's dummy driver. Disk*: SDL's disk driver writes
// the mixed output to a file, which these tests read back to hear what came out.
// NoDevice*: a machine where no audio device can be opened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <SDL2/SDL_mixer.h>

#include "audio_sdl/midi_file.h"
#include "platform/platform.h"
#include "platform/qt/qt_internal.h"

namespace {

namespace fs = std::filesystem;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Files the tests make, in a folder of this process's own (removed at the end).
const fs::path& TempFolder() {
  static const fs::path dir = [] {
    fs::path d = fs::path(AUDIO_SDL_TMP) / ("run-" + std::to_string(getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}
std::string TempFile(const std::string& name) { return (TempFolder() / name).string(); }

class TempCleanup : public ::testing::Environment {
 public:
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(TempFolder(), ec);
  }
};
const auto* const cleanup = ::testing::AddGlobalTestEnvironment(new TempCleanup);

void WriteBytes(const std::string& path, const std::vector<uint8_t>& b) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// An ocarina (near to a pure tone, so its pitch can be counted) on channel 1 without reverb or
// chorus, so that silence is silence.
Track LeadSetup() {
  return {{0, {0xC0, 79}}, {0, {0xB0, 7, 127}}, {0, {0xB0, 91, 0}}, {0, {0xB0, 93, 0}}};
}

// 16-bit mono 44100 Hz sine at -6 dBFS with 5 ms fades.
void WriteTone(const std::string& path, double hz, double seconds) {
  const int rate = 44100, n = int(seconds * rate), fade = rate / 200;
  std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
  auto le = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
  };
  le(36 + 2 * n, 4);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  le(16, 4), le(1, 2), le(1, 2), le(rate, 4), le(rate * 2, 4), le(2, 2), le(16, 2);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  le(2 * n, 4);
  for (int i = 0; i < n; ++i) {
    double g = std::min({1.0, double(i) / fade, double(n - 1 - i) / fade});
    le(uint16_t(int16_t(std::lround(16000 * g * std::sin(2 * M_PI * hz * i / rate)))), 2);
  }
  WriteBytes(path, b);
}

// ---- The device's rules -------------------------------------------------------------------

TEST(DummyDevice, AChapterPieceOpensPlaysAndCloses) {
  const std::string bgm = std::string(TARVANE_OUT_DIR "/BGM1.mid");
  EXPECT_EQ(platform::MusicStatus(), "");
  ASSERT_TRUE(platform::MusicOpen(bgm));
  EXPECT_EQ(platform::MusicStatus(), "stopped");  // opened, not yet started
  platform::MusicSeekStart();
  platform::MusicPlay();
  EXPECT_EQ(platform::MusicStatus(), "playing");
  platform::PlayEffect("wav/決定.wav");  // an effect does not stop the music
  EXPECT_EQ(platform::MusicStatus(), "playing");
  platform::MusicClose();
  EXPECT_EQ(platform::MusicStatus(), "");
  platform::MusicClose();  // closing twice is harmless
}

// A missing sound leaves the game silent, and is named once on standard error however often
// the game asks for it.
TEST(DummyDevice, AMissingFileOpensNothingAndIsNamedOnce) {
  testing::internal::CaptureStderr();
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(platform::MusicOpen(TempFile("no-such-piece.mid")));
    EXPECT_EQ(platform::MusicStatus(), "");
    platform::MusicSeekStart();
    platform::MusicPlay();
    EXPECT_EQ(platform::MusicStatus(), "");
    platform::PlayEffect("wav/no-such-effect.wav");
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
  EXPECT_NE(said.find("tarvane: cannot play " + TempFile("no-such-piece.mid")), std::string::npos) << said;
  EXPECT_NE(said.find("tarvane: cannot play wav/no-such-effect.wav"), std::string::npos) << said;
}

// A piece of exactly one second whose tempo changes halfway: 2 beats at 240 bpm, 1 at 120.
std::string OneSecondPiece() {
  std::string path = TempFile("one-second.mid");
  Track conductor = {{0, Tempo(250000)}, {960, Tempo(500000)}};
  Track lead = LeadSetup();
  lead.push_back({0, {0x90, 69, 100}});
  lead.push_back({960, {0x90, 69, 0}});
  lead.push_back({960, {0x90, 72, 100}});
  lead.push_back({1440, {0x90, 72, 0}});
  WriteBytes(path, Midi({conductor, lead}, 1440));
  return path;
}

// Frames of sound mixed since audio started, counted by an effect on the mixed output: the
// mixer runs it on every buffer just before the device's own count of mixed sound.
std::atomic<uint64_t> FramesOut{0};
void CountOut(int, void*, int bytes, void*) { FramesOut += uint64_t(bytes) / 4; }

// The end follows the sound mixed, not the clock: the device never says "stopped" before the
// piece's second of sound has been mixed, and says it as soon as a second and two buffers
// have been. Both are checked at every poll, in the order that makes them exact whatever the
// audio thread does meanwhile; a busy machine only changes how many polls it takes.
TEST(DummyDevice, TheEndIsReportedOnTimeFromTheTempoMapAndSeekStartsAgain) {
  ASSERT_TRUE(platform::MusicOpen(OneSecondPiece()));
  int rate = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
  ASSERT_EQ(channels * SDL_AUDIO_BITSIZE(format) / 8, 4);
  ASSERT_TRUE(Mix_RegisterEffect(MIX_CHANNEL_POST, CountOut, nullptr, nullptr));
  const uint64_t second = uint64_t(rate), buffer = 2048;  // a device buffer is 1024 frames
  for (int round = 0; round < 2; ++round) {
    platform::MusicSeekStart();
    const uint64_t before = FramesOut;
    platform::MusicPlay();
    const uint64_t after = FramesOut;
    bool stopped = false, sawPlaying = false;
    for (int poll = 0; poll < 500 && !stopped; ++poll) {
      const uint64_t mixed = FramesOut - after;
      const std::string status = platform::MusicStatus();
      if (status == "stopped") {
        EXPECT_GE(FramesOut - before + buffer, second) << "round " << round << ": ended early";
        stopped = true;
      } else {
        EXPECT_EQ(status, "playing");
        EXPECT_LT(mixed, second + 2 * buffer) << "round " << round << ": not ended after its second";
        sawPlaying = true;
      }
      Sleep(20);
    }
    EXPECT_TRUE(sawPlaying) << "round " << round;
    EXPECT_TRUE(stopped) << "round " << round << ": never ended";
  }
  Mix_UnregisterEffect(MIX_CHANNEL_POST, CountOut);
  platform::MusicClose();
}

TEST(NoDevice, EverythingIsSilentAndNothingFails) {
  EXPECT_FALSE(platform::MusicOpen(std::string(TARVANE_OUT_DIR "/BGM1.mid")));
  EXPECT_EQ(platform::MusicStatus(), "");
  platform::MusicSeekStart();
  platform::MusicPlay();
  platform::PlayEffect("wav/決定.wav");
  platform::MusicClose();
  EXPECT_EQ(platform::MusicStatus(), "");
}

// ---- What comes out -----------------------------------------------------------------------

// The disk driver's output file: 16-bit stereo frames at the device's rate. The checks look at what
// the output holds (bursts of sound and their pitch), not at when it was written, so a busy
// machine that lets the audio thread fall behind does not change the verdict.
class DiskOutput : public ::testing::Test {
 protected:
  // The rate the device was opened with (asked of the mixer, so the checks follow it).
  static int Rate() {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&rate, &format, &channels) ? rate : 44100;
  }
  // A time in samples of the output.
  static size_t At(double seconds) { return size_t(seconds * Rate()); }
  struct Burst {
    size_t from, to;  // samples after the mark
    double Seconds() const { return double(to - from) / Rate(); }
  };
  static std::string Path() { return std::getenv("SDL_DISKAUDIOFILE"); }
  // Marks the present end of the output; the checks look at what follows.
  void Mark() {
    std::error_code ec;
    mark_ = fs::file_size(Path(), ec) / 4 * 4;
  }
  // The left channel after the mark.
  std::vector<int16_t> Output() const {
    std::ifstream in(Path(), std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> out;
    for (size_t i = mark_; i + 3 < b.size(); i += 4) out.push_back(int16_t(uint16_t(b[i] | (b[i + 1] << 8))));
    return out;
  }
  // Stretches of sound (10 ms windows above a low level) parted by at least 0.2 s of quiet.
  static std::vector<Burst> Bursts(const std::vector<int16_t>& s) {
    const size_t win = At(0.01);
    std::vector<Burst> bursts;
    size_t quiet = 0;
    for (size_t w = 0; w + win <= s.size(); w += win) {
      double sum = 0;
      for (size_t i = w; i < w + win; ++i) sum += double(s[i]) * s[i];
      bool loud = std::sqrt(sum / win) > 100;
      if (loud && (bursts.empty() || quiet >= 20)) bursts.push_back({w, w + win});
      if (loud) bursts.back().to = w + win, quiet = 0;
      else ++quiet;
    }
    return bursts;
  }
  // Pitch from the zero crossings (with a little hysteresis) between two sample positions.
  static double Hz(const std::vector<int16_t>& s, size_t from, size_t to) {
    int crossings = 0, side = 0;
    for (size_t i = from; i < to && i < s.size(); ++i) {
      int now = s[i] > 300 ? 1 : s[i] < -300 ? -1 : side;
      if (side && now != side) ++crossings;
      side = now;
    }
    return crossings / 2.0 / (double(to - from) / Rate());
  }
  size_t mark_ = 0;
};

TEST_F(DiskOutput, EffectsComeOutAndTheSecondCutsTheFirst) {
  WriteTone(TempFile("long.wav"), 440, 1.0);
  WriteTone(TempFile("short.wav"), 880, 0.1);
  platform::PlayEffect(TempFile("short.wav"));  // starts the device
  Sleep(300);
  Mark();
  platform::PlayEffect(TempFile("long.wav"));
  Sleep(300);
  platform::PlayEffect(TempFile("short.wav"));
  Sleep(1200);
  std::vector<int16_t> out = Output();
  std::vector<Burst> b = Bursts(out);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_NEAR(Hz(out, b[0].from + At(0.01), b[0].from + At(0.1)), 440, 30) << "the first effect is heard";
  EXPECT_NEAR(Hz(out, b[0].to - At(0.08), b[0].to - At(0.02)), 880, 60) << "the second effect is heard last";
  EXPECT_LT(b[0].Seconds(), 0.8) << "the first effect (1 s) was cut when the second started";
}

TEST_F(DiskOutput, MusicComesOutRewindsToItsStartAndAnEffectLeavesItPlaying) {
  // A4 for 0.4 s (it dies away within half a second), silence until 2.0 s, A6 for 0.4 s, the
  // end at 2.5 s.
  std::string path = TempFile("gap.mid");
  WriteTone(TempFile("short.wav"), 880, 0.1);
  Track lead = LeadSetup();
  lead.push_back({0, {0x90, 69, 110}});
  lead.push_back({384, {0x90, 69, 0}});
  lead.push_back({1920, {0x90, 93, 110}});
  lead.push_back({2304, {0x90, 93, 0}});
  WriteBytes(path, Midi({{{0, Tempo(500000)}}, lead}, 2400));
  ASSERT_TRUE(platform::MusicOpen(path));
  Sleep(200);
  Mark();
  platform::MusicSeekStart();
  platform::MusicPlay();
  Sleep(1500);
  // Back to the start while the piece rests: A4 must sound again at once (not A6, which
  // comes next when playing merely resumes), and an effect over it leaves it sounding.
  platform::MusicSeekStart();
  platform::MusicPlay();
  Sleep(50);
  platform::PlayEffect(TempFile("short.wav"));
  Sleep(1450);
  EXPECT_EQ(platform::MusicStatus(), "playing");
  platform::MusicClose();
  Sleep(300);
  std::vector<int16_t> out = Output();
  std::vector<Burst> b = Bursts(out);
  ASSERT_GE(b.size(), 2u);
  EXPECT_NEAR(Hz(out, b[0].from + At(0.05), b[0].from + At(0.3)), 440, 30) << "the piece starts with A4";
  EXPECT_GE(b[1].Seconds(), 0.35) << "the music sounds on past the effect";
  EXPECT_NEAR(Hz(out, b[1].from + At(0.2), b[1].from + At(0.35)), 440, 30) << "after the rewind A4 sounds again";
}

// A piece is rendered ahead: its first seconds before it can start, the rest while it plays.
// A note well past the first part sounds at its own time and pitch.
TEST_F(DiskOutput, ALaterNoteSoundsOnTime) {
  Track lead = LeadSetup();
  lead.push_back({0, {0x90, 69, 110}});  // A4 for 0.4 s
  lead.push_back({384, {0x90, 69, 0}});
  lead.push_back({2880, {0x90, 81, 110}});  // A5 for 0.4 s from 3.0 s
  lead.push_back({3264, {0x90, 81, 0}});
  WriteBytes(TempFile("late.mid"), Midi({{{0, Tempo(500000)}}, lead}, 3840));
  ASSERT_TRUE(platform::MusicOpen(TempFile("late.mid")));
  Sleep(200);
  Mark();
  platform::MusicSeekStart();
  platform::MusicPlay();
  Sleep(3800);
  platform::MusicClose();
  Sleep(300);
  std::vector<int16_t> out = Output();
  std::vector<Burst> b = Bursts(out);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_NEAR(Hz(out, b[1].from + At(0.05), b[1].from + At(0.3)), 880, 50);
  EXPECT_NEAR(double(b[1].from - b[0].from) / Rate(), 3.0, 0.03) << "the later note is off its time";
}

// Whether a thread of this process is rendering music ahead (the synthesiser names it so).
bool MusicRendering() {
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (std::getline(comm, name) && name == "music render") return true;
  }
  return false;
}

// A piece changed, and one closed, while its rendering thread still works on it (a piece of
// ten minutes, the longest rendered, which takes the thread seconds): the next piece starts at
// once from its own beginning, and nothing more of the one before is heard (its A6 at 2 s
// would be).
TEST_F(DiskOutput, APieceChangedOrClosedWhileItIsStillRenderingIsGoneAtOnce) {
  Track lead = LeadSetup();
  lead.push_back({0, {0x90, 69, 110}});  // A4 for 0.4 s
  lead.push_back({384, {0x90, 69, 0}});
  lead.push_back({1920, {0x90, 93, 110}});  // A6 for 0.4 s from 2.0 s
  lead.push_back({2304, {0x90, 93, 0}});
  // Work for the synthesiser that is not heard: chords at no volume on another channel, on
  // until the end, so that the rendering takes its time.
  Track muted = {{0, {0xC1, 0}}, {0, {0xB1, 7, 0}}, {0, {0xB1, 11, 0}}};
  for (uint32_t t = 0; t + 96 < 576000; t += 96)
    for (uint8_t key : {48, 52, 55, 60, 64, 67, 72, 76}) muted.push_back({t, {0x91, key, 100}});
  WriteBytes(TempFile("ten-minutes.mid"), Midi({{{0, Tempo(500000)}}, lead, muted}, 576000));
  Track next = LeadSetup();
  next.push_back({0, {0x90, 81, 110}});  // A5 for 0.4 s
  next.push_back({384, {0x90, 81, 0}});
  WriteBytes(TempFile("next.mid"), Midi({{{0, Tempo(500000)}}, next}, 960));

  ASSERT_TRUE(platform::MusicOpen(TempFile("ten-minutes.mid")));
  Sleep(200);
  Mark();
  platform::MusicSeekStart();
  platform::MusicPlay();
  Sleep(1500);
  EXPECT_TRUE(MusicRendering()) << "the long piece was rendered before it was changed";
  ASSERT_TRUE(platform::MusicOpen(TempFile("next.mid")));
  platform::MusicSeekStart();
  platform::MusicPlay();
  Sleep(1500);
  ASSERT_TRUE(platform::MusicOpen(TempFile("ten-minutes.mid")));
  platform::MusicSeekStart();
  platform::MusicPlay();
  Sleep(300);
  EXPECT_TRUE(MusicRendering()) << "the long piece was rendered before it was closed";
  platform::MusicClose();
  EXPECT_FALSE(MusicRendering()) << "closing left its rendering running";
  Sleep(2500);
  std::vector<int16_t> out = Output();
  std::vector<Burst> b = Bursts(out);
  ASSERT_EQ(b.size(), 3u) << "the long piece, the next one, the long one again until it closed";
  EXPECT_NEAR(Hz(out, b[0].from + At(0.05), b[0].from + At(0.3)), 440, 30);
  EXPECT_NEAR(Hz(out, b[1].from + At(0.05), b[1].from + At(0.3)), 880, 50) << "the next piece from its start";
  EXPECT_NEAR(Hz(out, b[2].from + At(0.05), b[2].from + At(0.25)), 440, 30);
  EXPECT_LT(b[1].Seconds(), 1.0) << "the piece changed was heard on";
  EXPECT_LT(b[2].Seconds(), 0.8) << "the piece closed was heard on";
}

// Every piece starts on a synthesiser as new: what one piece left set (here a pitch bend of two
// semitones up) does not carry over into the next.
TEST_F(DiskOutput, APieceDoesNotInheritTheSettingsOfTheOneBefore) {
  auto piece = [](const std::string& name, bool bent) {
    Track lead = LeadSetup();
    if (bent) lead.push_back({0, {0xE0, 0x7F, 0x7F}});
    lead.push_back({0, {0x90, 69, 110}});
    lead.push_back({384, {0x90, 69, 0}});
    WriteBytes(TempFile(name), Midi({{{0, Tempo(500000)}}, lead}, 480));
    return TempFile(name);
  };
  const std::string bent = piece("bent.mid", true), plain = piece("plain.mid", false);
  for (const std::string& path : {bent, plain}) {
    ASSERT_TRUE(platform::MusicOpen(path));
    if (path == bent) {
      Sleep(200);
      Mark();  // once the device has started
    }
    platform::MusicSeekStart();
    platform::MusicPlay();
    Sleep(1000);
  }
  platform::MusicClose();
  Sleep(300);
  std::vector<int16_t> out = Output();
  std::vector<Burst> b = Bursts(out);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_NEAR(Hz(out, b[0].from + At(0.05), b[0].from + At(0.3)), 494, 25) << "the first piece bends A4 up";
  EXPECT_NEAR(Hz(out, b[1].from + At(0.05), b[1].from + At(0.3)), 440, 25) << "the next one plays it unbent";
}

// ---- The player's volumes ------------------------------------------------------------------

// Root mean square of samples [from, to) of the output.
double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to && i < s.size(); ++i) sum += double(s[i]) * s[i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}
double Db(double ratio) { return 20 * std::log10(ratio); }

// The settings as the game sets them: kept in a settings file of this process's own folder.
void SetVolumes(int music, int effects) {
  static const bool folder = [] {
    fs::create_directories(TempFolder() / "data");
    platform::qt::SetProgramFolder(QString::fromStdString(TempFolder().string()));
    return true;
  }();
  (void)folder;
  platform::PlayerSettings s = platform::Settings();
  s.musicVolume = music;
  s.effectsVolume = effects;
  ASSERT_TRUE(platform::SetSettings(s));
}

// A piece playing follows its volume at once, 3 dB a step: an organ note played twice, once
// at 100 % throughout and once turned to 50 % (15 dB less), 0 % (silent) and 100 % again for
// 0.8 s each. The two are compared in the middle of each stretch, where a late wake-up of the
// test does not reach.
TEST_F(DiskOutput, APiecePlayingFollowsTheMusicVolumeAtOnce) {
  Track organ = {{0, {0xC0, 16}}, {0, {0xB0, 7, 100}}, {0, {0xB0, 91, 0}}, {0, {0xB0, 93, 0}}};
  organ.push_back({0, {0x90, 69, 100}});
  organ.push_back({3840, {0x90, 69, 0}});  // 4 s
  WriteBytes(TempFile("organ.mid"), Midi({{{0, Tempo(500000)}}, organ}, 3840));
  auto play = [&](std::initializer_list<int> volumes) {
    SetVolumes(100, 100);
    EXPECT_TRUE(platform::MusicOpen(TempFile("organ.mid")));
    Sleep(200);
    Mark();
    platform::MusicSeekStart();
    platform::MusicPlay();
    for (int music : volumes) {
      Sleep(800);
      SetVolumes(music, 100);
    }
    Sleep(800);
    platform::MusicClose();
    std::vector<int16_t> out = Output();
    const auto first = std::find_if(out.begin(), out.end(), [](int16_t v) { return std::abs(v) > 50; });
    return std::vector<int16_t>(first, out.end());
  };
  const std::vector<int16_t> steady = play({100, 100, 100}), turned = play({50, 0, 100});
  double ratio[4];
  for (int k = 0; k < 4; ++k) {
    const size_t from = At(0.8 * k + 0.25), to = At(0.8 * k + 0.55);
    ASSERT_GT(Rms(steady, from, to), 300) << "the note is heard in stretch " << k;
    ratio[k] = Rms(turned, from, to) / Rms(steady, from, to);
  }
  std::printf("music at 100 / 50 / 0 / 100 %%: %.2f / %.2f / %s / %.2f dB against 100 %% throughout\n",
              Db(ratio[0]), Db(ratio[1]), ratio[2] == 0 ? "silent" : "sound", Db(ratio[3]));
  EXPECT_NEAR(Db(ratio[0]), 0.0, 0.2) << "100 %";
  EXPECT_NEAR(Db(ratio[1]), -15.0, 0.3) << "50 %";
  EXPECT_EQ(ratio[2], 0.0) << "0 % is silent";
  EXPECT_NEAR(Db(ratio[3]), 0.0, 0.2) << "100 % again";
}

// An effect plays at the effects volume; the volume comes back from the settings file when
// the game starts again (here: the device set back to its defaults, then the file read).
TEST_F(DiskOutput, EffectsPlayAtTheirVolumeAndTheVolumeSurvivesARestart) {
  WriteTone(TempFile("beep.wav"), 880, 0.3);
  SetVolumes(100, 100);
  platform::PlayEffect(TempFile("beep.wav"));  // starts the device
  Sleep(500);
  Mark();
  for (int effects : {100, 50, 0}) {
    SetVolumes(100, effects);
    platform::PlayEffect(TempFile("beep.wav"));
    Sleep(800);  // 0.5 s of quiet after each: the bursts stay apart
  }
  SetVolumes(100, 30);
  platform::qt::ApplyVolumes({});  // a new start: the device as it opens...
  platform::qt::LoadSettings();    // ...and the settings as the start reads them
  EXPECT_EQ(platform::Settings().effectsVolume, 30);
  platform::PlayEffect(TempFile("beep.wav"));
  Sleep(800);
  SetVolumes(100, 100);
  std::vector<int16_t> out = Output();
  std::vector<Burst> b = Bursts(out);
  ASSERT_EQ(b.size(), 3u) << "100 %, 50 %, (0 % is silent), 30 % after the restart";
  auto level = [&](const Burst& x) { return Rms(out, x.from + At(0.05), x.from + At(0.25)); };
  std::printf("effect at 50 %%: %.2f dB, at 30 %% after the restart: %.2f dB against 100 %%\n",
              Db(level(b[1]) / level(b[0])), Db(level(b[2]) / level(b[0])));
  EXPECT_NEAR(Db(level(b[1]) / level(b[0])), -15.0, 0.3);
  EXPECT_NEAR(Db(level(b[2]) / level(b[0])), -21.0, 0.5);
}

}  // namespace
