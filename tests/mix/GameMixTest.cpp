// The game's sounds as a player hears them: each recipe at the volume the game plays it, and
// the final mix of fifteen effect channels over the music through the limiter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "backend/headless/SoundCatalog.h"
#include "backend/mix/SoftLimiter.h"
#include "backend/mix/Synth.h"
#include "mix/AudioMeasure.h"

namespace {

using namespace audio_measure;

constexpr int Rate = 44100;
constexpr int EffectChannels = 15;

// The volume each sound is played at by the game (1 unless listed).
float PlayedVolume(const std::string& name) {
  static const std::map<std::string, float> volumes = {{"DocAttack", 0.3f}, {"HeroAttack", 0.3f},
                                                       {"DocCretical", 0.5f}, {"BGLobby", 0.5f},
                                                       {"BGGame", 0.5f},      {"BGSpace", 0.5f}};
  auto it = volumes.find(name);
  return it == volumes.end() ? 1.0f : it->second;
}

class GameMixTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    backend::SoundCatalog catalog;
    std::string error;
    ASSERT_TRUE(catalog.Load(backend::SoundCatalog::PathIn(std::string(ORVALITH_TEST_DIR) + "/../assets"), &error))
        << error;
    for (const auto& e : catalog.Entries()) {
      backend::SynthRecipe r;
      ASSERT_TRUE(backend::Synth::Parse(e.recipe, r, &error)) << e.name << ": " << error;
      clips[e.name] = backend::Synth::Render(r, Rate);
    }
  }
  static void TearDownTestSuite() { clips.clear(); }

  static const std::vector<float>& Clip(const std::string& name) { return clips.at(name); }
  // How loud a sound is as played: a short effect at its loudest tenth of a second, music over
  // its whole loop.
  static double Played(const std::string& name) {
    const std::vector<float>& s = Clip(name);
    const bool music = name.rfind("BG", 0) == 0;
    return (music ? IntegratedLoudness(s, Rate) : MaxMomentary(s, Rate)) + 20 * std::log10(PlayedVolume(name));
  }

  // One effect on a channel: its clip at its volume from `start` (in frames) until it ends or
  // `stop` (the channel taken by a later effect).
  struct Voice {
    const std::vector<float>* clip;
    float volume;
    size_t start, stop;
  };

  // The mix as the mixer sums it (every channel at its volume in 128ths), stereo, with the
  // music looping from `musicOffset` under the effects.
  static std::vector<float> Sum(const std::vector<Voice>& voices, const std::string& music, size_t musicOffset,
                                size_t frames) {
    auto steps = [](float v) { return std::round(v * 128) / 128; };
    std::vector<float> mono(frames, 0.0f);
    const std::vector<float>& m = Clip(music);
    const float mv = steps(PlayedVolume(music));
    for (size_t i = 0; i < frames; ++i) mono[i] = m[(musicOffset + i) % m.size()] * mv;
    for (const Voice& v : voices)
      for (size_t i = v.start; i < std::min(v.stop, frames) && i - v.start < v.clip->size(); ++i)
        mono[i] += (*v.clip)[i - v.start] * steps(v.volume);
    std::vector<float> stereo(frames * 2);
    for (size_t i = 0; i < frames; ++i) stereo[2 * i] = stereo[2 * i + 1] = mono[i];
    return stereo;
  }

  // The sound as it leaves the game.
  static std::vector<float> Limited(std::vector<float> mix, float* lowestGain = nullptr) {
    backend::SoftLimiter limiter(Rate, 2);
    float lowest = 1;
    for (size_t at = 0; at < mix.size(); at += 2048) {
      limiter.Process(mix.data() + at, std::min<size_t>(1024, (mix.size() - at) / 2));
      lowest = std::min(lowest, limiter.Gain());
    }
    if (lowestGain) *lowestGain = lowest;
    return mix;
  }

  // Samples that would come out at the sixteen-bit limit.
  static size_t FullScale(const std::vector<float>& s) {
    size_t n = 0;
    for (float v : s) n += std::fabs(v) * 32768 >= 32767 ? 1 : 0;
    return n;
  }

  // The loudest second of the battle music: where its loop peaks.
  static size_t LoudestMusicOffset() {
    const std::vector<float>& m = Clip("BGGame");
    size_t at = 0;
    for (size_t i = 0; i < m.size(); ++i)
      if (std::fabs(m[i]) > std::fabs(m[at])) at = i;
    return at > Rate / 2 ? at - Rate / 2 : 0;
  }

  static inline std::map<std::string, std::vector<float>> clips;
};

