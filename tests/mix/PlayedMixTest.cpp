// The game's own sound while a player taps fast: the whole game booted headless, its channels
// played through the shared mix, the effects and the music measured apart with the standard
// meter. A fast tapper still hears the music, and the boss mode does not make the limiter pump.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "backend/headless/SoundCatalog.h"
#include "backend/mix/MixedAudio.h"
#include "battle/Game.h"
#include "data/DataManager.h"
#include "mix/AudioMeasure.h"
#include "support/GameHarness.h"

namespace {

using namespace audio_measure;

constexpr int Rate = 44100;
constexpr size_t FramesPerStep = Rate / 60;
constexpr const char* TapArea = "Canvas2d/3_Game/Game/TapArea";
constexpr const char* CrystalButton = "Canvas2d/3_Game/Game/Items_Bar/Bt_Item4";

class PlayedMixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(catalog.Load(backend::SoundCatalog::PathIn(DefaultAssetDir()), &error)) << error;
    audio.SetRecipes(catalog);
    while (audio.MakeNext()) {
    }
    game.SetPlayer([](LocalData& d) {
      d.Gold = core::Decimal::FromInt32(1000);
      d.Levels.Set(0, 12);
      d.Levels.Set(2, 3);  // critical shots: the arousal gauge fills
      for (int32_t hero : {1, 4, 7}) d.Heroes.Add(hero);
      d.Crystal = 3;
      d.Monster = 3;
    });
    ASSERT_TRUE(game.Boot()) << game.error;
    game.scene->SetAudioDevice(&audio);
    Step();
    ASSERT_TRUE(game.Tap("Canvas2d/1_Title/Title/Notice/Button"));
    Run(1.5, 0);
    ASSERT_TRUE(game.Tap("Canvas2d/2_Lobby/Lobby/BT/BT_Start"));
    Run(1.5, 0);
    ASSERT_TRUE(game.IsShown(TapArea));
    battle = game.Find("Canvas2d/3_Game/Game")->GetComponent<Game>();
    ASSERT_NE(battle, nullptr);
    // A monster that outlasts the run, so every tap of it is a shot at it.
    DataManager::Instance()->myInfo->SetHealthPoint(core::Decimal::FromUInt64(1000000000000ULL));
    Clear();
  }
  void TearDown() override {
    if (game.scene) game.scene->SetAudioDevice(nullptr);
  }

  // One frame of 1/60 s, a tap first when asked, and its sound.
  void Step(bool tap = false) {
    if (tap) game.scene->GetInput().Tap(GameHarness::CanvasCentre(*game.Find(TapArea)));
    game.Frame(1.0 / 60);
    const size_t at = effects.size();
    effects.resize(at + FramesPerStep);
    music.resize(at + FramesPerStep);
    out.resize(2 * (at + FramesPerStep));
    audio.Render(out.data() + 2 * at, FramesPerStep, effects.data() + at, music.data() + at);
  }
  // `seconds` of frames, a tap every `tapEvery` frames (0: none).
  void Run(double seconds, int tapEvery) {
    const int steps = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < steps; ++i) Step(tapEvery > 0 && i % tapEvery == 0);
  }
  void Clear() {
    effects.clear();
    music.clear();
    out.clear();
    renderedBefore = audio.GetMixer().FramesRendered();
    reducedBefore = audio.GetMixer().FramesReducedOverOneDb();
  }
  double ShareReducedOverOneDb() const {
    const double frames = static_cast<double>(audio.GetMixer().FramesRendered() - renderedBefore);
    return frames > 0 ? static_cast<double>(audio.GetMixer().FramesReducedOverOneDb() - reducedBefore) / frames : 0;
  }

  GameHarness game;
  backend::SoundCatalog catalog;
  backend::MixedAudio audio{Rate, 2};
  Game* battle = nullptr;
  std::vector<float> effects, music, out;
  uint64_t renderedBefore = 0, reducedBefore = 0;
};

TEST_F(PlayedMixTest, TwentySecondsOfTwelveTapsASecondLeaveTheMusicAudible) {
  Run(20, 5);
  const double fx = IntegratedLoudness(effects, Rate), bgm = IntegratedLoudness(music, Rate);
  std::printf("normal battle, 12 taps/s: effects %.1f LUFS, music %.1f LUFS, gain reduction over 1 dB %.1f %%\n",
              fx, bgm, 100 * ShareReducedOverOneDb());
  EXPECT_GT(bgm, -40) << "the battle music plays";
  EXPECT_LE(fx - bgm, 6.0) << "the effects stay within 6 LU of the music";
  EXPECT_GE(fx - bgm, 0.0) << "and still stand out of it";
}

TEST_F(PlayedMixTest, TheBossModeTappedFastDoesNotMakeTheLimiterPump) {
  Step();
  ASSERT_TRUE(game.Tap(CrystalButton));
  for (int i = 0; i < 120 && battle->mode != Game::PlayMode::BossMonster; ++i) Step();
  ASSERT_EQ(battle->mode, Game::PlayMode::BossMonster);
  Clear();
  Run(14, 5);
  ASSERT_EQ(battle->mode, Game::PlayMode::BossMonster) << "measured inside the boss mode";
  const double fx = IntegratedLoudness(effects, Rate), bgm = IntegratedLoudness(music, Rate);
  const double reduced = ShareReducedOverOneDb();
  std::printf("boss mode, 12 taps/s: effects %.1f LUFS, music %.1f LUFS, gain reduction over 1 dB %.1f %%\n", fx,
              bgm, 100 * reduced);
  EXPECT_LT(reduced, 0.10) << "the limiter turns the mix down by more than a decibel only now and then";
  EXPECT_LE(fx - bgm, 6.0);
}

}  // namespace
