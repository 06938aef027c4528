#include "backend/sdl/SdlAudio.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include <SDL.h>

#include "backend/headless/SoundCatalog.h"
#include "backend/mix/Synth.h"
#include "core/Log.h"
#include "engine/AudioChannel.h"

#if ORVALITH_THREADS
#include <atomic>
#include "platform/Threads.h"
#endif

namespace backend {

// Holds the device's lock, so the audio thread does not mix while the voices change.
class SdlAudio::Locked {
 public:
  explicit Locked(const SdlAudio& a) : device(a.device) {
    if (device) SDL_LockAudioDevice(device);
  }
  ~Locked() {
    if (device) SDL_UnlockAudioDevice(device);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  SDL_AudioDeviceID device;
};

#if ORVALITH_THREADS
// The background thread: it opens the device, then makes the clips, those asked for first.
// Everything in it but `stop` and `news` is shared under `lock`.
struct SdlAudio::Maker {
  struct Job {
    std::string name;
    const nlohmann::json* recipe;
    std::vector<float> samples;
    bool music = false;
    std::string error;  // why it could not be made
    bool started = false, done = false, taken = false;
  };
  enum class Device { Opening, Opened, Failed };

  SdlAudio& owner;
  platform::Mutex lock;
  std::vector<Job> jobs;
  std::vector<size_t> wanted;  // jobs asked for by a channel, first come first made
  Device state = Device::Opening;
  std::string deviceError;
  uint32_t device = 0;
  bool audioStarted = false;
  bool deviceTaken = false;
  bool finished = false;
  std::atomic<bool> stop{false};
  std::atomic<bool> news{false};  // something new for the main thread
  platform::Thread thread;

  explicit Maker(SdlAudio& a) : owner(a) {}
  void Run();
  Job* Next();
  /// Whether the clip is still to come (and asks for it first).
  bool Awaited(const std::string& name);
};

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

bool SdlAudio::Maker::Awaited(const std::string& name) {
  platform::Lock hold(lock);
  if (state == Device::Failed) return false;
  for (size_t i = 0; i < jobs.size(); ++i) {
    Job& job = jobs[i];
    if (job.name != name || job.taken) continue;
    if (!job.started && std::find(wanted.begin(), wanted.end(), i) == wanted.end()) wanted.push_back(i);
    return true;
  }
  return false;
}

void SdlAudio::Maker::Run() {
  std::string error;
  uint32_t opened = 0;
  bool started = false;
  const bool ok = owner.OpenDevice(error, opened, started);
  {
    platform::Lock hold(lock);
    state = ok ? Device::Opened : Device::Failed;
    deviceError = error;
    device = opened;
    audioStarted = started;
  }
  news = true;
  while (ok && !stop) {
    Job* job = Next();
    if (!job) break;
    SynthRecipe recipe;
    std::string why;
    std::vector<float> samples;
    if (!Synth::Parse(*job->recipe, recipe, &why)) why = "cannot be made: " + why;
    else samples = Synth::Render(recipe, Rate);
    {
      platform::Lock hold(lock);
      job->samples = std::move(samples);
      job->music = recipe.loop;
      job->error = std::move(why);
      job->done = true;
    }
    news = true;
  }
  // SDL keeps per-thread data (its error text) for a thread it did not start; given back here,
  // or it would outlive the thread.
  SDL_TLSCleanup();
  platform::Lock hold(lock);
  finished = true;
  news = true;
}
#else
// Without threads there is nothing in the background: the device opens at once and the
// shared mix makes each clip on its first use.
struct SdlAudio::Maker {};
#endif

SdlAudio::SdlAudio() = default;

SdlAudio::~SdlAudio() { Close(); }

bool SdlAudio::OpenDevice(std::string& error, uint32_t& opened, bool& started) {
  started = false;
  opened = 0;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return false;
    }
    started = true;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = Rate;
  want.format = AUDIO_F32SYS;
  want.channels = OutputChannels;
  want.samples = 1024;
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  // SDL converts the float mix to whatever the device takes.
  opened = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (opened == 0) {
    error = SDL_GetError();
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    started = false;
    return false;
  }
  return true;
}

void SdlAudio::CloseDevice() {
  if (device) SDL_CloseAudioDevice(device);
  device = 0;
  if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioStarted = false;
}

void SdlAudio::Callback(void* user, uint8_t* stream, int bytes) {
  auto* self = static_cast<SdlAudio*>(user);
  const size_t frames = static_cast<size_t>(std::max(0, bytes)) / (sizeof(float) * OutputChannels);
  self->mixed.Render(reinterpret_cast<float*>(stream), frames);
}

bool SdlAudio::Open(const SoundCatalog& source) {
  if (open) return true;
  OpenInBackground(source);
#if ORVALITH_THREADS
  if (maker && maker->thread.joinable()) maker->thread.join();
  if (maker) maker->news = true;
  Pump();
#else
  // Everything at once: the device, then every clip.
  Pump();
  if (open) {
    Locked hold(*this);
    while (mixed.MakeNext()) {
    }
    onFrames = false;
  }
#endif
  return open;
}

void SdlAudio::OpenInBackground(const SoundCatalog& source) {
  if (open || maker || failed) return;
  catalog = &source;
#if ORVALITH_THREADS
  maker = std::make_unique<Maker>(*this);
  maker->jobs.reserve(source.Entries().size());
  for (const auto& entry : source.Entries()) {
    Maker::Job job;
    job.name = entry.name;
    job.recipe = &entry.recipe;
    maker->jobs.push_back(std::move(job));
  }
  maker->wanted.reserve(maker->jobs.size());
  mixed.SetAwaited([m = maker.get()](const std::string& name) { return m->Awaited(name); });
  maker->thread = platform::Thread([m = maker.get()] { m->Run(); });
#else
  // Without threads the frames do the work (Pump): the device on the first, then a clip a
  // channel plays on its first use, the others a few milliseconds per frame.
  onFrames = true;
#endif
}

bool SdlAudio::IsStarting() const { return maker != nullptr || onFrames; }

void SdlAudio::Pump() {
#if ORVALITH_THREADS
  if (!maker || !maker->news.exchange(false)) return;
  bool finished = false;
  std::vector<Maker::Job*> arrived;
  {
    platform::Lock hold(maker->lock);
    if (maker->state != Maker::Device::Opening && !maker->deviceTaken) {
      maker->deviceTaken = true;
      if (maker->state == Maker::Device::Opened) {
        device = maker->device;
        audioStarted = maker->audioStarted;
        open = true;
        SDL_PauseAudioDevice(device, 0);
      } else {
        failed = true;
        core::LogError("SdlAudio.Open():: no audio device (" + maker->deviceError + "); the game runs silent");
      }
    }
    for (Maker::Job& job : maker->jobs) {
      if (!job.done || job.taken) continue;
      job.taken = true;
      if (job.error.empty()) arrived.push_back(&job);
      else core::LogError("SdlAudio.Open():: the sound " + job.name + " " + job.error);
    }
    finished = maker->finished;
  }
  if (open) {
    Locked hold(*this);
    for (Maker::Job* job : arrived) mixed.AddClip(job->name, std::move(job->samples), job->music);
  }
  if (finished) EndMaker();
#else
  if (!onFrames) return;
  if (!open) {
    std::string error;
    if (!OpenDevice(error, device, audioStarted)) {
      failed = true;
      onFrames = false;
      core::LogError("SdlAudio.Open():: no audio device (" + error + "); the game runs silent");
      return;
    }
    mixed.SetRecipes(*catalog);
    open = true;
    SDL_PauseAudioDevice(device, 0);
    return;
  }
  // A few milliseconds a frame, so the first frames are not held up by all of the clips.
  Locked hold(*this);
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(3))
    if (!mixed.MakeNext()) {
      onFrames = false;
      break;
    }
#endif
}

