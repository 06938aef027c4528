#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace backend {

/// A sound read from a WAV file, mixed down to one channel.
struct WavSound {
  int sampleRate = 0;
  std::vector<float> samples;  // -1 to 1
  float Length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f; }
};

/// Reads a RIFF WAVE file: integer samples of 8, 16, 24 or 32 bits or 32-bit floats, any
/// number of channels. False with the reason when the bytes are not such a file.
bool DecodeWav(std::string_view bytes, WavSound& out, std::string* error);

}  // namespace backend
