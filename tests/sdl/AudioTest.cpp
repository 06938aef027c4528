#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "backend/headless/SoundCatalog.h"
#include "backend/sdl/SdlAudio.h"
#include "engine/AudioChannel.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "platform/Threads.h"
#include "support/LogCapture.h"

namespace {

// Runs on SDL's dummy audio driver: a real mixer without a sound card.
class SdlAudioTest : public ::testing::Test {
 protected:
  // The recipe with the unknown wave is there to be skipped: the catalog still parses, and two
  // clips are left to play. The clips registered below repeat the recipes' names and lengths.
  void SetUp() override {
    ASSERT_TRUE(catalog.Parse(R"({"sounds": {
        "Blip": {"length": 0.2, "layers": [{"wave": "square", "freq": 800}]},
        "Song": {"length": 2, "loop": true, "tempo": 120, "layers": [{"notes": "C4 E4 G4 C5"}]},
        "Broken": {"length": 1, "layers": [{"wave": "organ", "freq": 1}]}}})"));
    // A skip here also keeps the test body from running, but TearDown still runs, so that must
    // work when no device was given to the scene.
    if (!audio.Open(catalog)) GTEST_SKIP() << "no dummy audio driver";
    scene.SetAudioDevice(&audio);
    blip = engine::Resources::Get().AddClip("Sounds/Blip", 0.2f);
    song = engine::Resources::Get().AddClip("Sounds/Song", 2);
  }
  // Ends the scene while the device still exists, then empties the clip registry, which is shared
  // by the whole process and would carry these clips into the next test.
  void TearDown() override {
    scene.ApplicationQuit();
    engine::Resources::Get().Clear();
  }
  engine::AudioChannel* Channel(const char* name) {
    return scene.CreateObject(name)->AddComponent<engine::AudioChannel>();
  }

  // Members are destroyed in reverse order: the scene with its channels first, then the device,
  // then the catalog. Keep this order when adding members.
  backend::SoundCatalog catalog;
  backend::SdlAudio audio;  // outlives the scene's channels
  engine::Scene scene;
  const engine::AudioClip* blip = nullptr;
  const engine::AudioClip* song = nullptr;
};

TEST_F(SdlAudioTest, TheDeviceTakesTheFloatMixThroughTheLimiter) {
  EXPECT_EQ(audio.SampleRate(), backend::SdlAudio::Rate);
  EXPECT_TRUE(audio.IsLimited());
  audio.Close();
  EXPECT_FALSE(audio.IsLimited());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "closing gives SDL's audio back";
}

TEST_F(SdlAudioTest, EachEngineChannelIsAVoiceOfItsOwn) {
  EXPECT_EQ(audio.ClipCount(), 2u) << "a recipe that cannot be made is skipped";
  engine::AudioChannel* a = Channel("A");
  engine::AudioChannel* b = Channel("B");
  a->clip = blip;
  b->clip = song;
  b->SetLoop(true);
  a->Play();
  b->Play();
  EXPECT_TRUE(audio.IsPlaying(*a));
  EXPECT_TRUE(audio.IsPlaying(*b));

  b->SetVolume(0.5f);
  EXPECT_FLOAT_EQ(audio.VolumeOf(*b), 0.5f);
  b->SetMute(true);
  EXPECT_FLOAT_EQ(audio.VolumeOf(*b), 0.0f);

  b->Pause();
  EXPECT_TRUE(audio.IsPaused(*b));
  b->UnPause();
  EXPECT_FALSE(audio.IsPaused(*b));
  a->Stop();
  EXPECT_FALSE(audio.IsPlaying(*a));

  scene.Destroy(b->GetObject());
  scene.Step(0.01);
  EXPECT_FALSE(audio.IsPlaying(*b)) << "a channel that goes away stops its sound";
}

TEST_F(SdlAudioTest, UnknownClipsAndPitchesPlaySafely) {
  engine::AudioChannel* c = Channel("C");
  c->clip = engine::Resources::Get().AddClip("Sounds/Nothing", 1);
  c->Play();
  EXPECT_FALSE(audio.IsPlaying(*c));
  c->clip = blip;
  c->SetPitch(1.5f);
  c->Play();
  EXPECT_TRUE(audio.IsPlaying(*c));
}

