#include "framework/SoundManager.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/Resources.h"
#include "framework/AssetPackManager.h"

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

void SoundManager::Init() {
  if (isDebugLog) core::Log("SoundManager.Init():: Initialize SoundManager...");
  ManagerSingleton::Init();
  dicLobbyAudioClip.clear();
  dicAudioClip.clear();
  ForgetRecent();
  // The channels are plain 2D voices: there is no listener position to roll off from.
  for (int i = 0; i < numberOfChannels; ++i) channels[i] = MakeChannel("Channel" + std::to_string(i + 1), false);
  bgmAudioSource = MakeChannel("ChannelBGM", true);
  isEffectSoundOn = true;
}

// Each channel sits on a child object of its own, which lets Dispose destroy it through GetObject
// without touching the manager's object.
engine::AudioChannel* SoundManager::MakeChannel(const std::string& objectName, bool loop) {
  engine::SceneObject* child = GetObject()->CreateChild(objectName);
  auto* channel = child->AddComponent<engine::AudioChannel>();
  channel->SetLoop(loop);
  return channel;
}

const engine::AudioClip* SoundManager::LoadSound(std::string_view name) const {
  return engine::Resources::Get().FindClip("Sounds/" + std::string(name));
}

// The two parts are joined without a separator, so the path brings its own slash: "Lobby/" and
// "Click" give "Sounds/Lobby/Click".
const engine::AudioClip* SoundManager::LoadSound(const std::string& path, const std::string& name) const {
  return engine::Resources::Get().FindClip("Sounds/" + path + name);
}

// Without an AssetPackManager the result is nullptr, which callers handle just like an unknown
// name.
const engine::AudioClip* SoundManager::LoadSoundFromAssetPack(std::string_view name) const {
  AssetPackManager* packs = AssetPackManager::Instance();
  return packs ? packs->GetSoundAsset<engine::AudioClip>(name) : nullptr;
}

void SoundManager::ReleaseClip(const engine::AudioClip* clip) {
  if (!clip) return;
  for (auto* c : channels)
    if (c && c->clip == clip) {
      c->Stop();
      c->clip = nullptr;
    }
  for (auto it = dicAudioClip.begin(); it != dicAudioClip.end();) {
    if (it->second == clip) it = dicAudioClip.erase(it);
    else ++it;
  }
  ForgetRecent();
  if (bgmAudioClip == clip || (bgmAudioSource && bgmAudioSource->clip == clip)) {
    StopBGM();
    if (bgmAudioSource) bgmAudioSource->clip = nullptr;
    bgmAudioClip = nullptr;
    bgmSoundName.clear();
  }
}

// Takes a view and finds cached clips without building a string: effects play on every shot.
void SoundManager::Play(std::string_view name, float volume, float pitch, bool loop, bool isLocal) {
  if (!isEffectSoundOn) return;
  const engine::AudioClip* clip = RecentClip(name, isLocal);
  if (!clip) {
    auto& cache = isLocal ? dicLobbyAudioClip : dicAudioClip;
    auto it = cache.find(name);
    clip = it != cache.end() ? it->second : nullptr;
    if (!clip) {
      clip = isLocal ? LoadSound(name) : LoadSoundFromAssetPack(name);
      if (!clip) {
        if (isDebugLog) core::LogError("SoundManager.Play():: The " + std::string(name) + " sound is not found.");
        return;
      }
      cache.emplace(std::string(name), clip);
    }
    RememberRecent(name, isLocal, clip);
  }
  engine::AudioChannel* channel = channels[channelIndex];
  if (!channel) return;
  channel->SetVolume(volume);
  channel->SetPitch(pitch);
  channel->SetLoop(loop);
  channel->clip = clip;
  channel->Play();
  currentIndex = channelIndex;
  GetNextStopSoundChannelIndex();
  if (isDebugLog)
    core::Log("SoundManager.Play():: channels[" + std::to_string(currentIndex) + "] isPlaying=" +
              (channels[currentIndex]->IsPlaying() ? "True" : "False") + " soundName=" + std::string(name));
}

const engine::AudioClip* SoundManager::RecentClip(std::string_view name, bool isLocal) const {
  for (int i = 0; i < recentCount; ++i) {
    const Recent& r = recent[static_cast<size_t>(i)];
    if (r.isLocal == isLocal && r.length == name.size() && std::memcmp(r.name.data(), name.data(), name.size()) == 0)
      return r.clip;
  }
  return nullptr;
}

