#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

/// Bytes decoded from Base64 text, or why the text was refused.
struct Base64Decoded {
  std::vector<uint8_t> bytes;
  /// Empty on success.
  std::string error;
  bool Ok() const { return error.empty(); }
};

/// Standard alphabet (RFC 4648), padded with '=', no line breaks.
std::string Base64Encode(std::span<const uint8_t> bytes);
/// The same into `out`, replacing what it held and keeping its room.
void Base64EncodeTo(std::span<const uint8_t> bytes, std::string& out);
/// Strict: only the standard alphabet, length a multiple of 4, '=' only as the final one or two
/// characters, no whitespace, and the unused bits of the last group zero.
Base64Decoded Base64Decode(std::string_view text);

}  // namespace core