// An audio driver that does not exist stands for a machine without a sound card; the driver
// set before is back when the guard goes, however the test ends.
class NoAudioDevice {
 public:
  NoAudioDevice() {
    // The value is copied at once, because the pointer from getenv may not survive the setenv
    // below. An empty optional records that the variable was not set, so the destructor can remove
    // it again.
    if (const char* before = std::getenv("SDL_AUDIODRIVER")) saved = before;
    setenv("SDL_AUDIODRIVER", "nonexistent", 1);
  }
  ~NoAudioDevice() {
    if (saved) setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
  }
  NoAudioDevice(const NoAudioDevice&) = delete;
  NoAudioDevice& operator=(const NoAudioDevice&) = delete;

 private:
  std::optional<std::string> saved;
};

TEST(SdlAudioWithoutDevice, TheGameRunsSilentWithOneClearLine) {
  // Comes first so that it is in place before SDL looks for a driver and is undone after the
  // device has gone.
  const NoAudioDevice noDevice;
  backend::SoundCatalog catalog;
  ASSERT_TRUE(catalog.Parse(R"({"sounds": {"Blip": {"length": 0.2, "layers": [{"wave": "square", "freq": 800}]}}})"));
  LogCapture log;
  {
    backend::SdlAudio audio;
    EXPECT_FALSE(audio.Open(catalog));
    EXPECT_FALSE(audio.IsOpen());
    EXPECT_EQ(log.Count("no audio device"), 1);
    EXPECT_EQ(log.Count("runs silent"), 1);
    // A failed open must also shut down the audio subsystem it had started.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "nothing of SDL's audio is left started";

    // As the program does: no device is given to the scene, and its channels keep time alone.
    engine::Scene scene;
    const engine::AudioClip* blip = engine::Resources::Get().AddClip("Sounds/Blip", 0.2f);
    auto* channel = scene.CreateObject("Effect")->AddComponent<engine::AudioChannel>();
    channel->clip = blip;
    channel->Play();
    EXPECT_TRUE(channel->IsPlaying());
    // Thirty steps of 1/60 are half a second of game time, well past the clip's 0.2 seconds.
    for (int i = 0; i < 30; ++i) scene.Step(1.0 / 60);
    EXPECT_FALSE(channel->IsPlaying()) << "the clip ended on time";
    scene.ApplicationQuit();
    engine::Resources::Get().Clear();
    audio.Close();
  }
}

// The program opens the device and makes its sounds on a thread while the game starts: what
// was played meanwhile starts once its clip is made, and a missing device is only a log line.
bool WaitForStart(backend::SdlAudio& audio, engine::Scene& scene) {
  // Gives up after 5000 rounds of at least a millisecond each, so a thread that hangs fails the
  // test instead of blocking it. Stepping by zero runs the scene without using up play time of the
  // waiting clips.
  for (int i = 0; i < 5000 && audio.IsStarting(); ++i) {
    audio.Pump();
    scene.Step(0);
    SDL_Delay(1);
  }
  // The thread may finish between the last Pump in the loop and the check that ends it; this call
  // picks up that result.
  audio.Pump();
  return !audio.IsStarting();
}

TEST(SdlAudioInBackground, WhatWasPlayedBeforeItsClipWasMadeStartsWhenItIs) {
  backend::SoundCatalog catalog;
  ASSERT_TRUE(catalog.Parse(R"({"sounds": {
      "Blip": {"length": 0.2, "layers": [{"wave": "square", "freq": 800}]},
      "Song": {"length": 2, "loop": true, "tempo": 120, "layers": [{"notes": "C4 E4 G4 C5"}]}}})"));
  backend::SdlAudio audio;
  {
    engine::Scene scene;
    scene.SetAudioDevice(&audio);
    audio.OpenInBackground(catalog);
    auto* music = scene.CreateObject("Music")->AddComponent<engine::AudioChannel>();
    music->clip = engine::Resources::Get().AddClip("Sounds/Song", 2);
    music->SetLoop(true);
    music->Play();
    auto* gone = scene.CreateObject("Gone")->AddComponent<engine::AudioChannel>();
    gone->clip = engine::Resources::Get().AddClip("Sounds/Blip", 0.2f);
    gone->Play();
    scene.Destroy(gone->GetObject());  // a channel that goes away while it waits
    ASSERT_TRUE(WaitForStart(audio, scene));
    if (!audio.IsOpen()) GTEST_SKIP() << "no dummy audio driver";
    EXPECT_EQ(audio.ClipCount(), 2u);
    EXPECT_TRUE(audio.IsPlaying(*music));
    scene.ApplicationQuit();
  }
  audio.Close();
  engine::Resources::Get().Clear();
}

