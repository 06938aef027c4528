#include "backend/sdl/SdlAudio.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include <SDL.h>
#include <SDL_mixer.h>

#include "backend/headless/SoundCatalog.h"
#include "backend/headless/WavFile.h"
#include "backend/sdl/SoftLimiter.h"
#include "backend/sdl/Synth.h"
#include "core/Log.h"
#include "engine/AudioChannel.h"
#include "platform/Threads.h"

namespace backend {
namespace {

constexpr int FirstMixerChannels = 32;
constexpr size_t MaxPitchedClips = 64;
// A channel whose clip was made this many seconds after it began playing is left out, unless
// it loops (an effect that late would no longer belong to what caused it).
constexpr float LatestStart = 0.1f;
// Without threads, the clips nobody asked for yet are made in this much of each frame.
constexpr std::chrono::milliseconds MakingPerFrame{3};

}  // namespace

// The background thread (or, without threads, the frame's Pump step by step): it opens the
// device, then makes the clips, those asked for first. Everything in it but `stop` and `news`
// is shared under `lock`; the mixer is the main thread's once the device is taken in.
struct SdlAudio::Maker {
  struct Job {
    std::string name;
    nlohmann::json recipe;
    Clip clip;
    std::string error;  // why it could not be made
    bool started = false, done = false, taken = false;
  };
  enum class Device { Opening, Opened, Failed };

  platform::Mutex lock;
  std::vector<Job> jobs;
  std::vector<size_t> wanted;  // jobs asked for by a channel, first come first made
  Device device = Device::Opening;
  std::string deviceError;
  Format format;
  int mixerChannels = 0;
  bool audioStarted = false;
  bool deviceTaken = false;
  bool finished = false;
  std::atomic<bool> stop{false};
  std::atomic<bool> news{false};  // something new for the main thread
#if ORVALITH_THREADS
  platform::Thread thread;
#endif

  void Run();
  // One piece of the work: the device first, then one clip. False once nothing is left.
  bool Step();
  bool OpenDevice();
  Job* Next();
  void Make(Job& job);
  void Finish();
};

bool SdlAudio::Maker::OpenDevice() {
  bool started = false;
  std::string error;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) error = SDL_GetError();
    else started = true;
  }
  // Floating point: SDL_mixer then sums the channels without clipping, and the limiter brings
  // the sum under full scale.
  if (error.empty() && Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    started = false;
  }
  Format opened;
  int mixers = 0;
  if (error.empty()) {
    Mix_QuerySpec(&opened.rate, &opened.format, &opened.channels);
    mixers = Mix_AllocateChannels(FirstMixerChannels);
  }
  platform::Lock hold(lock);
  device = error.empty() ? Device::Opened : Device::Failed;
  deviceError = error;
  format = opened;
  mixerChannels = mixers;
  audioStarted = started;
  return error.empty();
}

SdlAudio::Maker::Job* SdlAudio::Maker::Next() {
  platform::Lock hold(lock);
  for (size_t i : wanted)
    if (!jobs[i].started) {
      jobs[i].started = true;
      return &jobs[i];
    }
  for (Job& job : jobs)
    if (!job.started) {
      job.started = true;
      return &job;
    }
  return nullptr;
}

void SdlAudio::Maker::Make(Job& job) {
  SynthRecipe recipe;
  std::string error;
  if (!Synth::Parse(job.recipe, recipe, &error)) {
    error = "cannot be made: " + error;
  } else {
    job.clip.samples = Synth::Render(recipe, format.rate);
    if (!MakeChunk(job.clip.samples, format, job.clip)) error = "cannot be converted for the device";
  }
  {
    platform::Lock hold(lock);
    job.error = std::move(error);
    job.done = true;
  }
  news = true;
}

void SdlAudio::Maker::Finish() {
  {
    platform::Lock hold(lock);
    finished = true;
  }
  news = true;
}

