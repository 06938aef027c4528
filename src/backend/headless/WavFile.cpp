/*
 * Decodes the bytes of a WAV file into mono float samples. DecodeWav walks the chunks to find the
 * format and the data, refuses what it cannot read, then averages the channels of each frame
 * through Sample. The output is written after the checks have passed, so a refused file leaves it
 * as it was.
 */
#include "backend/headless/WavFile.h"

#include <cstdint>
#include <cstring>

namespace backend {
namespace {

// The top byte is widened first, since shifting it as an int could run into the sign bit.
uint32_t U32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

float Sample(const unsigned char* p, int bits, bool isFloat) {
  if (isFloat) {
    float f;
    std::memcpy(&f, p, 4);
    return f;
  }
  switch (bits) {
    // Eight-bit samples are unsigned with silence at 128: 0 becomes -1 and 192 becomes 0.5.
    case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16: return static_cast<float>(static_cast<int16_t>(U16(p))) / 32768.0f;
    case 24: {
      // The three bytes go to the top of the word so that the shift back by 8 carries the sign
      // down: FF FF FF becomes -1, not 16777215.
      const uint32_t high = static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 24;
      return static_cast<float>(static_cast<int32_t>(high) >> 8) / 8388608.0f;
    }
    default: return static_cast<float>(static_cast<int32_t>(U32(p))) / 2147483648.0f;
  }
}

}  // namespace

bool DecodeWav(std::string_view bytes, WavSound& out, std::string* error) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    return Fail(error, "not a WAV file");
  int format = 0, channels = 0, rate = 0, bits = 0;
  const unsigned char* samples = nullptr;
  size_t sampleBytes = 0;
  for (size_t at = 12; at + 8 <= size;) {
    const uint32_t length = U32(data + at + 4);
    const unsigned char* body = data + at + 8;
    const size_t available = size - at - 8;
    if (std::memcmp(data + at, "fmt ", 4) == 0) {
      if (length < 16 || available < 16) return Fail(error, "the WAV format block is cut short");
      format = U16(body);
      channels = U16(body + 2);
      rate = static_cast<int>(U32(body + 4));
      bits = U16(body + 14);
      if (format == 0xFFFE && length >= 26 && available >= 26) format = U16(body + 24);  // extensible: the sub-format
    } else if (std::memcmp(data + at, "data", 4) == 0) {
      samples = body;
      sampleBytes = length < available ? length : available;  // a file cut short keeps what it has
      // The walk ends here, so a format block must come before the data; otherwise format is still
      // 0 and the file is refused.
      break;
    }
    if (length > available) break;
    // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + length + (length & 1);
  }
  const bool isFloat = format == 3 && bits == 32;
  if (format != 1 && !isFloat) return Fail(error, "only PCM and 32-bit float WAV sounds are read");
  if (format == 1 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return Fail(error, "unsupported WAV sample size");
  if (channels < 1 || channels > 16 || rate < 1 || rate > 384000) return Fail(error, "unsupported WAV channels or rate");
  if (!samples) return Fail(error, "the WAV file has no sound data");
  const size_t frameBytes = static_cast<size_t>(channels) * static_cast<size_t>(bits / 8);
  // Rounds down, dropping an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames.
  const size_t frames = sampleBytes / frameBytes;
  out.sampleRate = rate;
  out.samples.assign(frames, 0.0f);
  for (size_t f = 0; f < frames; ++f) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) sum += Sample(samples + f * frameBytes + static_cast<size_t>(c * bits / 8), bits, isFloat);
    out.samples[f] = sum / static_cast<float>(channels);
  }
  return true;
}

}  // namespace backend
