// Loudness as EBU R128 measures it (ITU-R BS.1770-4): each channel through the two-stage K
// filter (a high shelf for the head, then a high-pass), the mean square over 400 ms windows
// summed over the channels (left, right and mono all weigh 1), in LUFS = -0.691 + 10 log10.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class LoudnessMeter {
 public:
  // 16-bit samples, `channels` interleaved, at `rate` frames per second, times `gain` (without
  // clipping: a sound made louder than full scale is measured as such).
  LoudnessMeter(const std::vector<int16_t>& samples, int channels, int rate, double gain = 1.0);

  // The loudest 400 ms window anywhere, starting every 10 ms, with silence before and after
  // the sound so that a sound shorter than a window is measured whole. -200 for silence.
  double MaxMomentary() const;
  // The programme's loudness: 400 ms blocks every 100 ms, gated at -70 LUFS and then at 10 LU
  // below the loudness of the blocks above that.
  double Integrated() const;

 private:
  // Mean square of the K-weighted signal, summed over the channels, over frames [from, to)
  // (frames outside the sound count as silence), divided by `length` frames.
  double Power(long from, long to, long length) const;

  int rate_;
  std::vector<double> sum_;  // sum_[i]: K-weighted power of the frames before frame i
};

// LUFS of a mean square power (-200 for silence).
double Lufs(double power);
// The K filter's two stages at a rate: b0 b1 b2 a1 a2 of the high shelf, then of the high-pass.
void KFilter(int rate, double shelf[5], double highPass[5]);
