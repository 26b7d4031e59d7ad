/*
 * Measures the loudness of interleaved 16-bit samples the way ITU-R BS.1770 does. The constructor
 * filters every channel and keeps only a running sum of the squared result. The readings then get
 * a window's power from one subtraction, so they can be taken in any order without filtering
 * again.
 */
#include "audio_sdl/loudness.h"

#include <algorithm>
#include <cmath>

namespace {

// Holds one channel's filter memory, so channels must not share an instance. The coefficients are
// already divided by a0, in the order KFilter writes them.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double Step(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

}  // namespace

// The two stages at any rate, from the analogue prototypes the standard's 48 kHz coefficients
// come from (as libebur128 and ffmpeg derive them).
void KFilter(int rate, double shelf[5], double highPass[5]) {
  const double pi = 3.14159265358979323846;
  double k = std::tan(pi * 1681.974450955533 / rate), q = 0.7071752369554196;
  const double vh = std::pow(10.0, 3.999843853973347 / 20.0), vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1.0 + k / q + k * k;
  shelf[0] = (vh + vb * k / q + k * k) / a0;
  shelf[1] = 2.0 * (k * k - vh) / a0;
  shelf[2] = (vh - vb * k / q + k * k) / a0;
  shelf[3] = 2.0 * (k * k - 1.0) / a0;
  shelf[4] = (1.0 - k / q + k * k) / a0;
  k = std::tan(pi * 38.13547087602444 / rate), q = 0.5003270373238773;
  a0 = 1.0 + k / q + k * k;
  // The numerator stays undivided by a0, as in the standard's own coefficients.
  highPass[0] = 1.0, highPass[1] = -2.0, highPass[2] = 1.0;
  highPass[3] = 2.0 * (k * k - 1.0) / a0;
  highPass[4] = (1.0 - k / q + k * k) / a0;
}

LoudnessMeter::LoudnessMeter(const std::vector<int16_t>& samples, int channels, int rate, double gain)
    : rate_(rate) {
  double s[5], h[5];
  KFilter(rate, s, h);
  const size_t frames = channels > 0 ? samples.size() / size_t(channels) : 0;
  std::vector<double> power(frames, 0.0);
  for (int c = 0; c < channels; ++c) {
    Biquad shelf{s[0], s[1], s[2], s[3], s[4]}, highPass{h[0], h[1], h[2], h[3], h[4]};
    for (size_t i = 0; i < frames; ++i) {
      const double y = highPass.Step(shelf.Step(gain * samples[i * size_t(channels) + size_t(c)] / 32768.0));
      power[i] += y * y;
    }
  }
  // sum_[i] is the power of the frames before i, hence one entry more than there are frames.
  sum_.assign(frames + 1, 0.0);
  for (size_t i = 0; i < frames; ++i) sum_[i + 1] = sum_[i] + power[i];
}

// Dividing by the full length makes frames beyond either end count as silence: 0.1 s of steady
// sound in a 0.4 s window reads 6 dB lower.
double LoudnessMeter::Power(long from, long to, long length) const {
  const long n = long(sum_.size()) - 1;
  from = std::clamp(from, 0L, n);
  to = std::clamp(to, 0L, n);
  return to > from ? (sum_[size_t(to)] - sum_[size_t(from)]) / double(length) : 0.0;
}

double LoudnessMeter::MaxMomentary() const {
  const long window = long(rate_) * 4 / 10, hop = rate_ / 100, n = long(sum_.size()) - 1;
  double best = 0;
  // Starting before the sound lets even one shorter than 0.4 s give a reading.
  for (long start = hop - window; start < n; start += hop)
    best = std::max(best, Power(start, start + window, window));
  return Lufs(best);
}

double LoudnessMeter::Integrated() const {
  const long window = long(rate_) * 4 / 10, hop = rate_ / 10, n = long(sum_.size()) - 1;
  std::vector<double> blocks;
  for (long start = 0; start + window <= n; start += hop) {
    const double p = Power(start, start + window, window);
    if (Lufs(p) > -70.0) blocks.push_back(p);
  }
  auto mean = [](const std::vector<double>& b, double above) {
    double sum = 0;
    size_t count = 0;
    for (double p : b)
      if (Lufs(p) > above) sum += p, ++count;
    return count ? sum / double(count) : 0.0;
  };
  // Powers are averaged, not decibels. With equally many blocks at -20 and -50, the mean is about
  // -23 and the gate -33, so the result is -20.
  const double gate = Lufs(mean(blocks, -70.0)) - 10.0;
  return Lufs(mean(blocks, gate));
}

// Silence gives -200, which keeps log10 from zero and falls below the -70 gate.
double Lufs(double power) { return power > 0 ? -0.691 + 10.0 * std::log10(power) : -200.0; }