void SdlAudio::EndMaker() {
#if ORVALITH_THREADS
  if (!maker) return;
  maker->stop = true;
  if (maker->thread.joinable()) maker->thread.join();
  {
    Locked hold(*this);
    mixed.SetAwaited(nullptr);
  }
  // A device opened but never taken in (closing early) is closed here.
  if (maker->state == Maker::Device::Opened && !maker->deviceTaken) {
    device = maker->device;
    audioStarted = maker->audioStarted;
    CloseDevice();
  }
  maker.reset();
#endif
}

void SdlAudio::Close() {
#if ORVALITH_THREADS
  if (maker) {
    maker->stop = true;
    if (maker->thread.joinable()) maker->thread.join();
    maker->news = true;
    Pump();
    EndMaker();
  }
#endif
  if (!open) return;
  CloseDevice();
  open = false;
}

void SdlAudio::Play(const engine::AudioChannel& c) {
  if (failed) return;
  Locked hold(*this);
  mixed.Play(c);
}

void SdlAudio::Stop(const engine::AudioChannel& c) {
  Locked hold(*this);
  mixed.Stop(c);
}

void SdlAudio::Pause(const engine::AudioChannel& c) {
  Locked hold(*this);
  mixed.Pause(c);
}

void SdlAudio::Resume(const engine::AudioChannel& c) {
  Locked hold(*this);
  mixed.Resume(c);
}

void SdlAudio::Update(const engine::AudioChannel& c) {
  Locked hold(*this);
  mixed.Update(c);
}

void SdlAudio::Release(const engine::AudioChannel& c) {
  Locked hold(*this);
  mixed.Release(c);
}

bool SdlAudio::LoadClip(engine::AudioClip& clip, std::string_view bytes, std::string* error) {
  Locked hold(*this);
  return mixed.LoadClip(clip, bytes, error);
}

void SdlAudio::UnloadClip(const engine::AudioClip& clip) {
  Locked hold(*this);
  mixed.UnloadClip(clip);
}

void SdlAudio::Suspend(bool suspended) {
  Locked hold(*this);
  mixed.Suspend(suspended);
}

bool SdlAudio::IsPlaying(const engine::AudioChannel& c) const {
  Locked hold(*this);
  return mixed.GetMixer().IsPlaying(&c);
}

bool SdlAudio::IsPaused(const engine::AudioChannel& c) const {
  Locked hold(*this);
  return mixed.GetMixer().IsPaused(&c);
}

float SdlAudio::VolumeOf(const engine::AudioChannel& c) const {
  Locked hold(*this);
  return mixed.GetMixer().VolumeOf(&c);
}

}  // namespace backend
