#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "backend/headless/HeadlessSystem.h"
#include "engine/AudioDevice.h"
#include "engine/Math.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
class MyInfo;

namespace sim {

/// Counts the effects the game starts and makes no sound; it keeps nothing else, so a run of
/// many hours holds no growing log.
class CountingAudio : public engine::AudioDevice {
 public:
  void Play(const engine::AudioChannel& channel) override;
  void Stop(const engine::AudioChannel&) override {}
  void Pause(const engine::AudioChannel&) override {}
  void Resume(const engine::AudioChannel&) override {}
  void Update(const engine::AudioChannel&) override {}
  void Release(const engine::AudioChannel&) override {}

  uint64_t wizardAttacks = 0;
  uint64_t heroAttacks = 0;
};

/// The whole game booted headless, exactly as the program boots it (the same scene files,
/// managers and rules), driven only through its input: taps at canvas points, presses of
/// objects, drags and the back key. Game time advances by a fixed frame step; the system clock
/// advances with it.
class SimGame {
 public:
  struct Setup {
    std::string assetDir;
    uint64_t seed = 1;
    double frameSeconds = 1.0 / 60.0;
    /// Store contents to start from (the two records), empty for a new player.
    std::map<std::string, std::string> store;
  };

  explicit SimGame(Setup setup);
  ~SimGame();
  SimGame(const SimGame&) = delete;
  SimGame& operator=(const SimGame&) = delete;

  /// Registers the sound clips and loads the scene files. False with `error`.
  bool Boot(std::string* error);

  /// One frame: the queued input is delivered, then the game runs.
  void Frame();
  double GameSeconds() const { return gameSeconds; }
  double FrameSeconds() const { return setup.frameSeconds; }

  // Input, delivered in the next frame.
  void Tap(engine::Vector2 canvasPoint);
  /// A tap at the centre of the object's rectangle; false when it is missing or hidden.
  bool Press(const engine::SceneObject* object);
  bool Press(std::string_view path);
  void Back();
  /// Drags pointer 0 from `from` to `to` over `frames` frames (this runs them) and releases
  /// it; the last frame holds still so a strip stops where it was left.
  void Drag(engine::Vector2 from, engine::Vector2 to, int frames);

  // What the player sees.
  engine::Scene& GetScene() { return *scene; }
  engine::SceneObject* Find(std::string_view path) const;
  bool IsShown(std::string_view path) const;
  static bool IsShown(const engine::SceneObject* object);
  const MyInfo* Info() const;
  /// The canvas point at the middle of an object's rectangle.
  static engine::Vector2 Centre(const engine::SceneObject& object);

  uint64_t Taps() const { return taps; }
  const CountingAudio& Audio() const { return audio; }
  /// The preference store the game saves into.
  const platform::MemoryPrefsStore& Store() const { return prefs; }

 private:
  Setup setup;
  platform::MemoryPrefsStore prefs;
  backend::HeadlessSystem system;
  platform::RandomSource random;
  platform::Services saved;
  CountingAudio audio;
  std::unique_ptr<engine::Scene> scene;
  double gameSeconds = 0;
  uint64_t taps = 0;
  int nextPointer = 0;
};

}  // namespace sim
