#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Byte utilities of the server layer.
class NetUtil {
 public:
  /// Takes each 16-bit unit of `text` as one byte (its low 8 bits) and decodes the bytes as
  /// UTF-8; a byte that starts no valid sequence becomes U+FFFD. The result is UTF-8.
  static std::string DecodingFromUtf8(std::u16string_view text);
  /// Each byte as eight characters "1"/"0", most significant bit first, concatenated.
  static std::string ConvertToBinaryString(const std::vector<uint8_t>& bytes);
  static std::string ConvertToBinaryString(uint8_t byte);
  /// Reverses the bytes in place on a little-endian machine; returns them.
  static std::vector<uint8_t>& ConvertToBigEndian(std::vector<uint8_t>& bytes);
  /// Reverses the bits in place.
  static void Reverse(std::vector<bool>& bits);
};
