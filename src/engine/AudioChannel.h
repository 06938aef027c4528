#pragma once
#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace engine {

class AudioDevice;

/// One voice: plays a clip at a volume and pitch, once or looping. The channel keeps its own
/// play position from the frame clock, so whether it is playing is the same on every backend.
class AudioChannel : public Component {
 public:
  ENGINE_COMPONENT(AudioChannel)
  AudioChannel() = default;
  AudioChannel(const AudioChannel& other);
  ~AudioChannel() override;

  const AudioClip* clip = nullptr;

  float Volume() const { return volume; }
  void SetVolume(float value);
  float Pitch() const { return pitch; }
  void SetPitch(float value);
  bool Loop() const { return loop; }
  void SetLoop(bool value);
  bool Mute() const { return mute; }
  void SetMute(bool value);

  /// Starts the clip from its beginning (cutting off what played).
  void Play();
  void Stop();
  void Pause();
  /// Continues a paused clip.
  void UnPause();
  bool IsPlaying() const { return playing; }
  bool IsPaused() const { return paused; }
  /// Seconds into the clip.
  float Time() const { return time; }
  /// Number of Play calls so far (tests read it).
  int PlayCount() const { return plays; }

  /// Advances the play position; called once per frame by the scene.
  void Tick(float unscaledDeltaTime);
  void SetDevice(AudioDevice* value) { device = value; }

 private:
  AudioDevice* device = nullptr;
  float volume = 1, pitch = 1, time = 0;
  bool loop = false, mute = false, playing = false, paused = false;
  int plays = 0;
};

}  // namespace engine
