/*
 * Keeps a channel's play state and position itself and mirrors each change to an audio device when
 * one is set. Tick alone moves the position, so the channel works the same with no device.
 */
#include "engine/AudioChannel.h"

#include <cmath>

#include "engine/AudioDevice.h"

namespace engine {

// Only the settings are copied: the new channel is stopped at time zero and has no device until
// SetDevice is called.
AudioChannel::AudioChannel(const AudioChannel& other)
    : Component(other), clip(other.clip), volume(other.volume), pitch(other.pitch), loop(other.loop),
      mute(other.mute) {}

AudioChannel::~AudioChannel() {
  if (device) device->Release(*this);
}

void AudioChannel::SetVolume(float v) { volume = v; if (device && clip) device->Update(*this); }
void AudioChannel::SetPitch(float v) { pitch = v; if (device && clip) device->Update(*this); }
void AudioChannel::SetLoop(bool v) { loop = v; if (device && clip) device->Update(*this); }
void AudioChannel::SetMute(bool v) { mute = v; if (device && clip) device->Update(*this); }

void AudioChannel::Play() {
  if (!clip) return;
  time = 0;
  playing = true;
  paused = false;
  ++plays;
  if (device) device->Play(*this);
}

void AudioChannel::Stop() {
  const bool was = playing || paused;
  playing = paused = false;
  time = 0;
  if (device && was) device->Stop(*this);
}

void AudioChannel::Pause() {
  if (!playing) return;
  playing = false;
  paused = true;
  if (device) device->Pause(*this);
}

void AudioChannel::UnPause() {
  if (!paused) return;
  paused = false;
  playing = true;
  if (device) device->Resume(*this);
}

void AudioChannel::Tick(float dt) {
  if (!playing || !clip) return;
  // A negative pitch still moves the position forward.
  time += dt * std::fabs(pitch);
  if (time < clip->length) return;
  if (loop && clip->length > 0) {
    // The remainder carries over: 2.3 seconds into a 2-second clip becomes 0.3.
    time = std::fmod(time, clip->length);
  } else {
    playing = false;
    time = 0;
  }
}

}  // namespace engine
