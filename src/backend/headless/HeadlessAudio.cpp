/*
 * Appends each channel command to an event list that callers can inspect, and tracks loaded clips
 * by their source key.
 */
#include "backend/headless/HeadlessAudio.h"

#include "backend/headless/WavFile.h"
#include "engine/AudioChannel.h"

namespace backend {
namespace {

// Name, volume and loop are copied as they are at the call, so later channel changes do not alter
// the record. A channel without a clip records an empty name.
HeadlessAudio::Event Make(HeadlessAudio::Event::Kind kind, const engine::AudioChannel& c) {
  return {kind, c.clip ? c.clip->name : std::string(), &c, c.Volume(), c.Loop()};
}

}  // namespace

void HeadlessAudio::Play(const engine::AudioChannel& c) { events.push_back(Make(Event::Kind::Play, c)); }
void HeadlessAudio::Stop(const engine::AudioChannel& c) { events.push_back(Make(Event::Kind::Stop, c)); }
void HeadlessAudio::Pause(const engine::AudioChannel& c) { events.push_back(Make(Event::Kind::Pause, c)); }
void HeadlessAudio::Resume(const engine::AudioChannel& c) { events.push_back(Make(Event::Kind::Resume, c)); }

bool HeadlessAudio::LoadClip(engine::AudioClip& clip, std::string_view bytes, std::string* error) {
  WavSound sound;
  // Bytes that do not decode leave the clip's length and the loaded set untouched.
  if (!DecodeWav(bytes, sound, error)) return false;
  clip.length = sound.Length();
  loadedClips.insert(clip.source);
  return true;
}

void HeadlessAudio::UnloadClip(const engine::AudioClip& clip) { loadedClips.erase(clip.source); }

// Counts from the last Clear; a Resume is not a start.
int HeadlessAudio::PlayCount(const std::string& clip) const {
  int n = 0;
  for (const auto& e : events) n += e.kind == Event::Kind::Play && e.clip == clip ? 1 : 0;
  return n;
}

}  // namespace backend
