#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "backend/headless/SoundCatalog.h"
#include "backend/mix/Mixer.h"
#include "engine/AudioDevice.h"

namespace backend {

/// The engine's audio channels played through the Mixer: what every backend that makes sound
/// shares (the desktop hands the mixed frames to its device, the browser to Web Audio, tests
/// read them). Each channel is one voice of the mixer; clips are synthesised from the sound
/// catalogue's recipes, or decoded from WAV bytes.
///
/// A clip may be made later than it is first played: made on another thread and handed over
/// by AddClip (SetAwaited tells which are still coming), or made here on first use and the
/// rest a few at a time (MakeNext). A channel that played before its clip existed starts when
/// it does, if it loops or is still at its very start; a late effect is left out.
///
/// Single-threaded: a backend with an audio thread serialises these calls with Render.
class MixedAudio : public engine::AudioDevice {
 public:
  static constexpr float LatestStart = 0.1f;

  explicit MixedAudio(int sampleRate = 44100, int channels = 2);

  /// Clips still to be made from these recipes (the catalogue outlives this): on first use,
  /// or by MakeNext.
  void SetRecipes(const SoundCatalog& catalog);
  /// Makes the next clip of the recipes not made yet (those waited for first); false when
  /// every one is made.
  bool MakeNext();
  /// A clip made elsewhere (another thread) arrives.
  void AddClip(const std::string& name, std::vector<float> samples, bool music);
  /// Tells whether a clip not made yet is still coming, and asks for it first.
  void SetAwaited(std::function<bool(const std::string& name)> awaited) { this->awaited = std::move(awaited); }

  void Play(const engine::AudioChannel& channel) override;
  void Stop(const engine::AudioChannel& channel) override;
  void Pause(const engine::AudioChannel& channel) override;
  void Resume(const engine::AudioChannel& channel) override;
  void Update(const engine::AudioChannel& channel) override;
  void Release(const engine::AudioChannel& channel) override;
  bool LoadClip(engine::AudioClip& clip, std::string_view bytes, std::string* error) override;
  void UnloadClip(const engine::AudioClip& clip) override;

  void Suspend(bool suspended) { mixer.Suspend(suspended); }
  void Render(float* out, size_t frames, float* effects = nullptr, float* music = nullptr) {
    mixer.Render(out, frames, effects, music);
  }

  Mixer& GetMixer() { return mixer; }
  const Mixer& GetMixer() const { return mixer; }
  bool HasClip(std::string_view name) const { return clips.find(name) != clips.end(); }
  size_t ClipCount() const { return clips.size(); }

 private:
  struct Recipe {
    std::string name;
    const nlohmann::json* recipe;
    bool made = false;
  };
  bool Make(Recipe& r);
  Recipe* RecipeOf(std::string_view name);
  void StartWaiting(const std::string& name);
  static float VolumeOf(const engine::AudioChannel& c);

  Mixer mixer;
  std::vector<Recipe> recipes;
  std::map<std::string, MixClip, std::less<>> clips;
  std::vector<const engine::AudioChannel*> waiting;  // played before their clip was made
  std::function<bool(const std::string&)> awaited;
};

}  // namespace backend
