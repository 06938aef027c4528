#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "backend/mix/SoftLimiter.h"

namespace {

using backend::SoftLimiter;

constexpr int Rate = 44100;
constexpr double Pi = 3.14159265358979323846;

// Stereo frames of a sine of `amplitude` at 220 Hz.
std::vector<float> Sine(double seconds, float amplitude) {
  std::vector<float> s(static_cast<size_t>(seconds * Rate) * 2);
  for (size_t i = 0; i < s.size() / 2; ++i)
    s[2 * i] = s[2 * i + 1] = amplitude * static_cast<float>(std::sin(2 * Pi * 220 * static_cast<double>(i) / Rate));
  return s;
}

float Peak(const std::vector<float>& s, size_t from = 0) {
  float p = 0;
  for (size_t i = from; i < s.size(); ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}

TEST(SoftLimiter, AQuietMixPassesUnchangedOnlyDelayed) {
  SoftLimiter limiter(Rate, 2);
  const std::vector<float> in = Sine(0.5, 0.6f);
  std::vector<float> out = in;
  limiter.Process(out.data(), out.size() / 2);
  const size_t delay = limiter.Latency() * 2;
  ASSERT_GT(limiter.Latency(), 0u);
  for (size_t i = delay; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - delay]) << i;
  EXPECT_EQ(limiter.Gain(), 1.0f);
}

TEST(SoftLimiter, NoSampleEverReachesFullScale) {
  for (float amplitude : {1.0f, 2.0f, 15.0f}) {
    SoftLimiter limiter(Rate, 2);
    std::vector<float> s = Sine(0.5, amplitude);
    limiter.Process(s.data(), s.size() / 2);
    EXPECT_LE(Peak(s), SoftLimiter::Ceiling) << amplitude;
    EXPECT_GT(Peak(s), SoftLimiter::Threshold * 0.9f) << amplitude << ": turned down, not silenced";
  }
}

TEST(SoftLimiter, TheGainIsDownBeforeASuddenPeakAndBackUpAfterIt) {
  SoftLimiter limiter(Rate, 2);
  std::vector<float> s = Sine(1.0, 0.3f);
  const size_t hit = static_cast<size_t>(0.3 * Rate);
  for (size_t i = hit; i < hit + 40; ++i) s[2 * i] = s[2 * i + 1] = 2.0f;  // a click twice full scale
  limiter.Process(s.data(), s.size() / 2);
  const size_t delay = limiter.Latency();
  float click = 0;
  for (size_t i = hit + delay; i < hit + delay + 40; ++i) click = std::max(click, std::fabs(s[2 * i]));
  EXPECT_LT(click, SoftLimiter::Knee) << "the turning down, not the rounding off, held the click";
  EXPECT_GT(click, SoftLimiter::Threshold * 0.9f);
  EXPECT_NEAR(limiter.Gain(), 1.0f, 5e-3f) << "back up within the rest of the second";
  EXPECT_NEAR(Peak(s, 2 * static_cast<size_t>(0.9 * Rate)), 0.3f, 0.01f);
}

TEST(SoftLimiter, TheRoundingOffIsSmoothAndBounded) {
  EXPECT_EQ(SoftLimiter::SoftClip(0.5f), 0.5f);
  EXPECT_EQ(SoftLimiter::SoftClip(-SoftLimiter::Knee), -SoftLimiter::Knee);
  const float e = 1e-3f;
  EXPECT_NEAR((SoftLimiter::SoftClip(SoftLimiter::Knee + e) - SoftLimiter::Knee) / e, 1.0f, 0.01f) << "no kink at the knee";
  float last = 0;
  for (float x = 0; x < 50; x += 0.01f) {
    const float y = SoftLimiter::SoftClip(x);
    ASSERT_GE(y, last);
    ASSERT_LE(y, SoftLimiter::Ceiling);
    last = y;
  }
  EXPECT_EQ(SoftLimiter::SoftClip(-7), -SoftLimiter::SoftClip(7));
}

}  // namespace