void SoundManager::RememberRecent(std::string_view name, bool isLocal, const engine::AudioClip* clip) {
  Recent r;
  if (name.size() > r.name.size()) return;
  std::memcpy(r.name.data(), name.data(), name.size());
  r.length = static_cast<uint8_t>(name.size());
  r.isLocal = isLocal;
  r.clip = clip;
  recent[static_cast<size_t>(recentNext)] = r;
  recentNext = (recentNext + 1) % RecentCount;
  if (recentCount < RecentCount) ++recentCount;
}

// Starts looking one past the channel just used. From 3 it tries 4, 5 and so on, wrapping from 14
// to 0; if all 15 are busy it ends on 4 again, and the next effect takes over that channel.
void SoundManager::GetNextStopSoundChannelIndex() {
  channelIndex = (channelIndex + 1) % numberOfChannels;
  for (int i = 0; i < numberOfChannels; ++i) {
    if (!channels[channelIndex]->IsPlaying()) return;
    channelIndex = (channelIndex + 1) % numberOfChannels;
  }
}

void SoundManager::PlayBGM(const std::string& name, float volume, float pitch, bool loop, bool isLocal) {
  if (name != bgmSoundName) {
    bgmAudioClip = isLocal ? LoadSound(name) : LoadSoundFromAssetPack(name);
    if (!bgmAudioClip) {
      if (isDebugLog) core::LogError("SoundManager.PlayBGM():: The " + name + " sound is not found.");
      return;
    }
    bgmSoundName = name;
  }
  if (!bgmAudioSource) return;
  bgmAudioSource->SetVolume(volume);
  bgmAudioSource->SetPitch(pitch);
  bgmAudioSource->SetLoop(loop);
  bgmAudioSource->clip = bgmAudioClip;
  // With music off, the clip and its settings are still stored, so SetIsBgmSoundOn(true) can start
  // the track later.
  if (isBgmSoundOn) bgmAudioSource->Play();
  if (isDebugLog)
    core::Log("SoundManager.PlayBGM():: soundName=" + name + " loop=" + (loop ? "True" : "False"));
}

void SoundManager::SetIsBgmSoundOn(bool on) {
  if (bgmAudioSource) {
    if (!on) bgmAudioSource->Stop();
    else if (!bgmSoundName.empty()) bgmAudioSource->Play();
  }
  isBgmSoundOn = on;
}

void SoundManager::Stop(std::string name) {
  std::string lower = name;
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (EndsWith(lower, ".mp3")) name = name.substr(0, name.find('.'));
  // The match is on the end of the clip's name and is case-sensitive: "Shot" also stops "BigShot",
  // and an empty name stops every playing effect.
  for (auto* c : channels)
    if (c && c->IsPlaying() && c->clip && EndsWith(c->clip->name, name)) c->Stop();
}

void SoundManager::StopAll() {
  for (auto* c : channels)
    if (c && c->clip && c->IsPlaying()) c->Stop();
}

void SoundManager::Pause() {
  for (auto* c : channels)
    if (c && c->IsPlaying()) c->Pause();
}

void SoundManager::Resume() {
  for (auto* c : channels)
    if (c && c->clip) {
      if (c->IsPaused()) c->UnPause();
      else c->Play();
    }
}

// Flips each channel from its own state, so a second call undoes the first.
void SoundManager::Mute() {
  for (auto* c : channels)
    if (c) c->SetMute(!c->Mute());
}

void SoundManager::StopBGM() { if (bgmAudioSource) bgmAudioSource->Stop(); }
void SoundManager::PauseBGM() { if (bgmAudioSource) bgmAudioSource->Pause(); }
void SoundManager::ResumeBGM() {
  if (!bgmAudioSource) return;
  if (bgmAudioSource->IsPaused()) bgmAudioSource->UnPause();
  else bgmAudioSource->Play();
}
void SoundManager::MuteBGM() { if (bgmAudioSource) bgmAudioSource->SetMute(!bgmAudioSource->Mute()); }

void SoundManager::Clear() {
  StopAll();
  StopBGM();
  dicAudioClip.clear();
  ForgetRecent();
  bgmAudioClip = nullptr;
  bgmSoundName.clear();
}

void SoundManager::Dispose() {
  if (isDebugLog) core::Log("SoundManager.Dispose():: Destroy SoundManager...");
  ManagerSingleton::Dispose();
  StopBGM();
  isEffectSoundOn = false;
  dicLobbyAudioClip.clear();
  dicAudioClip.clear();
  ForgetRecent();
  engine::Scene* scene = GetObject()->GetScene();
  for (auto*& c : channels) {
    if (c && scene) scene->Destroy(c->GetObject());
    c = nullptr;
  }
  bgmAudioClip = nullptr;
  if (bgmAudioSource && scene) scene->Destroy(bgmAudioSource->GetObject());
  bgmAudioSource = nullptr;
}
