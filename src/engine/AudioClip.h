#pragma once
#include <string>

namespace engine {

/// A sound by name with its length; the backend holds the samples.
struct AudioClip {
  std::string name;
  float length = 0;  // seconds
};

}  // namespace engine
