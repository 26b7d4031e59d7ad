// sfxc: synthesises the game's sound effects from recipes (content/sfx/effects.sfx) into
// 16-bit mono PCM WAV files at 44100 Hz.
//
//   sfxc RECIPES OUTDIR
//
// Recipe notation (';' starts a comment):
//   effect FILE.wav [peak=DB] [drive=D]
//                                 starts an effect; its loudest sample is scaled to DB dBFS
//                                 (default -3; never above -1). drive=D rounds the mix's peaks
//                                 off (tanh, D times the mix over its own peak) before that, so
//                                 a crack or a thump of noise sounds fuller under the same peak
//   voice KEY=VALUE ...           one sound of the effect; all voices are mixed:
//     wave=sine|square|triangle|saw|noise   the oscillator (noise: white, from a fixed seed)
//     at=S dur=S                  start and length in seconds
//     f=HZ or f=HZ:HZ             frequency, or a sweep (exponential) over the voice's length
//     amp=A                       level before the mix (default 1)
//     duty=D                      pulse width of the square (default 0.5)
//     att=S rel=S                 linear fade in and out (at least 2 ms and 3 ms: no clicks)
//     tau=S                       exponential decay with that time constant (0 = none)
//     lp=HZ or lp=HZ:HZ           one-pole low-pass, fixed or swept
//     hp=HZ or hp=HZ:HZ           one-pole high-pass, fixed or swept
//     vib=RATE:DEPTH              vibrato (DEPTH is a fraction of the frequency)
//     am=RATE:DEPTH               tremolo, starting at full level
// The file is as long as the last voice plus 10 ms; it starts and ends at silence.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 44100;
constexpr double Pi = 3.14159265358979323846;

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "sfxc: %s: %s\n", where.c_str(), what.c_str());
  std::exit(1);
}

struct Range {
  double from = 0, to = 0;
};

struct Voice {
  std::string wave = "sine";
  double at = 0, dur = 0.1, amp = 1, duty = 0.5, att = 0.002, rel = 0.003, tau = 0;
  Range f{440, 440}, lp{0, 0}, hp{0, 0};
  double vibRate = 0, vibDepth = 0, amRate = 0, amDepth = 0;
};

struct Effect {
  std::string file;
  double peakDb = -3;
  double drive = 0;
  std::vector<Voice> voices;
};

Range ParseRange(const std::string& v, const std::string& where) {
  Range r;
  char* end = nullptr;
  r.from = std::strtod(v.c_str(), &end);
  r.to = r.from;
  if (*end == ':') r.to = std::strtod(end + 1, &end);
  if (*end != '\0') Fail(where, "bad value " + v);
  return r;
}

double ParseNumber(const std::string& v, const std::string& where) {
  char* end = nullptr;
  double d = std::strtod(v.c_str(), &end);
  if (v.empty() || *end != '\0') Fail(where, "bad number " + v);
  return d;
}

std::vector<Effect> ReadRecipes(const std::string& path) {
  std::ifstream in(path);
  if (!in) Fail(path, "cannot read");
  std::vector<Effect> effects;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    std::string where = path + ":" + std::to_string(lineNo);
    if (size_t c = line.find(';'); c != std::string::npos) line.resize(c);
    std::istringstream ls(line);
    std::string word;
    if (!(ls >> word)) continue;
    if (word == "effect") {
      Effect e;
      if (!(ls >> e.file)) Fail(where, "effect without a file name");
      std::string kv;
      while (ls >> kv) {
        if (kv.rfind("peak=", 0) == 0) e.peakDb = std::min(-1.0, ParseNumber(kv.substr(5), where));
        else if (kv.rfind("drive=", 0) == 0) e.drive = ParseNumber(kv.substr(6), where);
        else Fail(where, "unknown effect setting " + kv);
      }
      if (e.drive < 0) Fail(where, "drive below 0");
      effects.push_back(e);
    } else if (word == "voice") {
      if (effects.empty()) Fail(where, "voice before the first effect");
      Voice v;
      std::string kv;
      while (ls >> kv) {
        size_t eq = kv.find('=');
        if (eq == std::string::npos) Fail(where, "expected KEY=VALUE, got " + kv);
        std::string k = kv.substr(0, eq), val = kv.substr(eq + 1);
        if (k == "wave") {
          if (val != "sine" && val != "square" && val != "triangle" && val != "saw" && val != "noise")
            Fail(where, "unknown wave " + val);
          v.wave = val;
        } else if (k == "at") v.at = ParseNumber(val, where);
        else if (k == "dur") v.dur = ParseNumber(val, where);
        else if (k == "amp") v.amp = ParseNumber(val, where);
        else if (k == "duty") v.duty = ParseNumber(val, where);
        else if (k == "att") v.att = std::max(0.002, ParseNumber(val, where));
        else if (k == "rel") v.rel = std::max(0.003, ParseNumber(val, where));
        else if (k == "tau") v.tau = ParseNumber(val, where);
        else if (k == "f") v.f = ParseRange(val, where);
        else if (k == "lp") v.lp = ParseRange(val, where);
        else if (k == "hp") v.hp = ParseRange(val, where);
        else if (k == "vib") { Range r = ParseRange(val, where); v.vibRate = r.from; v.vibDepth = r.to; }
        else if (k == "am") { Range r = ParseRange(val, where); v.amRate = r.from; v.amDepth = r.to; }
        else Fail(where, "unknown voice setting " + k);
      }
      if (v.dur <= 0 || v.at < 0 || v.f.from <= 0 || v.f.to <= 0 || v.att + v.rel > v.dur)
        Fail(where, "voice timing or frequency out of range");
      effects.back().voices.push_back(v);
    } else {
      Fail(where, "unknown statement " + word);
    }
  }
  return effects;
}