bool SdlAudio::Maker::Step() {
  // `device` and `finished` change only here, on the maker's own thread.
  if (finished) return false;
  if (device == Device::Opening) {
    const bool opened = OpenDevice();
    news = true;
    if (opened) return true;
    Finish();
    return false;
  }
  Job* job = stop ? nullptr : Next();
  if (!job) {
    Finish();
    return false;
  }
  Make(*job);
  return true;
}

void SdlAudio::Maker::Run() {
  while (Step()) {
  }
}

SdlAudio::SdlAudio() = default;

SdlAudio::~SdlAudio() { Close(); }

bool SdlAudio::Open(const SoundCatalog& catalog) {
  if (open) return true;
  OpenInBackground(catalog);
#if ORVALITH_THREADS
  if (maker && maker->thread.joinable()) maker->thread.join();
#else
  if (maker) maker->Run();
#endif
  Pump();
  return open;
}

void SdlAudio::OpenInBackground(const SoundCatalog& catalog) {
  if (open || maker) return;
  maker = std::make_unique<Maker>();
  maker->jobs.reserve(catalog.Entries().size());
  for (const auto& entry : catalog.Entries()) {
    Maker::Job job;
    job.name = entry.name;
    job.recipe = entry.recipe;
    maker->jobs.push_back(std::move(job));
  }
  maker->wanted.reserve(maker->jobs.size());
#if ORVALITH_THREADS
  maker->thread = platform::Thread([m = maker.get()] {
    m->Run();
    // SDL keeps per-thread data (its error text) for a thread it did not start; given back
    // here, or it would outlive the thread.
    SDL_TLSCleanup();
  });
#endif
}

bool SdlAudio::IsStarting() const { return maker != nullptr; }

void SdlAudio::StartMixer(const Format& device, int mixers) {
  rate = device.rate;
  format = device.format;
  channels = device.channels;
  mixerChannels = mixers;
  if (format == AUDIO_F32SYS) {
    limiter = std::make_unique<SoftLimiter>(rate, channels);
    Mix_SetPostMix(&SdlAudio::PostMix, this);
  } else {
    core::LogWarning("SdlAudio.Open():: the device does not mix in floating point; loud moments may clip");
  }
  owners.assign(static_cast<size_t>(mixerChannels), nullptr);
  open = true;
}

void SdlAudio::Pump() {
#if !ORVALITH_THREADS
  if (maker) MakeOnTheFrame();
#endif
  if (maker && maker->news.exchange(false)) {
    bool finished = false;
    {
      platform::Lock hold(maker->lock);
      if (maker->device != Maker::Device::Opening && !maker->deviceTaken) {
        maker->deviceTaken = true;
        if (maker->device == Maker::Device::Opened) {
          audioStarted = maker->audioStarted;
          StartMixer(maker->format, maker->mixerChannels);
        } else {
          core::LogError("SdlAudio.Open():: no audio device (" + maker->deviceError + "); the game runs silent");
        }
      }
      for (Maker::Job& job : maker->jobs) {
        if (!job.done || job.taken) continue;
        job.taken = true;
        if (job.error.empty()) clips[job.name] = std::move(job.clip);
        else core::LogError("SdlAudio.Open():: the sound " + job.name + " " + job.error);
      }
      finished = maker->finished;
    }
    if (finished) EndMaker();
  }
  if (waiting.empty()) return;
  // Channels that played before their clip was made start now, or never.
  std::vector<const engine::AudioChannel*> still;
  for (const engine::AudioChannel* c : waiting) {
    if (!c->IsPlaying() || !c->clip) continue;
    if (open && clips.count(c->clip->Key())) {
      if (c->Loop() || c->Time() <= LatestStart) Play(*c);
    } else if (Awaited(c->clip->Key())) {
      still.push_back(c);
    }
  }
  waiting.swap(still);
}