TEST_F(GameMixTest, EverySoundSitsInTheLevelWindowOfItsKindAsPlayed) {
  struct Window {
    const char* kind;
    std::vector<std::string> names;
    double low, high;  // LUFS as played
  };
  // Measured as the standard meter measures: an effect by its loudest 400 ms (both channels),
  // music over its whole loop.
  const Window windows[] = {
      {"music", {"BGLobby", "BGGame", "BGSpace"}, -26, -23},
      {"taps", {"DocAttack", "HeroAttack"}, -25, -21},
      {"critical tap", {"DocCretical"}, -25, -21},
      {"hits", {"MonHit", "BossHit"}, -27, -23},
      {"death", {"MonDie"}, -21, -17},
      {"interface and items", {"Button", "ItemUse", "Upgrade", "HeroBorn", "ItemDrop", "ItemTake", "AFG3200"}, -24, -15},
  };
  size_t listed = 0;
  for (const Window& w : windows)
    for (const std::string& name : w.names) {
      SCOPED_TRACE(std::string(w.kind) + " " + name);
      ++listed;
      const double level = Played(name);
      EXPECT_GE(level, w.low);
      EXPECT_LE(level, w.high);
      EXPECT_LT(20 * std::log10(Peak(Clip(name))), -1.0) << "a clip keeps a decibel of headroom at full volume";
    }
  EXPECT_EQ(listed, clips.size()) << "every sound has a window";
  for (const char* effect : {"DocAttack", "HeroAttack", "MonHit", "BossHit", "Button", "ItemDrop"})
    EXPECT_GE(Played(effect) - Played("BGGame"), -1.5) << effect << " alone is heard over the battle music";
  EXPECT_LE(Played("MonHit"), Played("DocAttack")) << "the hit that follows a tap does not bury it";
}

TEST_F(GameMixTest, HitsHaveTheirBodyWherePhoneSpeakersPlay) {
  for (const char* name : {"MonHit", "BossHit"}) {
    EXPECT_GE(BandShare(Clip(name), Rate, 300, 3000), 0.5) << name;
    EXPECT_LE(BandShare(Clip(name), Rate, 20, 200), 0.2) << name;
  }
}

// A low sine stacked by fast taps (the boss mode's critical attacks, deaths) passes full scale
// long before it is heard on a phone, and the limiter then moves the music at the tap rate.
TEST_F(GameMixTest, TheCriticalAttackAndTheDeathKeepTheirBodyAboveTheBass) {
  for (const char* name : {"DocCretical", "MonDie"}) EXPECT_LE(BandShare(Clip(name), Rate, 20, 200), 0.25) << name;
}

TEST_F(GameMixTest, SoundsCarryNoOffset) {
  for (const auto& [name, s] : clips) EXPECT_LT(std::fabs(Mean(s)), 2e-3) << name;
}

// A new effect every frame for a second, each on the next of the fifteen channels (cutting
// off the one started fifteen frames before), over the loudest second of the battle music.
TEST_F(GameMixTest, TheHeaviestSecondOfTappingNeverReachesFullScale) {
  const std::vector<std::pair<std::string, float>> cycle = {
      {"DocAttack", 0.3f}, {"MonHit", 1},    {"HeroAttack", 0.3f}, {"MonHit", 1},     {"DocCretical", 0.5f},
      {"MonHit", 1},       {"ItemDrop", 1},  {"HeroAttack", 0.3f}, {"BossHit", 1},    {"ItemTake", 1},
      {"DocAttack", 0.3f}, {"MonDie", 1},    {"HeroAttack", 0.3f}, {"AFG3200", 1},    {"ItemUse", 1}};
  const size_t frame = Rate / 60, length = Rate + Rate / 2;
  std::vector<Voice> voices;
  for (size_t f = 0; f * frame < Rate; ++f) {
    const auto& [name, volume] = cycle[f % cycle.size()];
    if (voices.size() >= EffectChannels) voices[voices.size() - EffectChannels].stop = f * frame;
    voices.push_back({&Clip(name), volume, f * frame, length});
  }
  const std::vector<float> sum = Sum(voices, "BGGame", LoudestMusicOffset(), length);
  ASSERT_GT(FullScale(sum), 0u) << "summed plainly, the second would clip";
  float gain = 1;
  const std::vector<float> out = Limited(sum, &gain);
  EXPECT_EQ(FullScale(out), 0u);
  EXPECT_LE(Peak(out), backend::SoftLimiter::Ceiling);
  EXPECT_GT(gain, 0.1f) << "turned down, not silenced";
}

TEST_F(GameMixTest, FifteenHitsStartedTogetherNeverReachFullScale) {
  std::vector<Voice> voices;
  for (int i = 0; i < EffectChannels; ++i) voices.push_back({&Clip("MonHit"), 1, Rate / 2, 2 * Rate});
  const std::vector<float> out = Limited(Sum(voices, "BGGame", LoudestMusicOffset(), Rate));
  EXPECT_EQ(FullScale(out), 0u);
}

// Ordinary play leaves the limiter idle: five taps a second, each followed by its hit, with
// a hero firing between them.
TEST_F(GameMixTest, OrdinaryTappingKeepsItsHeadroomAndPassesUntouched) {
  std::vector<Voice> voices;
  for (size_t t = 0; t < 10; ++t) {
    const size_t at = t * Rate / 5;
    voices.push_back({&Clip("DocAttack"), 0.3f, at, 4 * Rate});
    voices.push_back({&Clip("MonHit"), 1, at + Rate / 10, 4 * Rate});
    voices.push_back({&Clip("HeroAttack"), 0.3f, at + Rate / 20, 4 * Rate});
  }
  float gain = 0;
  const std::vector<float> sum = Sum(voices, "BGGame", LoudestMusicOffset(), 2 * Rate);
  Limited(sum, &gain);
  EXPECT_LT(Peak(sum), backend::SoftLimiter::Threshold);
  EXPECT_EQ(gain, 1.0f);
}

}  // namespace
