#include "backend/mix/SoftLimiter.h"

#include <algorithm>
#include <cmath>

namespace backend {

SoftLimiter::SoftLimiter(int sampleRate, int channelCount)
    : channels(std::max(1, channelCount)),
      lookAhead(std::max<size_t>(1, static_cast<size_t>(LookAheadSeconds * static_cast<float>(sampleRate)))),
      // The gain falls most of the way within the look-ahead and rises back over the release.
      attack(1 - std::exp(-4.0f / static_cast<float>(lookAhead))),
      release(1 - std::exp(-1.0f / (ReleaseSeconds * static_cast<float>(std::max(1, sampleRate))))),
      delay(lookAhead * static_cast<size_t>(channels), 0.0f),
      needs(lookAhead, 1.0f) {}

float SoftLimiter::SoftClip(float x) {
  const float a = std::fabs(x);
  if (a <= Knee) return x;
  const float room = Ceiling - Knee;
  return std::copysign(Knee + room * std::tanh((a - Knee) / room), x);
}

void SoftLimiter::Process(float* samples, size_t frames) {
  const size_t n = static_cast<size_t>(channels);
  for (size_t f = 0; f < frames; ++f) {
    float* frame = samples + f * n;
    float peak = 0;
    for (size_t c = 0; c < n; ++c) peak = std::max(peak, std::fabs(frame[c]));
    // The newest frame goes into the ring; the oldest comes out, a look-ahead late.
    float* slot = delay.data() + at * n;
    for (size_t c = 0; c < n; ++c) std::swap(slot[c], frame[c]);
    const float leaving = needs[at];
    needs[at] = peak > Threshold ? Threshold / peak : 1.0f;
    at = at + 1 == needs.size() ? 0 : at + 1;
    // What the leaving frame and those behind it need: a coming peak pulls the gain down early.
    const float need = std::min(leaving, *std::min_element(needs.begin(), needs.end()));
    gain += (need - gain) * (need < gain ? attack : release);
    for (size_t c = 0; c < n; ++c) frame[c] = SoftClip(frame[c] * gain);
  }
}

}  // namespace backend