bool SdlAudio::Awaited(const std::string& name) {
  if (!maker) return false;
  platform::Lock hold(maker->lock);
  if (maker->device == Maker::Device::Failed) return false;
  for (size_t i = 0; i < maker->jobs.size(); ++i) {
    Maker::Job& job = maker->jobs[i];
    if (job.name != name || job.taken) continue;
    if (!job.started && std::find(maker->wanted.begin(), maker->wanted.end(), i) == maker->wanted.end())
      maker->wanted.push_back(i);
    return true;
  }
  return false;
}

#if !ORVALITH_THREADS
void SdlAudio::MakeOnTheFrame() {
  // The device first; then what channels asked for, at once; then the rest, a little per frame.
  if (maker->device == Maker::Device::Opening) {
    maker->Step();
    return;
  }
  const auto until = std::chrono::steady_clock::now() + MakingPerFrame;
  for (;;) {
    const bool asked = std::any_of(maker->wanted.begin(), maker->wanted.end(),
                                   [&](size_t i) { return !maker->jobs[i].started; });
    if (!asked && std::chrono::steady_clock::now() >= until) return;
    if (!maker->Step()) return;
  }
}
#endif

void SdlAudio::EndMaker() {
  if (!maker) return;
  maker->stop = true;
#if ORVALITH_THREADS
  if (maker->thread.joinable()) maker->thread.join();
#endif
  // Made but never taken in (closing early): given back here.
  for (Maker::Job& job : maker->jobs)
    if (job.done && !job.taken) FreeChunk(job.clip);
  if (maker->device == Maker::Device::Opened && !maker->deviceTaken) {
    Mix_CloseAudio();
    if (maker->audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  maker.reset();
}

void SdlAudio::Close() {
  waiting.clear();
  if (maker) {
    maker->stop = true;
#if ORVALITH_THREADS
    if (maker->thread.joinable()) maker->thread.join();
#endif
    maker->news = true;
    Pump();
    EndMaker();
  }
  if (!open) return;
  Mix_HaltChannel(-1);
  Mix_SetPostMix(nullptr, nullptr);
  limiter.reset();
  for (auto& [name, clip] : clips) FreeChunk(clip);
  for (auto& [key, clip] : pitched) FreeChunk(clip);
  clips.clear();
  pitched.clear();
  voices.clear();
  owners.clear();
  suspendedChannels.clear();
  Mix_CloseAudio();
  if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioStarted = false;
  open = false;
  rate = 0;
}

void SdlAudio::PostMix(void* user, uint8_t* stream, int bytes) {
  auto* self = static_cast<SdlAudio*>(user);
  if (!self->limiter || bytes <= 0) return;
  const size_t frames = static_cast<size_t>(bytes) / (sizeof(float) * static_cast<size_t>(self->channels));
  self->limiter->Process(reinterpret_cast<float*>(stream), frames);
}

bool SdlAudio::MakeChunk(const std::vector<float>& samples, const Format& device, Clip& clip) {
  if (samples.empty()) return false;
  SDL_AudioCVT cvt;
  const int built = SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, device.rate, device.format,
                                      static_cast<Uint8>(device.channels), device.rate);
  if (built < 0) return false;
  const size_t inBytes = samples.size() * sizeof(float);
  clip.bytes.assign(inBytes * static_cast<size_t>(std::max(1, cvt.len_mult)), 0);
  std::memcpy(clip.bytes.data(), samples.data(), inBytes);
  size_t outBytes = inBytes;
  if (built == 1) {
    cvt.buf = clip.bytes.data();
    cvt.len = static_cast<int>(inBytes);
    if (SDL_ConvertAudio(&cvt) != 0) return false;
    outBytes = static_cast<size_t>(cvt.len_cvt);
  }
  clip.bytes.resize(outBytes);
  clip.chunk = Mix_QuickLoad_RAW(clip.bytes.data(), static_cast<Uint32>(clip.bytes.size()));
  return clip.chunk != nullptr;
}

void SdlAudio::FreeChunk(Clip& clip) {
  if (clip.chunk) Mix_FreeChunk(clip.chunk);
  clip.chunk = nullptr;
}

Mix_Chunk* SdlAudio::ChunkFor(const std::string& name, float pitch) {
  auto it = clips.find(name);
  if (it == clips.end()) return nullptr;
  const int hundredths = static_cast<int>(std::lround(std::clamp(std::fabs(pitch), 0.25f, 4.0f) * 100));
  if (hundredths == 100) return it->second.chunk;
  const auto key = std::make_pair(name, hundredths);
  if (auto p = pitched.find(key); p != pitched.end()) return p->second.chunk;
  if (pitched.size() >= MaxPitchedClips) return it->second.chunk;
  // A pitched copy is the clip resampled, so it also plays faster or slower, as the engine's
  // channel expects when it keeps time.
  const std::vector<float>& base = it->second.samples;
  const double step = hundredths / 100.0;
  const size_t count = static_cast<size_t>(static_cast<double>(base.size()) / step);
  std::vector<float> samples(count);
  for (size_t i = 0; i < count; ++i) {
    const double at = static_cast<double>(i) * step;
    const size_t j = static_cast<size_t>(at);
    const float f = static_cast<float>(at - static_cast<double>(j));
    const float a = base[std::min(j, base.size() - 1)], b = base[std::min(j + 1, base.size() - 1)];
    samples[i] = a + (b - a) * f;
  }
  Clip& clip = pitched[key];
  if (!MakeChunk(samples, Format{rate, channels, format}, clip)) {
    pitched.erase(key);
    return it->second.chunk;
  }
  return clip.chunk;
}

int SdlAudio::AcquireMixerChannel(const engine::AudioChannel& c) {
  if (auto it = voices.find(&c); it != voices.end()) return it->second.mixer;
  auto free = std::find(owners.begin(), owners.end(), nullptr);
  if (free == owners.end()) {
    mixerChannels = Mix_AllocateChannels(mixerChannels * 2);
    owners.resize(static_cast<size_t>(mixerChannels), nullptr);
    free = std::find(owners.begin(), owners.end(), nullptr);
    if (free == owners.end()) return -1;
  }
  *free = &c;
  const int mixer = static_cast<int>(free - owners.begin());
  voices[&c] = Voice{mixer, false};
  return mixer;
}

int SdlAudio::MixerChannelOf(const engine::AudioChannel& c) const {
  auto it = voices.find(&c);
  return it == voices.end() ? -1 : it->second.mixer;
}

void SdlAudio::ApplyVolume(const engine::AudioChannel& c, int mixer) {
  const int volume = c.Mute() ? 0 : static_cast<int>(std::lround(std::clamp(c.Volume(), 0.0f, 1.0f) * MIX_MAX_VOLUME));
  Mix_Volume(mixer, volume);
}

void SdlAudio::Play(const engine::AudioChannel& c) {
  if (!c.clip) return;
  Mix_Chunk* chunk = open ? ChunkFor(c.clip->Key(), c.Pitch()) : nullptr;
  if (!chunk) {
    if (Awaited(c.clip->Key()) && std::find(waiting.begin(), waiting.end(), &c) == waiting.end()) waiting.push_back(&c);
    return;
  }
  const int mixer = AcquireMixerChannel(c);
  if (mixer < 0) return;
  ApplyVolume(c, mixer);
  voices[&c].loop = c.Loop();
  Mix_PlayChannel(mixer, chunk, c.Loop() ? -1 : 0);
}

void SdlAudio::Stop(const engine::AudioChannel& c) {
  waiting.erase(std::remove(waiting.begin(), waiting.end(), &c), waiting.end());
  if (const int mixer = open ? MixerChannelOf(c) : -1; mixer >= 0) Mix_HaltChannel(mixer);
}

void SdlAudio::Pause(const engine::AudioChannel& c) {
  if (const int mixer = open ? MixerChannelOf(c) : -1; mixer >= 0) Mix_Pause(mixer);
}

void SdlAudio::Resume(const engine::AudioChannel& c) {
  if (const int mixer = open ? MixerChannelOf(c) : -1; mixer >= 0) Mix_Resume(mixer);
}

void SdlAudio::Update(const engine::AudioChannel& c) {
  auto it = open ? voices.find(&c) : voices.end();
  if (it == voices.end()) return;
  const int mixer = it->second.mixer;
  ApplyVolume(c, mixer);
  // A loop switched off while it plays ends where the engine's channel ends it. Switching a
  // loop on, or a new pitch, takes effect at the next Play.
  if (it->second.loop && !c.Loop() && Mix_Playing(mixer) && c.clip) {
    const float left = std::max(0.0f, c.clip->length - c.Time()) / std::max(0.25f, std::fabs(c.Pitch()));
    Mix_ExpireChannel(mixer, std::max(1, static_cast<int>(std::lround(left * 1000))));
    it->second.loop = false;
  }
}

void SdlAudio::Release(const engine::AudioChannel& c) {
  waiting.erase(std::remove(waiting.begin(), waiting.end(), &c), waiting.end());
  auto it = voices.find(&c);
  if (it == voices.end()) return;
  const int mixer = it->second.mixer;
  if (open) Mix_HaltChannel(mixer);
  if (mixer >= 0 && static_cast<size_t>(mixer) < owners.size()) owners[static_cast<size_t>(mixer)] = nullptr;
  suspendedChannels.erase(std::remove(suspendedChannels.begin(), suspendedChannels.end(), mixer), suspendedChannels.end());
  voices.erase(it);
}

bool SdlAudio::LoadClip(engine::AudioClip& clip, std::string_view bytes, std::string* error) {
  WavSound sound;
  if (!DecodeWav(bytes, sound, error)) return false;
  clip.length = sound.Length();
  if (!open || sound.samples.empty()) return true;  // silent, but it keeps time
  // Resampled to the device's rate, as the synthesised clips are made.
  const double step = static_cast<double>(sound.sampleRate) / rate;
  const size_t count = static_cast<size_t>(static_cast<double>(sound.samples.size()) / step);
  Clip& made = clips[clip.source];
  made.samples.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const double at = static_cast<double>(i) * step;
    const size_t j = std::min(static_cast<size_t>(at), sound.samples.size() - 1);
    const float f = static_cast<float>(at - static_cast<double>(j));
    const float a = sound.samples[j], b = sound.samples[std::min(j + 1, sound.samples.size() - 1)];
    made.samples[i] = a + (b - a) * f;
  }
  if (!MakeChunk(made.samples, Format{rate, channels, format}, made)) {
    clips.erase(clip.source);
    if (error) *error = "the sound cannot be converted for the device";
    return false;
  }
  return true;
}

void SdlAudio::UnloadClip(const engine::AudioClip& clip) {
  // Freeing a chunk halts the mixer channels that play it.
  for (auto it = pitched.begin(); it != pitched.end();) {
    if (it->first.first != clip.source) { ++it; continue; }
    FreeChunk(it->second);
    it = pitched.erase(it);
  }
  if (auto it = clips.find(clip.source); it != clips.end()) {
    FreeChunk(it->second);
    clips.erase(it);
  }
}

void SdlAudio::Suspend(bool suspended) {
  if (!open) return;
  if (suspended) {
    for (int i = 0; i < static_cast<int>(owners.size()); ++i)
      if (owners[static_cast<size_t>(i)] && Mix_Playing(i) && !Mix_Paused(i)) {
        Mix_Pause(i);
        suspendedChannels.push_back(i);
      }
  } else {
    for (int i : suspendedChannels) Mix_Resume(i);
    suspendedChannels.clear();
  }
}

}  // namespace backend
