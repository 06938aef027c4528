#pragma once
#include <string>
#include <string_view>

namespace engine {

class AudioChannel;
struct AudioClip;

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

  /// Decodes an encoded sound (a sound file's bytes) and keeps its samples under
  /// `clip.source`, setting `clip.length`. False with the reason when the bytes are not a
  /// sound this device reads.
  virtual bool LoadClip(AudioClip& clip, std::string_view bytes, std::string* error) {
    (void)clip, (void)bytes;
    if (error) *error = "this audio device decodes no sounds";
    return false;
  }
  /// Forgets the samples of a clip made by LoadClip.
  virtual void UnloadClip(const AudioClip& clip) { (void)clip; }
};

}  // namespace engine
