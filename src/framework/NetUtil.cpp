/*
 * Turns text and bytes from one form into another, holding no state between calls.
 * DecodingFromUtf8 first narrows the 16-bit units to bytes, then walks them in steps given by
 * SequenceLength, copying valid sequences unchanged and putting U+FFFD in place of bad bytes. The
 * other functions spell bytes out as bits or reverse an order in place.
 */
#include "framework/NetUtil.h"

#include <algorithm>
#include <bit>

namespace {

// The length of the valid UTF-8 sequence at `at`, or 0.
size_t SequenceLength(const std::string& bytes, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char first = byte(at);
  size_t length = 0;
  uint32_t low = 0;
  if (first < 0x80) return 1;
  if (first >= 0xC2 && first <= 0xDF) length = 2, low = 0x80;
  else if (first >= 0xE0 && first <= 0xEF) length = 3, low = 0x800;
  else if (first >= 0xF0 && first <= 0xF4) length = 4, low = 0x10000;
  else return 0;
  if (at + length > bytes.size()) return 0;
  // Drops the length marker from the first byte. For C3 A9 the length is 2, so C3 & 1F gives 3,
  // and the loop makes 3 << 6 | 29 = E9.
  uint32_t code = first & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(at + i) & 0x3F);
  }
  // Rejects what the bit patterns alone let through: E0 80 80 yields 0, below the 0x800 that needs
  // three bytes, and F4 90 80 80 yields 0x110000.
  if (code < low || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string NetUtil::DecodingFromUtf8(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (char16_t unit : text) bytes.push_back(static_cast<char>(unit & 0xFF));
  std::string out;
  out.reserve(bytes.size());
  for (size_t at = 0; at < bytes.size();) {
    const size_t length = SequenceLength(bytes, at);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      // Skips one byte only, so a valid sequence starting right after the bad byte is still found.
      ++at;
    } else {
      out.append(bytes, at, length);
      at += length;
    }
  }
  return out;
}

std::string NetUtil::ConvertToBinaryString(uint8_t byte) {
  std::string bits(8, '0');
  for (int i = 0; i < 8; ++i)
    if (byte & (0x80 >> i)) bits[static_cast<size_t>(i)] = '1';
  return bits;
}

std::string NetUtil::ConvertToBinaryString(const std::vector<uint8_t>& bytes) {
  std::string bits;
  bits.reserve(bytes.size() * 8);
  for (uint8_t b : bytes) bits += ConvertToBinaryString(b);
  return bits;
}

std::vector<uint8_t>& NetUtil::ConvertToBigEndian(std::vector<uint8_t>& bytes) {
  if constexpr (std::endian::native == std::endian::little) std::reverse(bytes.begin(), bytes.end());
  return bytes;
}

void NetUtil::Reverse(std::vector<bool>& bits) {
  // `j` is one past the element to swap, so an empty vector never computes an index below zero and
  // an odd middle bit stays put.
  for (size_t i = 0, j = bits.size(); i + 1 < j; ++i, --j) {
    const bool first = bits[i];
    bits[i] = bits[j - 1];
    bits[j - 1] = first;
  }
}
