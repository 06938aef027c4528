#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"

namespace backend {

/// Records what the audio channels do instead of making sound. Decodes WAV sounds for their
/// length and keeps nothing else of them.
class HeadlessAudio : public engine::AudioDevice {
 public:
  struct Event {
    enum class Kind { Play, Stop, Pause, Resume };
    Kind kind;
    std::string clip;
    const engine::AudioChannel* channel;
    float volume;
    bool loop;
  };

  void Play(const engine::AudioChannel& channel) override;
  void Stop(const engine::AudioChannel& channel) override;
  void Pause(const engine::AudioChannel& channel) override;
  void Resume(const engine::AudioChannel& channel) override;
  void Update(const engine::AudioChannel&) override {}
  void Release(const engine::AudioChannel&) override {}
  bool LoadClip(engine::AudioClip& clip, std::string_view bytes, std::string* error) override;
  void UnloadClip(const engine::AudioClip& clip) override;

  /// How often a clip of this name was started.
  int PlayCount(const std::string& clip) const;
  void Clear() { events.clear(); }

  std::vector<Event> events;
  /// The keys of the clips decoded and not yet unloaded.
  std::set<std::string> loadedClips;
};

}  // namespace backend
