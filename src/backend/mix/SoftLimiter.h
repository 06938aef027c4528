#pragma once
#include <cstddef>
#include <vector>

namespace backend {

/// The last stage of the mix. Every channel's sound is summed at its own volume, and a busy
/// moment (fifteen effects over the music) can pass full scale, which would clip hard and
/// crackle. The limiter looks a couple of milliseconds ahead and turns the whole mix down
/// smoothly before such a peak, lets it back up over a tenth of a second, and rounds off
/// whatever still exceeds its knee, so no sample ever reaches full scale. Quiet passages
/// pass unchanged. Allocates only when made; Process runs on the audio thread.
class SoftLimiter {
 public:
  /// Level at which the turning down begins (about -3 dBFS).
  static constexpr float Threshold = 0.7f;
  /// Above this the output is rounded off towards Ceiling, which it never passes.
  static constexpr float Knee = 0.9f;
  static constexpr float Ceiling = 0.98f;
  static constexpr float LookAheadSeconds = 0.002f;
  static constexpr float ReleaseSeconds = 0.12f;

  SoftLimiter(int sampleRate, int channels);

  /// Limits `frames` interleaved frames of `channels` samples in place.
  void Process(float* samples, size_t frames);
  /// Delay through the limiter, in frames.
  size_t Latency() const { return lookAhead; }
  /// The gain now applied (1 when nothing is turned down).
  float Gain() const { return gain; }

  /// Rounds one sample off above the knee; the curve leaves the knee with slope 1.
  static float SoftClip(float x);

 private:
  int channels;
  size_t lookAhead;
  float attack, release;
  float gain = 1;
  std::vector<float> delay;  // the last lookAhead frames, a ring
  std::vector<float> needs;  // the gain each frame in the ring needs
  size_t at = 0;
};

}  // namespace backend
