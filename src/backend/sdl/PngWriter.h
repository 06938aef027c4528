#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace backend {

/// Encodes 8-bit RGB or RGBA pixels as a PNG whose image data is deflate "stored" blocks: no
/// compression, so no zlib is needed, and any PNG reader decodes it.
class PngWriter {
 public:
  /// `channels` is 3 (RGB) or 4 (RGBA); `stride` is the byte distance between rows of
  /// `pixels`. Empty when the arguments make no image.
  static std::vector<uint8_t> Encode(int width, int height, int channels, const uint8_t* pixels, size_t stride);
  /// Encodes and writes the file; false (and a log line) when it cannot be written.
  static bool WriteFile(const std::string& path, int width, int height, int channels, const uint8_t* pixels,
                        size_t stride);

  static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
  static uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler = 1);
};

}  // namespace backend