// Interpolates a range at position x in [0, 1], exponentially (pitch and cut-offs are heard
// on a log scale).
double At(const Range& r, double x) {
  if (r.from <= 0 || r.to <= 0) return r.from + (r.to - r.from) * x;
  return r.from * std::pow(r.to / r.from, x);
}

// Smooths the jump of a square or saw wave over one sample on each side (polyBLEP), so the
// high notes do not fold back into whistles below.
double Blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Low-pass coefficient of a one-pole filter at a cut-off.
double Alpha(double hz) { return 1.0 - std::exp(-2.0 * Pi * hz / Rate); }

void Render(const Voice& v, std::vector<double>& mix) {
  size_t start = size_t(std::lround(v.at * Rate));
  size_t n = size_t(std::lround(v.dur * Rate));
  if (mix.size() < start + n) mix.resize(start + n, 0.0);
  double phase = 0, low = 0, hpLow = 0;
  uint32_t seed = 0x2545F491u;
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / Rate, x = double(i) / double(n);
    double hz = At(v.f, x);
    if (v.vibRate > 0) hz *= 1.0 + v.vibDepth * std::sin(2 * Pi * v.vibRate * t);
    phase += hz / Rate;
    phase -= std::floor(phase);
    double s;
    if (v.wave == "sine") s = std::sin(2 * Pi * phase);
    else if (v.wave == "square")
      s = (phase < v.duty ? 1.0 : -1.0) + Blep(phase, hz / Rate) - Blep(std::fmod(phase + 1 - v.duty, 1.0), hz / Rate);
    else if (v.wave == "triangle") s = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    else if (v.wave == "saw") s = 2 * phase - 1 - Blep(phase, hz / Rate);
    else {
      seed = seed * 1664525u + 1013904223u;
      s = double(seed >> 8) / double(1u << 23) - 1.0;
    }
    if (v.lp.from > 0) {
      low += Alpha(At(v.lp, x)) * (s - low);
      s = low;
    }
    if (v.hp.from > 0) {
      hpLow += Alpha(At(v.hp, x)) * (s - hpLow);
      s -= hpLow;
    }
    double env = std::min({1.0, t / v.att, (v.dur - t) / v.rel});
    env = std::max(0.0, env);
    if (v.tau > 0) env *= std::exp(-t / v.tau);
    if (v.amRate > 0) env *= 1.0 - v.amDepth * (0.5 - 0.5 * std::cos(2 * Pi * v.amRate * t));
    mix[start + i] += v.amp * env * s;
  }
}

void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

void Write(const Effect& e, const std::string& dir) {
  std::vector<double> mix;
  for (const Voice& v : e.voices) Render(v, mix);
  mix.resize(mix.size() + Rate / 100, 0.0);  // 10 ms of silence after the last voice
  double peak = 0;
  for (double s : mix) peak = std::max(peak, std::fabs(s));
  if (peak <= 0) Fail(e.file, "silent");
  if (e.drive > 0) {
    for (double& s : mix) s = std::tanh(e.drive * s / peak);
    peak = std::tanh(e.drive);
  }
  double scale = std::pow(10.0, e.peakDb / 20.0) * 32767.0 / peak;
  // A 3 ms fade at both ends keeps the first and the last sample at zero.
  size_t fade = Rate * 3 / 1000;
  std::vector<uint8_t> pcm;
  double maxAbs = 0;
  for (size_t i = 0; i < mix.size(); ++i) {
    double g = std::min({1.0, double(i) / fade, double(mix.size() - 1 - i) / fade});
    double s = std::round(mix[i] * scale * g);
    maxAbs = std::max(maxAbs, std::fabs(s));
    Put16(pcm, uint16_t(int16_t(s)));
  }
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
  Put32(out, uint32_t(36 + pcm.size()));
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);         // PCM
  Put16(out, 1);         // mono
  Put32(out, Rate);
  Put32(out, Rate * 2);  // bytes per second
  Put16(out, 2);         // bytes per frame
  Put16(out, 16);        // bits per sample
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, uint32_t(pcm.size()));
  out.insert(out.end(), pcm.begin(), pcm.end());
  std::string path = dir + "/" + e.file;
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
  if (!f) Fail(path, "cannot write");
  std::printf("sfxc: %s: %.3f s, peak %.1f dBFS\n", e.file.c_str(), double(mix.size()) / Rate,
              20 * std::log10(maxAbs / 32768.0));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sfxc RECIPES OUTDIR\n");
    return 2;
  }
  std::vector<Effect> effects = ReadRecipes(argv[1]);
  if (effects.empty()) Fail(argv[1], "no effects");
  for (const Effect& e : effects) {
    if (e.voices.empty()) Fail(e.file, "no voices");
    Write(e, argv[2]);
  }
  return 0;
}
