#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/headless/SoundCatalog.h"
#include "backend/mix/Synth.h"
#include "engine/Resources.h"
#include "mix/AudioMeasure.h"

namespace {

using backend::Synth;
using backend::SynthRecipe;
using nlohmann::json;

SynthRecipe ParseOk(const json& j) {
  SynthRecipe r;
  std::string error;
  EXPECT_TRUE(Synth::Parse(j, r, &error)) << error;
  return r;
}

float Peak(const std::vector<float>& s, size_t from, size_t to) {
  float p = 0;
  for (size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}

TEST(Synth, ClipHasExactlyItsLengthInSamples) {
  const json recipe = json::parse(R"({"length": 0.25, "layers": [
      {"wave": "square", "freq": 440, "duration": 0.05, "attack": 0, "decay": 0, "sustain": 1, "release": 0}]})");
  const SynthRecipe r = ParseOk(recipe);
  EXPECT_EQ(Synth::Render(r, 44100).size(), 11025u);
  EXPECT_EQ(Synth::Render(r, 48000).size(), 12000u);
  const std::vector<float> s = Synth::Render(r, 48000);
  EXPECT_GT(Peak(s, 0, 2400), 0.4f) << "sounds for its 50 ms";
  EXPECT_EQ(Peak(s, 2401, s.size()), 0.0f) << "and is silent after them";
}

TEST(Synth, SineHasItsPitch) {
  const SynthRecipe r = ParseOk(json::parse(
      R"({"length": 1, "layers": [{"wave": "sine", "note": "A4", "attack": 0, "decay": 0, "sustain": 1, "release": 0}]})"));
  const std::vector<float> s = Synth::Render(r, 44100);
  int crossings = 0;
  for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0) ? 1 : 0;
  EXPECT_NEAR(crossings, 880, 2);
}

TEST(Synth, NotesFollowTheTempo) {
  // 120 beats per minute: "C4 R E4:2" puts E4 at 1.0 s, held for 2 beats x legato.
  const SynthRecipe r = ParseOk(json::parse(R"({"length": 2.5, "tempo": 120, "layers": [
      {"wave": "triangle", "notes": "C4 R E4:2", "legato": 0.5, "attack": 0, "decay": 0, "sustain": 1, "release": 0}]})"));
  ASSERT_EQ(r.layers[0].notes.size(), 2u);
  EXPECT_FLOAT_EQ(r.layers[0].notes[1].start, 1.0f);
  EXPECT_FLOAT_EQ(r.layers[0].notes[1].gate, 0.5f);
  EXPECT_FLOAT_EQ(r.layers[0].sequenceLength, 2.0f);
  EXPECT_NEAR(r.layers[0].notes[1].frequencies[0], 329.63f, 0.01f);
  const std::vector<float> s = Synth::Render(r, 8000);
  EXPECT_GT(Peak(s, 0, 2000), 0.4f);
  EXPECT_EQ(Peak(s, 2100, 7900), 0.0f) << "the rest is silent";
  EXPECT_GT(Peak(s, 8000, 12000), 0.4f);
}

TEST(Synth, LoopingTailsWrapToTheStart) {
  const char* text = R"({"length": 1, "loop": %s, "layers": [
      {"wave": "square", "freq": 200, "start": 0.9, "duration": 0.2, "attack": 0, "decay": 0, "sustain": 1, "release": 0}]})";
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, text, "true");
  const std::vector<float> looped = Synth::Render(ParseOk(json::parse(buffer)), 1000);
  std::snprintf(buffer, sizeof buffer, text, "false");
  const std::vector<float> once = Synth::Render(ParseOk(json::parse(buffer)), 1000);
  EXPECT_GT(Peak(looped, 0, 100), 0.4f);
  EXPECT_EQ(Peak(once, 0, 100), 0.0f);
  EXPECT_EQ(looped.size(), 1000u);
}

SynthRecipe Tone(const char* wave, float freq, float duty) {
  char text[256];
  std::snprintf(text, sizeof text,
                R"({"length": 1, "layers": [{"wave": "%s", "freq": %g, "duty": %g, "attack": 0, "decay": 0,
                    "sustain": 1, "release": 0, "gain": 0.5}]})",
                wave, freq, duty);
  return ParseOk(json::parse(text));
}

TEST(Synth, SquareAndSawKeepTheirHarmonicsWithoutFoldingBackTheOnesAboveHalfTheRate) {
  using audio_measure::Amplitude;
  constexpr int Rate = 44100;
  constexpr double F = 1760;
  for (const char* wave : {"square", "saw"}) {
    SCOPED_TRACE(wave);
    const std::vector<float> s = Synth::Render(Tone(wave, F, 0.5f), Rate);
    const double fundamental = Amplitude(s, Rate, F);
    EXPECT_GT(Amplitude(s, Rate, 3 * F), fundamental / 4) << "the third harmonic stays";
    // The 21st and 23rd harmonics (36,960 and 40,480 Hz) would fold to 7,140 and 3,620 Hz.
    for (double alias : {Rate - 21 * F, Rate - 23 * F})
      EXPECT_LT(Amplitude(s, Rate, alias), fundamental * 0.005) << alias << " Hz, at least 46 dB down";
  }
}

