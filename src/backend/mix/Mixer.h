#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "backend/mix/SoftLimiter.h"

namespace backend {

/// A sound ready to be mixed: mono samples at the mixer's rate. Music is a looping piece; it
/// fades in and out instead of starting and stopping mid-waveform.
struct MixClip {
  std::vector<float> samples;
  bool music = false;
};

/// Sums the voices of the game into the frames a device plays, the same on every backend (the
/// desktop's audio thread, the browser's audio callback, a test). Each voice belongs to an
/// owner (an engine channel) and plays a clip at a volume and a pitch, once or looping. The
/// sum goes through a soft limiter, so it never reaches full scale.
///
/// What the mix adds to plain summing, so fast tapping does not bury the music:
/// - the same clip started again within RepeatSeconds of its last start plays RepeatGain
///   quieter (the first of a burst keeps its full level), and at most SameClipVoices voices
///   play one clip (the oldest fades out);
/// - a voice stopped, paused, or cut off by a new sound on its owner fades out over a few
///   milliseconds (music over MusicFadeSeconds), and music fades in, so nothing clicks.
///
/// Not thread-safe: the caller serialises the calls with Render (the desktop holds its audio
/// device's lock). Allocates nothing after it is made.
class Mixer {
 public:
  static constexpr int MaxVoices = 64;
  static constexpr float RepeatSeconds = 0.15f;
  static constexpr float RepeatGain = 0.5f;  // -6 dB
  static constexpr int SameClipVoices = 3;
  static constexpr float MusicFadeSeconds = 0.03f;
  static constexpr float EffectFadeSeconds = 0.004f;

  /// `channels` interleaved output channels (every voice plays the same on each).
  Mixer(int sampleRate, int channels);

  /// Starts `clip` for `owner`, cutting off (with a fade) what the owner played.
  void Start(const void* owner, const MixClip& clip, float volume, float pitch, bool loop);
  void Stop(const void* owner);
  void Pause(const void* owner);
  void Resume(const void* owner);
  /// A new volume (0 for a muted owner) and loop flag for what the owner plays; a loop
  /// switched off ends at the end of the clip.
  void Set(const void* owner, float volume, bool loop);
  /// The owner is going away: its voice fades out and is forgotten.
  void Release(const void* owner) { Stop(owner); }
  /// The clip is going away: every voice playing it ends at once.
  void Forget(const MixClip& clip);
  /// Holds (or continues) everything, without touching what owners paused themselves.
  void Suspend(bool suspended);

  /// Mixes `frames` interleaved frames into `out`. `effects` and `music`, when given, receive
  /// the two buses before the limiter (mono, `frames` samples each), for measuring.
  void Render(float* out, size_t frames, float* effects = nullptr, float* music = nullptr);

  bool IsPlaying(const void* owner) const;
  bool IsPaused(const void* owner) const;
  /// The volume the owner's voice plays at (after the repeat rule), or -1 without one.
  float VolumeOf(const void* owner) const;
  int VoicesPlaying() const;
  int SampleRate() const { return rate; }
  int Channels() const { return channels; }

  /// How many frames were rendered, and in how many the limiter turned the mix down by more
  /// than a decibel.
  uint64_t FramesRendered() const { return rendered; }
  uint64_t FramesReducedOverOneDb() const { return reduced; }
  const SoftLimiter& Limiter() const { return limiter; }

 private:
  struct Voice {
    const void* owner = nullptr;  // nullptr: a tail fading out, or free
    const MixClip* clip = nullptr;
    double position = 0, step = 1;
    float volume = 0;   // as asked
    float repeat = 1;   // the repeat rule's gain, kept for the voice's life
    float level = 0;    // the fade's current level, 0 ... 1
    float target = 0;   // where the fade goes
    float fadeStep = 0; // level change per frame
    uint64_t started = 0;
    bool loop = false, paused = false, suspended = false, ending = false;
    bool Free() const { return clip == nullptr; }
  };
  struct RecentStart {
    const MixClip* clip = nullptr;
    uint64_t at = 0;
  };

  Voice* Find(const void* owner);
  const Voice* Find(const void* owner) const;
  Voice* FreeVoice();
  void FadeOut(Voice& v);
  void FadeTo(Voice& v, float target);
  float FadeStep(const MixClip& clip) const;
  /// The repeat gain for a start of `clip` now, remembering the start.
  float RepeatFactor(const MixClip& clip);
  void CapSameClip(const MixClip& clip);

  int rate, channels;
  std::array<Voice, MaxVoices> voices{};
  std::array<RecentStart, 16> recent{};
  size_t nextRecent = 0;
  uint64_t now = 0;  // frames rendered so far: the mixer's clock
  std::vector<float> scratch;  // mono sum of one block
  SoftLimiter limiter;
  uint64_t rendered = 0, reduced = 0;
};

}  // namespace backend
