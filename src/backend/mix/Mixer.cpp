#include "backend/mix/Mixer.h"

#include <algorithm>
#include <cmath>

namespace backend {
namespace {

constexpr size_t Block = 1024;
// One decibel down.
constexpr float OneDb = 0.8912509f;

}  // namespace

Mixer::Mixer(int sampleRate, int channelCount)
    : rate(std::max(1, sampleRate)), channels(std::max(1, channelCount)), scratch(Block * 3), limiter(rate, channels) {}

Mixer::Voice* Mixer::Find(const void* owner) {
  for (Voice& v : voices)
    if (!v.Free() && v.owner == owner) return &v;
  return nullptr;
}

const Mixer::Voice* Mixer::Find(const void* owner) const {
  for (const Voice& v : voices)
    if (!v.Free() && v.owner == owner) return &v;
  return nullptr;
}

Mixer::Voice* Mixer::FreeVoice() {
  for (Voice& v : voices)
    if (v.Free()) return &v;
  // All taken: the quietest tail gives way.
  Voice* quietest = nullptr;
  for (Voice& v : voices)
    if (!v.owner && (!quietest || v.level < quietest->level)) quietest = &v;
  if (quietest) *quietest = Voice{};
  return quietest;
}

float Mixer::FadeStep(const MixClip& clip) const {
  const float seconds = clip.music ? MusicFadeSeconds : EffectFadeSeconds;
  return 1.0f / std::max(1.0f, seconds * static_cast<float>(rate));
}

void Mixer::FadeTo(Voice& v, float target) {
  v.target = target;
  v.fadeStep = FadeStep(*v.clip);
}

void Mixer::FadeOut(Voice& v) {
  v.owner = nullptr;
  v.ending = true;
  FadeTo(v, 0);
}

float Mixer::RepeatFactor(const MixClip& clip) {
  const uint64_t window = static_cast<uint64_t>(RepeatSeconds * static_cast<float>(rate));
  float factor = 1;
  for (RecentStart& r : recent)
    if (r.clip == &clip) {
      if (now - r.at < window) factor = RepeatGain;
      r.at = now;
      return factor;
    }
  recent[nextRecent] = RecentStart{&clip, now};
  nextRecent = (nextRecent + 1) % recent.size();
  return factor;
}

void Mixer::CapSameClip(const MixClip& clip) {
  int count = 0;
  Voice* oldest = nullptr;
  for (Voice& v : voices) {
    if (v.clip != &clip || v.ending) continue;
    ++count;
    if (!oldest || v.started < oldest->started) oldest = &v;
  }
  if (count >= SameClipVoices && oldest) FadeOut(*oldest);
}

void Mixer::Start(const void* owner, const MixClip& clip, float volume, float pitch, bool loop) {
  if (Voice* old = Find(owner)) FadeOut(*old);
  if (clip.samples.empty()) return;
  if (!clip.music) CapSameClip(clip);
  Voice* v = FreeVoice();
  if (!v) return;
  *v = Voice{};
  v->owner = owner;
  v->clip = &clip;
  v->step = std::clamp(std::fabs(pitch), 0.25f, 4.0f);
  v->volume = std::max(0.0f, volume);
  v->repeat = clip.music ? 1.0f : RepeatFactor(clip);
  v->loop = loop;
  v->started = now;
  // Effects start at full level, so their attack stays sharp; music comes in.
  v->level = clip.music ? 0.0f : 1.0f;
  FadeTo(*v, 1);
}

void Mixer::Stop(const void* owner) {
  if (Voice* v = Find(owner)) FadeOut(*v);
}

void Mixer::Pause(const void* owner) {
  if (Voice* v = Find(owner)) {
    v->paused = true;
    FadeTo(*v, 0);
  }
}

void Mixer::Resume(const void* owner) {
  if (Voice* v = Find(owner); v && v->paused) {
    v->paused = false;
    if (!v->suspended) FadeTo(*v, 1);
  }
}

void Mixer::Set(const void* owner, float volume, bool loop) {
  Voice* v = Find(owner);
  if (!v) return;
  v->volume = std::max(0.0f, volume);
  v->loop = loop;
}

void Mixer::Forget(const MixClip& clip) {
  for (Voice& v : voices)
    if (v.clip == &clip) v = Voice{};
  for (RecentStart& r : recent)
    if (r.clip == &clip) r = RecentStart{};
}

void Mixer::Suspend(bool suspended) {
  for (Voice& v : voices) {
    if (v.Free() || !v.owner) continue;
    if (suspended && !v.suspended) {
      v.suspended = true;
      FadeTo(v, 0);
    } else if (!suspended && v.suspended) {
      v.suspended = false;
      if (!v.paused) FadeTo(v, 1);
    }
  }
}

void Mixer::Render(float* out, size_t frames, float* effects, float* music) {
  const size_t n = static_cast<size_t>(channels);
  size_t done = 0;
  while (done < frames) {
    const size_t count = std::min(Block, frames - done);
    float* mono = scratch.data();
    float* fx = mono + Block;
    float* bgm = fx + Block;
    std::fill(fx, fx + count, 0.0f);
    std::fill(bgm, bgm + count, 0.0f);
    for (Voice& v : voices) {
      if (v.Free()) continue;
      // A voice held at silence keeps its place without being mixed.
      if (v.level == 0 && v.target == 0 && !v.ending) continue;
      const std::vector<float>& s = v.clip->samples;
      const size_t length = s.size();
      float* bus = v.clip->music ? bgm : fx;
      for (size_t i = 0; i < count; ++i) {
        if (v.level != v.target) {
          v.level = v.level < v.target ? std::min(v.target, v.level + v.fadeStep)
                                       : std::max(v.target, v.level - v.fadeStep);
          if (v.level == 0 && v.target == 0) {
            if (v.ending) v = Voice{};
            break;  // silent now: holds its position while paused
          }
        }
        size_t j = static_cast<size_t>(v.position);
        if (j >= length) {
          if (!v.loop) {
            v = Voice{};
            break;
          }
          v.position = std::fmod(v.position, static_cast<double>(length));
          j = static_cast<size_t>(v.position);
        }
        const float f = static_cast<float>(v.position - static_cast<double>(j));
        const float a = s[j], b = s[j + 1 < length ? j + 1 : (v.loop ? 0 : j)];
        bus[i] += (a + (b - a) * f) * v.volume * v.repeat * v.level;
        v.position += v.step;
      }
    }
    for (size_t i = 0; i < count; ++i) mono[i] = fx[i] + bgm[i];
    if (effects) std::copy(fx, fx + count, effects + done);
    if (music) std::copy(bgm, bgm + count, music + done);
    float* frame = out + done * n;
    for (size_t i = 0; i < count; ++i)
      for (size_t c = 0; c < n; ++c) frame[i * n + c] = mono[i];
    // The limiter in steps small enough to count how often it works hard.
    for (size_t at = 0; at < count; at += 64) {
      const size_t step = std::min<size_t>(64, count - at);
      limiter.Process(frame + at * n, step);
      if (limiter.Gain() < OneDb) reduced += step;
    }
    rendered += count;
    now += count;
    done += count;
  }
}

bool Mixer::IsPlaying(const void* owner) const { return Find(owner) != nullptr; }

bool Mixer::IsPaused(const void* owner) const {
  const Voice* v = Find(owner);
  return v && v->paused;
}

float Mixer::VolumeOf(const void* owner) const {
  const Voice* v = Find(owner);
  return v ? v->volume * v->repeat : -1;
}

int Mixer::VoicesPlaying() const {
  int n = 0;
  for (const Voice& v : voices) n += v.Free() ? 0 : 1;
  return n;
}

}  // namespace backend
