// The shared mix: what it adds to plain summing (the repeat rule, the fades) and that it keeps
// the voices' state as the engine's channels expect.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "backend/mix/Mixer.h"
#include "core/AllocationCounter.h"

namespace {

constexpr int Rate = 48000;

backend::MixClip Tone(double hz, double seconds, float level, bool music) {
  backend::MixClip c;
  c.music = music;
  c.samples.resize(static_cast<size_t>(seconds * Rate));
  for (size_t i = 0; i < c.samples.size(); ++i)
    c.samples[i] = level * static_cast<float>(std::sin(2 * 3.14159265358979 * hz * static_cast<double>(i) / Rate));
  return c;
}

// Renders `seconds` and returns the first output channel.
std::vector<float> Render(backend::Mixer& m, double seconds) {
  const size_t frames = static_cast<size_t>(seconds * Rate);
  std::vector<float> out(frames * 2), left(frames);
  m.Render(out.data(), frames);
  for (size_t i = 0; i < frames; ++i) left[i] = out[2 * i];
  return left;
}

float LargestStep(const std::vector<float>& s) {
  float most = 0;
  for (size_t i = 1; i < s.size(); ++i) most = std::max(most, std::fabs(s[i] - s[i - 1]));
  return most;
}

int owners[8];

TEST(Mixer, TheSameSoundRestartedWithinTheRepeatWindowPlaysQuieterTheFirstStaysFull) {
  const backend::MixClip tap = Tone(1000, 0.05, 0.3f, false), other = Tone(500, 0.05, 0.3f, false);
  struct Case {
    const char* what;
    const backend::MixClip* second;
    double after;  // seconds between the starts
    float expected;
  };
  const Case cases[] = {
      {"the same sound 80 ms later", &tap, 0.08, backend::Mixer::RepeatGain},
      {"the same sound 200 ms later", &tap, 0.2, 1.0f},
      {"another sound 80 ms later", &other, 0.08, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    backend::Mixer m(Rate, 2);
    m.Start(&owners[0], tap, 1, 1, false);
    EXPECT_FLOAT_EQ(m.VolumeOf(&owners[0]), 1.0f) << "the first tap of a burst is full";
    Render(m, c.after);
    m.Start(&owners[1], *c.second, 1, 1, false);
    EXPECT_FLOAT_EQ(m.VolumeOf(&owners[1]), c.expected);
    m.Set(&owners[1], 0.5f, false);
    EXPECT_FLOAT_EQ(m.VolumeOf(&owners[1]), 0.5f * c.expected) << "a new volume keeps the repeat gain";
  }
}

TEST(Mixer, AtMostThreeVoicesPlayOneSoundTheOldestGivesWay) {
  const backend::MixClip hit = Tone(800, 1.0, 0.2f, false);
  backend::Mixer m(Rate, 2);
  for (int i = 0; i < 4; ++i) {
    m.Start(&owners[i], hit, 1, 1, false);
    Render(m, 0.01);
  }
  EXPECT_FALSE(m.IsPlaying(&owners[0])) << "the oldest fades out";
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(m.IsPlaying(&owners[i])) << i;
}

// A music change or a stop mid-waveform would jump from the wave's value to 0 at once.
TEST(Mixer, MusicChangesAndStopsFadeInsteadOfCutting) {
  const backend::MixClip lobby = Tone(220, 1.0, 0.5f, true), battle = Tone(330, 1.0, 0.5f, true);
  const float waveStep = static_cast<float>(0.5 * 2 * 3.14159265358979 * 330 / Rate);  // the steepest a tone moves
  backend::Mixer m(Rate, 2);
  m.Start(&owners[0], lobby, 1, 1, true);
  // Uneven lengths, so each change falls mid-waveform.
  const std::vector<float> start = Render(m, 0.1037);
  EXPECT_LT(std::fabs(start[0]), 0.01f) << "music comes in";
  m.Start(&owners[0], battle, 1, 1, true);  // the battle begins
  const std::vector<float> change = Render(m, 0.1071);
  m.Stop(&owners[0]);  // music switched off
  const std::vector<float> stop = Render(m, 0.1);
  for (const auto* part : {&start, &change, &stop}) EXPECT_LE(LargestStep(*part), 2.2f * waveStep);
  EXPECT_EQ(stop.back(), 0.0f);
  EXPECT_EQ(m.VoicesPlaying(), 0) << "the faded voice is free again";

  // The change itself takes between 20 and 50 ms: the old piece is gone after it.
  backend::Mixer alone(Rate, 2);
  alone.Start(&owners[0], lobby, 1, 1, true);
  Render(alone, 0.1037);
  alone.Stop(&owners[0]);
  const std::vector<float> tail = Render(alone, 0.05);
  float lastHeard = 0;
  for (size_t i = 0; i < tail.size(); ++i)
    if (std::fabs(tail[i]) > 1e-4f) lastHeard = static_cast<float>(i) / Rate;
  EXPECT_GE(lastHeard, 0.015f);
  EXPECT_LE(lastHeard, 0.05f);
}

TEST(Mixer, PauseHoldsThePlaceAndSuspendKeepsWhatTheGamePausedItself) {
  const backend::MixClip song = Tone(440, 2.0, 0.3f, true), effect = Tone(660, 2.0, 0.3f, false);
  backend::Mixer m(Rate, 2);
  m.Start(&owners[0], song, 1, 1, true);
  m.Start(&owners[1], effect, 1, 1, false);
  m.Pause(&owners[1]);
  Render(m, 0.1);
  m.Suspend(true);
  const std::vector<float> held = Render(m, 0.1);
  EXPECT_EQ(held.back(), 0.0f) << "nothing plays while suspended";
  m.Suspend(false);
  EXPECT_TRUE(m.IsPaused(&owners[1])) << "stays paused as the game left it";
  EXPECT_FALSE(m.IsPaused(&owners[0]));
  m.Resume(&owners[1]);
  const std::vector<float> again = Render(m, 0.1);
  EXPECT_GT(std::fabs(again.back()) + std::fabs(again[again.size() - 20]), 0.0f);
  EXPECT_LE(LargestStep(again), 0.1f) << "both come back without a click";
}

TEST(Mixer, ALoopSwitchedOffEndsAtTheClipsEndAndAGoneClipStopsAtOnce) {
  const backend::MixClip loop = Tone(440, 0.1, 0.3f, false);
  backend::Mixer m(Rate, 2);
  m.Start(&owners[0], loop, 1, 1, true);
  Render(m, 0.25);
  EXPECT_TRUE(m.IsPlaying(&owners[0])) << "loops past its length";
  m.Set(&owners[0], 1, false);
  Render(m, 0.1);
  EXPECT_FALSE(m.IsPlaying(&owners[0]));

  m.Start(&owners[1], loop, 1, 1, true);
  m.Forget(loop);
  EXPECT_FALSE(m.IsPlaying(&owners[1]));
  EXPECT_EQ(m.VoicesPlaying(), 0);
}

TEST(Mixer, MixingAndStartingAllocateNothing) {
  const backend::MixClip a = Tone(440, 0.2, 0.3f, false), song = Tone(220, 1.0, 0.3f, true);
  backend::Mixer m(Rate, 2);
  std::vector<float> out(2048 * 2);
  m.Start(&owners[0], song, 1, 1, true);
  m.Render(out.data(), 2048);
  const int64_t before = core::AllocationCounter::Count();
  for (int i = 0; i < 200; ++i) {
    m.Start(&owners[1 + i % 7], a, 1, 1.0f + 0.1f * static_cast<float>(i % 3), false);
    m.Render(out.data(), 2048);
  }
  m.Stop(&owners[0]);
  m.Render(out.data(), 2048);
  EXPECT_EQ(core::AllocationCounter::Count() - before, 0);
}

}  // namespace
