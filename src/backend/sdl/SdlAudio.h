#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/mix/MixedAudio.h"
#include "engine/AudioDevice.h"

namespace backend {

class SoundCatalog;

/// Plays the engine's audio channels on an SDL audio device: the mix is the shared one
/// (MixedAudio, the same the browser plays), rendered in floating point on SDL's audio thread
/// and limited so overlapping sounds never clip; SDL converts it to what the device takes.
/// Without an audio device everything is silent and the engine's channels go on keeping time
/// by themselves.
///
/// Opening in the background (as the program does) opens the device and makes the clips on a
/// thread of their own, the clips asked for first, while the game starts at once; a build
/// without threads makes each clip on its first use and the others a few a frame. A machine
/// without a device costs the game nothing but that thread.
class SdlAudio : public engine::AudioDevice {
 public:
  static constexpr int Rate = 44100;
  static constexpr int OutputChannels = 2;

  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  /// Opens the audio device and synthesises every sound of the catalogue, and waits for both.
  /// False (with a log line) when there is no device: the game then runs silent.
  bool Open(const SoundCatalog& catalog);
  /// The same without waiting; call Pump once per frame.
  void OpenInBackground(const SoundCatalog& catalog);
  /// Takes in what has been made meanwhile and starts the channels that waited for it. Main
  /// thread, once per frame.
  void Pump();
  /// The device is still being opened or clips are still being made.
  bool IsStarting() const;
  void Close();
  bool IsOpen() const { return open; }

  void Play(const engine::AudioChannel& channel) override;
  void Stop(const engine::AudioChannel& channel) override;
  void Pause(const engine::AudioChannel& channel) override;
  void Resume(const engine::AudioChannel& channel) override;
  void Update(const engine::AudioChannel& channel) override;
  void Release(const engine::AudioChannel& channel) override;
  /// Reads WAV sounds (of asset packages).
  bool LoadClip(engine::AudioClip& clip, std::string_view bytes, std::string* error) override;
  void UnloadClip(const engine::AudioClip& clip) override;

  /// Holds or continues every sound while the application is in the background, without
  /// touching what the engine's channels paused themselves.
  void Suspend(bool suspended);

  /// The device's sample rate (0 while closed) and how many clips were made.
  int SampleRate() const { return open ? Rate : 0; }
  size_t ClipCount() const { return mixed.ClipCount(); }
  /// What the mixer plays for a channel (read under the device's lock).
  bool IsPlaying(const engine::AudioChannel& channel) const;
  bool IsPaused(const engine::AudioChannel& channel) const;
  float VolumeOf(const engine::AudioChannel& channel) const;
  /// Whether the final mix goes through the limiter: always, while open.
  bool IsLimited() const { return open; }

 private:
  struct Maker;  // the background thread and what it shares with the main thread
  class Locked;  // holds the device's lock for a scope

  static void Callback(void* user, uint8_t* stream, int bytes);
  /// Opens SDL's default device, paused; `started` tells whether this started SDL's audio.
  bool OpenDevice(std::string& error, uint32_t& device, bool& started);
  void CloseDevice();
  void EndMaker();

  MixedAudio mixed{Rate, OutputChannels};
  const SoundCatalog* catalog = nullptr;
  uint32_t device = 0;
  bool open = false;
  bool audioStarted = false;  // this object started SDL's audio subsystem
  bool failed = false;        // no device: nothing is ever played
  bool onFrames = false;      // without threads: the device and the clips come in Pump
  std::unique_ptr<Maker> maker;
};

}  // namespace backend
