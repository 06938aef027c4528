#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/AudioChannel.h"
#include "framework/ManagerSingleton.h"

/// Plays every sound by name: effects on 15 channels used in turn, so overlapping effects do
/// not cut each other off, and music on one looping channel. Holds the music and effect
/// switches, which come from the saved player record.
class SoundManager : public ManagerSingleton<SoundManager> {
 public:
  ENGINE_NAMED_COMPONENT(SoundManager)
  static constexpr int numberOfChannels = 15;

  void Init() override;
  void Dispose() override;

  void Play(std::string_view name, float volume, float pitch, bool loop, bool isLocal);
  void PlayLocal(std::string_view name, bool loop) { Play(name, 1, 1, loop, true); }
  void PlayLocal(std::string_view name, float volume, bool loop) { Play(name, volume, 1, loop, true); }
  void Play(std::string_view name, bool loop) { Play(name, 1, 1, loop, false); }
  void Play(std::string_view name, float volume, bool loop) { Play(name, volume, 1, loop, false); }

  void PlayBGM(const std::string& name, float volume, float pitch, bool loop, bool isLocal);
  void PlayLocalBGM(const std::string& name, float volume, bool loop) { PlayBGM(name, volume, 1, loop, true); }
  void PlayLocalBGM(const std::string& name, bool loop) { PlayBGM(name, 1, 1, loop, true); }
  void PlayBGM(const std::string& name, bool loop) { PlayBGM(name, 1, 1, loop, false); }
  void PlayBGM(const std::string& name, float volume, bool loop) { PlayBGM(name, volume, 1, loop, false); }

  /// Stops every effect channel playing a clip whose name the given name ends with.
  void Stop(std::string name);
  void StopAll();
  void Pause();
  void Resume();
  void Mute();
  void StopBGM();
  void PauseBGM();
  void ResumeBGM();
  void MuteBGM();
  void Clear();

  const engine::AudioClip* LoadSound(std::string_view name) const;
  const engine::AudioClip* LoadSound(const std::string& path, const std::string& name) const;
  /// The sound of that name in the slot asset package (AssetPackManager::GetSoundAsset).
  const engine::AudioClip* LoadSoundFromAssetPack(std::string_view name) const;
  /// A package clip is going away: the channels playing it stop and nothing keeps it.
  void ReleaseClip(const engine::AudioClip* clip);

  bool IsBgmSoundOn() const { return isBgmSoundOn; }
  void SetIsBgmSoundOn(bool on);
  bool IsEffectSoundOn() const { return isEffectSoundOn; }
  void SetIsEffectSoundOn(bool on) { isEffectSoundOn = on; }

  // Read by tests and the options screen.
  engine::AudioChannel* Channel(int index) const { return index >= 0 && index < numberOfChannels ? channels[index] : nullptr; }
  engine::AudioChannel* BgmChannel() const { return bgmAudioSource; }
  int ChannelIndex() const { return channelIndex; }
  const std::string& BgmSoundName() const { return bgmSoundName; }

  /// Set in the scene: write the manager's log lines.
  bool isDebugLog = false;

 private:
  void GetNextStopSoundChannelIndex();
  engine::AudioChannel* MakeChannel(const std::string& objectName, bool loop);
  /// The clip the maps hold for this name, from the recent ones; nullptr when it is not there.
  const engine::AudioClip* RecentClip(std::string_view name, bool isLocal) const;
  void RememberRecent(std::string_view name, bool isLocal, const engine::AudioClip* clip);
  /// The maps changed other than by adding a clip: nothing recent is trusted any more.
  void ForgetRecent() { recentCount = 0; }

  // The clips played last, by name, in one small block: the battle plays a handful of effects
  // on every shot and hit, found here without walking the maps' nodes. Always a part of what
  // the maps hold.
  struct Recent {
    std::array<char, 23> name{};
    uint8_t length = 0;
    bool isLocal = false;
    const engine::AudioClip* clip = nullptr;
  };
  static constexpr int RecentCount = 8;
  std::array<Recent, RecentCount> recent{};
  int recentCount = 0;
  int recentNext = 0;

  std::array<engine::AudioChannel*, numberOfChannels> channels{};
  int channelIndex = 0;
  int currentIndex = 0;
  std::map<std::string, const engine::AudioClip*, std::less<>> dicLobbyAudioClip;
  std::map<std::string, const engine::AudioClip*, std::less<>> dicAudioClip;
  engine::AudioChannel* bgmAudioSource = nullptr;
  const engine::AudioClip* bgmAudioClip = nullptr;
  std::string bgmSoundName;
  bool isBgmSoundOn = true;
  bool isEffectSoundOn = true;
};
