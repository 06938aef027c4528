#pragma once

namespace engine {

class AudioChannel;

/// Where audio channels send what they do: the SDL mixer, or a recorder in tests.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void Play(const AudioChannel& channel) = 0;
  virtual void Stop(const AudioChannel& channel) = 0;
  virtual void Pause(const AudioChannel& channel) = 0;
  virtual void Resume(const AudioChannel& channel) = 0;
  /// Volume, pitch, loop or mute changed while the channel has a clip.
  virtual void Update(const AudioChannel& channel) = 0;
  /// The channel is going away.
  virtual void Release(const AudioChannel& channel) = 0;
};

}  // namespace engine
