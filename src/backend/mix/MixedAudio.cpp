#include "backend/mix/MixedAudio.h"

#include <algorithm>
#include <cmath>

#include "backend/headless/WavFile.h"
#include "backend/mix/Synth.h"
#include "core/Log.h"
#include "engine/AudioChannel.h"

namespace backend {

MixedAudio::MixedAudio(int sampleRate, int channels) : mixer(sampleRate, channels) {}

void MixedAudio::SetRecipes(const SoundCatalog& source) {
  recipes.clear();
  recipes.reserve(source.Entries().size());
  for (const auto& e : source.Entries()) recipes.push_back(Recipe{e.name, &e.recipe, HasClip(e.name)});
}

MixedAudio::Recipe* MixedAudio::RecipeOf(std::string_view name) {
  for (Recipe& r : recipes)
    if (r.name == name) return &r;
  return nullptr;
}

bool MixedAudio::Make(Recipe& r) {
  r.made = true;
  SynthRecipe recipe;
  std::string error;
  if (!Synth::Parse(*r.recipe, recipe, &error)) {
    core::LogError("MixedAudio.Make():: the sound " + r.name + " cannot be made: " + error);
    return false;
  }
  AddClip(r.name, Synth::Render(recipe, mixer.SampleRate()), recipe.loop);
  return true;
}

bool MixedAudio::MakeNext() {
  // What a channel waits for first.
  for (const engine::AudioChannel* c : waiting)
    if (c->clip)
      if (Recipe* r = RecipeOf(c->clip->Key()); r && !r->made) {
        Make(*r);
        return true;
      }
  for (Recipe& r : recipes)
    if (!r.made) {
      Make(r);
      return true;
    }
  return false;
}

void MixedAudio::AddClip(const std::string& name, std::vector<float> samples, bool music) {
  MixClip& clip = clips[name];
  mixer.Forget(clip);
  clip.samples = std::move(samples);
  clip.music = music;
  if (Recipe* r = RecipeOf(name)) r->made = true;
  StartWaiting(name);
}

void MixedAudio::StartWaiting(const std::string& name) {
  for (size_t i = 0; i < waiting.size();) {
    const engine::AudioChannel* c = waiting[i];
    if (!c->clip || c->clip->Key() != name) {
      ++i;
      continue;
    }
    waiting.erase(waiting.begin() + static_cast<long>(i));
    if (c->IsPlaying() && (c->Loop() || c->Time() <= LatestStart)) Play(*c);
  }
}

float MixedAudio::VolumeOf(const engine::AudioChannel& c) {
  return c.Mute() ? 0.0f : std::clamp(c.Volume(), 0.0f, 1.0f);
}

void MixedAudio::Play(const engine::AudioChannel& c) {
  if (!c.clip) return;
  const std::string& key = c.clip->Key();
  auto it = clips.find(key);
  if (it == clips.end()) {
    Recipe* r = RecipeOf(key);
    if (r && !r->made && !awaited) {
      // Made on first use.
      Make(*r);
      it = clips.find(key);
    } else if (awaited && awaited(key)) {
      if (std::find(waiting.begin(), waiting.end(), &c) == waiting.end()) waiting.push_back(&c);
      mixer.Stop(&c);
      return;
    }
    if (it == clips.end()) {
      mixer.Stop(&c);
      return;
    }
  }
  mixer.Start(&c, it->second, VolumeOf(c), c.Pitch(), c.Loop());
  if (c.IsPaused()) mixer.Pause(&c);
}

void MixedAudio::Stop(const engine::AudioChannel& c) {
  waiting.erase(std::remove(waiting.begin(), waiting.end(), &c), waiting.end());
  mixer.Stop(&c);
}

void MixedAudio::Pause(const engine::AudioChannel& c) { mixer.Pause(&c); }

void MixedAudio::Resume(const engine::AudioChannel& c) { mixer.Resume(&c); }

void MixedAudio::Update(const engine::AudioChannel& c) { mixer.Set(&c, VolumeOf(c), c.Loop()); }

void MixedAudio::Release(const engine::AudioChannel& c) {
  waiting.erase(std::remove(waiting.begin(), waiting.end(), &c), waiting.end());
  mixer.Release(&c);
}

bool MixedAudio::LoadClip(engine::AudioClip& clip, std::string_view bytes, std::string* error) {
  WavSound sound;
  if (!DecodeWav(bytes, sound, error)) return false;
  clip.length = sound.Length();
  if (sound.samples.empty()) return true;  // silent, but it keeps time
  // Resampled to the mixer's rate, as the synthesised clips are made.
  const double step = static_cast<double>(sound.sampleRate) / mixer.SampleRate();
  const size_t count = static_cast<size_t>(static_cast<double>(sound.samples.size()) / step);
  std::vector<float> samples(count);
  for (size_t i = 0; i < count; ++i) {
    const double at = static_cast<double>(i) * step;
    const size_t j = std::min(static_cast<size_t>(at), sound.samples.size() - 1);
    const float f = static_cast<float>(at - static_cast<double>(j));
    const float a = sound.samples[j], b = sound.samples[std::min(j + 1, sound.samples.size() - 1)];
    samples[i] = a + (b - a) * f;
  }
  AddClip(clip.source, std::move(samples), false);
  return true;
}

void MixedAudio::UnloadClip(const engine::AudioClip& clip) {
  auto it = clips.find(clip.source);
  if (it == clips.end()) return;
  mixer.Forget(it->second);
  clips.erase(it);
}

}  // namespace backend
