#pragma once
#include <string>

namespace engine {

/// A sound by name with its length; the backend holds the samples.
struct AudioClip {
  std::string name;
  float length = 0;  // seconds
  /// The backend's key of a clip decoded from bytes (AudioDevice::LoadClip); empty for the
  /// built-in clips, which the backend knows by name.
  std::string source;

  const std::string& Key() const { return source.empty() ? name : source; }
};

}  // namespace engine
