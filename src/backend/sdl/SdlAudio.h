#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/AudioDevice.h"

struct Mix_Chunk;

namespace backend {

class SoftLimiter;
class SoundCatalog;

/// Plays the engine's audio channels through SDL_mixer: each engine channel takes a mixer
/// channel of its own while it has something to play; clips are synthesised from the sound
/// catalogue's recipes. The channels are summed in floating point and the sum goes through a
/// soft limiter, so overlapping sounds never clip. Without an audio device everything is silent
/// and the engine's channels go on keeping time by themselves.
///
/// Opening in the background (as the program does) opens the device and makes the clips on a
/// thread of their own, the clips asked for first, while the game starts at once: a channel that
/// plays a clip not made yet starts as soon as it is, if it loops or is still at its very start
/// (a late effect is left out). A machine without a device costs the game nothing but that
/// thread. A build without threads does the same work in Pump, on the frame: the device on the
/// first frame, then the clips a channel asked for, then a few milliseconds of the others per
/// frame until all are made.
class SdlAudio : public engine::AudioDevice {
 public:
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  /// Opens the audio device and synthesises every sound of the catalogue, and waits for both.
  /// False (with a log line) when there is no device: the game then runs silent.
  bool Open(const SoundCatalog& catalog);
  /// The same without waiting; call Pump once per frame.
  void OpenInBackground(const SoundCatalog& catalog);
  /// Takes in what the background thread has made and starts the channels that waited for it.
  /// Main thread, once per frame.
  void Pump();
  /// The background thread is still opening the device or making clips.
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
  int SampleRate() const { return rate; }
  size_t ClipCount() const { return clips.size(); }
  /// The mixer channel an engine channel plays on, or -1.
  int MixerChannelOf(const engine::AudioChannel& channel) const;
  /// Whether the final mix goes through the limiter (it needs the device in floating point).
  bool IsLimited() const { return limiter != nullptr; }

 private:
  struct Clip {
    std::vector<float> samples;  // mono at the device rate, kept for pitched copies
    std::vector<uint8_t> bytes;  // in the device's format
    Mix_Chunk* chunk = nullptr;
  };
  struct Voice {
    int mixer = -1;
    bool loop = false;
  };
  struct Format {
    int rate = 0, channels = 0;
    uint16_t format = 0;
  };
  struct Maker;  // the background thread and what it shares with the main thread

  static void PostMix(void* user, uint8_t* stream, int bytes);
  static bool MakeChunk(const std::vector<float>& samples, const Format& device, Clip& clip);
  Mix_Chunk* ChunkFor(const std::string& name, float pitch);
  static void FreeChunk(Clip& clip);
  int AcquireMixerChannel(const engine::AudioChannel& channel);
  void ApplyVolume(const engine::AudioChannel& channel, int mixer);
  void StartMixer(const Format& device, int mixerChannels);
  /// Whether the clip may still come from the background thread (and asks for it first).
  bool Awaited(const std::string& name);
  void EndMaker();
#if !ORVALITH_THREADS
  /// The maker's work of one frame, on the frame.
  void MakeOnTheFrame();
#endif

  bool open = false;
  bool audioStarted = false;
  int rate = 0, channels = 0;
  uint16_t format = 0;
  int mixerChannels = 0;
  std::map<std::string, Clip, std::less<>> clips;
  std::map<std::pair<std::string, int>, Clip> pitched;  // (clip, pitch in hundredths)
  std::unordered_map<const engine::AudioChannel*, Voice> voices;
  std::vector<const engine::AudioChannel*> owners;  // mixer channel -> engine channel
  std::vector<int> suspendedChannels;
  std::unique_ptr<SoftLimiter> limiter;
  std::unique_ptr<Maker> maker;
  std::vector<const engine::AudioChannel*> waiting;  // played before their clip was made
};

}  // namespace backend