TEST(Synth, SquaresOfAnyDutyAreCentredOnZero) {
  for (float duty : {0.125f, 0.25f, 0.5f, 0.75f}) {
    const std::vector<float> s = Synth::Render(Tone("square", 220, duty), 44100);
    EXPECT_NEAR(audio_measure::Mean(s), 0, 1e-3) << duty;
    EXPECT_LT(audio_measure::Peak(s), 0.99) << duty << ": neither side reaches full scale first";
  }
}

TEST(Synth, BadRecipesAreRefusedWithAReason) {
  for (const char* text : {
           R"({"layers": [{"freq": 100}]})",                                  // no length
           R"({"length": 1})",                                                // no layers
           R"({"length": 1, "layers": [{"wave": "organ", "freq": 100}]})",   // unknown wave
           R"({"length": 1, "layers": [{"wave": "sine"}]})",                 // no pitch
           R"({"length": 1, "layers": [{"notes": "C4 E4"}]})",               // no tempo
           R"({"length": 1, "tempo": 60, "layers": [{"notes": "C4 H9"}]})",  // bad note
           R"({"length": 1, "tempo": 60, "layers": [{"notes": "C4:0"}]})",   // zero beats
       }) {
    SynthRecipe r;
    std::string error;
    EXPECT_FALSE(Synth::Parse(json::parse(text), r, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(Synth, NoteNames) {
  EXPECT_FLOAT_EQ(Synth::NoteFrequency("A4"), 440.0f);
  EXPECT_NEAR(Synth::NoteFrequency("C4"), 261.63f, 0.01f);
  EXPECT_NEAR(Synth::NoteFrequency("C#4"), Synth::NoteFrequency("Db4"), 1e-3f);
  EXPECT_NEAR(Synth::NoteFrequency("A5"), 880.0f, 1e-2f);
  EXPECT_EQ(Synth::NoteFrequency("H4"), 0.0f);
  EXPECT_EQ(Synth::NoteFrequency("A"), 0.0f);
  EXPECT_EQ(Synth::NoteFrequency("A44"), 0.0f);
}

class GameSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(catalog.Load(backend::SoundCatalog::PathIn(AssetDir()), &error)) << error;
  }
  static std::string AssetDir() { return std::string(ORVALITH_TEST_DIR) + "/../assets"; }
  backend::SoundCatalog catalog;
};

TEST_F(GameSounds, EverySoundOfTheGameIsThereAndSynthesises) {
  const char* effects[] = {"Button", "ItemUse", "Upgrade", "HeroBorn", "DocAttack", "DocCretical", "HeroAttack",
                           "MonHit", "MonDie", "BossHit", "ItemDrop", "ItemTake", "AFG3200"};
  const char* music[] = {"BGLobby", "BGGame", "BGSpace"};
  EXPECT_EQ(catalog.Entries().size(), std::size(effects) + std::size(music));
  for (const char* name : effects) {
    const auto* e = catalog.Find(name);
    ASSERT_NE(e, nullptr) << name;
    EXPECT_FALSE(e->loop) << name;
    EXPECT_LE(e->length, 2.0f) << name;
  }
  for (const char* name : music) {
    const auto* e = catalog.Find(name);
    ASSERT_NE(e, nullptr) << name;
    EXPECT_TRUE(e->loop) << name;
    EXPECT_GE(e->length, 8.0f) << name;
    EXPECT_LE(e->length, 16.0f) << name;
  }
  for (const auto& e : catalog.Entries()) {
    SynthRecipe r;
    std::string error;
    ASSERT_TRUE(Synth::Parse(e.recipe, r, &error)) << e.name << ": " << error;
    const std::vector<float> s = Synth::Render(r, 22050);
    EXPECT_EQ(s.size(), Synth::SampleCount(e.length, 22050)) << e.name;
    EXPECT_GT(Peak(s, 0, s.size()), 0.1f) << e.name << " is audible";
    size_t clipped = 0;
    for (float v : s) clipped += std::fabs(v) >= 0.999f ? 1 : 0;
    EXPECT_LT(clipped, s.size() / 1000 + 1) << e.name << " does not clip";
    // A loop that is not exactly as long as its bars would stumble where it wraps.
    if (e.loop) {
      for (const auto& layer : r.layers) {
        if (layer.sequenceLength > 0) {
          EXPECT_NEAR(layer.sequenceLength, e.length, 1e-3) << e.name;
        }
      }
    }
  }
}

TEST_F(GameSounds, HeadlessRunsRegisterEveryClipWithItsLength) {
  engine::Resources::Get().Clear();
  EXPECT_EQ(backend::RegisterSoundClips(AssetDir()), 16);
  const engine::AudioClip* clip = engine::Resources::Get().FindClip("Sounds/BGGame");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "BGGame");
  EXPECT_FLOAT_EQ(clip->length, catalog.Find("BGGame")->length);
  EXPECT_EQ(backend::RegisterSoundClips("no-such-folder"), 0);
  engine::Resources::Get().Clear();
}

TEST(SoundCatalog, EntriesWithoutLengthAreSkipped) {
  backend::SoundCatalog catalog;
  ASSERT_TRUE(catalog.Parse(R"({"sounds": {"A": {"length": 0.5, "layers": []}, "B": {"layers": []},
                                           "C": {"length": -1}}})"));
  ASSERT_EQ(catalog.Entries().size(), 1u);
  EXPECT_EQ(catalog.Entries()[0].name, "A");
  EXPECT_FALSE(catalog.Parse("{not json"));
  EXPECT_FALSE(catalog.Parse(R"({"music": {}})"));
}

}  // namespace