// Without threads the frame's Pump does the maker's work: the device on the first frame, a
// sound a channel plays at once on the next, the others a few milliseconds per frame.
TEST(SdlAudioOnTheFrame, TheDeviceComesFirstThenWhatIsPlayedThenTheRestOverFrames) {
  if constexpr (platform::HasThreads) GTEST_SKIP() << "this build makes its sounds on a thread";
  std::string sounds = R"({"sounds": {)";
  for (int i = 0; i < 30; ++i) {
    char entry[96];
    std::snprintf(entry, sizeof entry, R"(%s"Tone%d": {"length": 4, "layers": [{"freq": %d}]})", i ? ", " : "", i,
                  200 + 10 * i);
    sounds.append(entry);
  }
  sounds.append("}}");
  backend::SoundCatalog catalog;
  ASSERT_TRUE(catalog.Parse(sounds));
  backend::SdlAudio audio;
  {
    engine::Scene scene;
    scene.SetAudioDevice(&audio);
    audio.OpenInBackground(catalog);
    EXPECT_EQ(audio.ClipCount(), 0u) << "nothing is made before the first frame";
    audio.Pump();
    if (!audio.IsOpen()) GTEST_SKIP() << "no dummy audio driver";
    EXPECT_EQ(audio.ClipCount(), 0u) << "the first frame opens the device only";
    auto* late = scene.CreateObject("Late")->AddComponent<engine::AudioChannel>();
    late->clip = engine::Resources::Get().AddClip("Sounds/Tone29", 4);
    late->Play();
    audio.Pump();
    EXPECT_TRUE(audio.IsPlaying(*late)) << "the sound played is made at once and starts";
    EXPECT_LT(audio.ClipCount(), 30u) << "the rest is spread over later frames";
    int frames = 0;
    while (audio.IsStarting() && frames < 10000) {
      audio.Pump();
      ++frames;
    }
    EXPECT_EQ(audio.ClipCount(), 30u);
    EXPECT_GT(frames, 1);
    scene.ApplicationQuit();
  }
  audio.Close();
  engine::Resources::Get().Clear();
}

TEST(SdlAudioInBackground, WithoutADeviceTheGameStartsAtOnceAndRunsSilent) {
  const NoAudioDevice noDevice;
  backend::SoundCatalog catalog;
  ASSERT_TRUE(catalog.Parse(R"({"sounds": {"Blip": {"length": 0.2, "layers": [{"wave": "square", "freq": 800}]}}})"));
  LogCapture log;
  {
    backend::SdlAudio audio;
    engine::Scene scene;
    // Unlike the test without a thread, the scene is given the device before it is known to be
    // missing, so the waiting channel must fall back to keeping time alone.
    scene.SetAudioDevice(&audio);
    audio.OpenInBackground(catalog);
    auto* channel = scene.CreateObject("Effect")->AddComponent<engine::AudioChannel>();
    channel->clip = engine::Resources::Get().AddClip("Sounds/Blip", 0.2f);
    channel->Play();
    ASSERT_TRUE(WaitForStart(audio, scene));
    EXPECT_FALSE(audio.IsOpen());
    EXPECT_EQ(log.Count("no audio device"), 1);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    for (int i = 0; i < 30; ++i) {
      audio.Pump();
      scene.Step(1.0 / 60);
    }
    EXPECT_FALSE(channel->IsPlaying()) << "the clip ended on time";
    scene.ApplicationQuit();
    audio.Close();
  }
  engine::Resources::Get().Clear();
}

}  // namespace
