#include "core/Base64.h"

#include <array>
#include <bit>
#include <cstring>

namespace core {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The reverse of kAlphabet: a character's 6-bit value, or -1 for a byte outside it, '=' included.
constexpr std::array<int8_t, 256> MakeValues() {
  std::array<int8_t, 256> values{};
  for (auto& v : values) v = -1;
  for (int i = 0; i < 64; ++i) values[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return values;
}
constexpr std::array<int8_t, 256> kValues = MakeValues();

// A character's six bits already at their place in a group of four (the first character's
// at bits 18-23, the last one's at 0-5), and bit 31 for a character outside the alphabet: a
// group is then four loads or-ed together, checked once.
constexpr uint32_t Invalid = 0x80000000u;
constexpr std::array<uint32_t, 256> MakePlaced(int shift) {
  std::array<uint32_t, 256> placed{};
  for (size_t c = 0; c < placed.size(); ++c)
    placed[c] = kValues[c] < 0 ? Invalid : static_cast<uint32_t>(kValues[c]) << shift;
  return placed;
}
constexpr std::array<uint32_t, 256> kPlaced18 = MakePlaced(18), kPlaced12 = MakePlaced(12), kPlaced6 = MakePlaced(6),
                                    kPlaced0 = MakePlaced(0);

uint32_t Group(const uint8_t* in) {
  return kPlaced18[in[0]] | kPlaced12[in[1]] | kPlaced6[in[2]] | kPlaced0[in[3]];
}

Base64Decoded Fail(std::string message) {
  Base64Decoded result;
  result.error = std::move(message);
  return result;
}

}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) {
  std::string text;
  Base64EncodeTo(bytes, text);
  return text;
}

void Base64EncodeTo(std::span<const uint8_t> bytes, std::string& text) {
  // Rounds up to whole groups: 3 bytes take 4 characters, 4 bytes take 8.
  text.resize((bytes.size() + 2) / 3 * 4);
  char* out = text.data();
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Bytes 1, 2, 3 form 0x010203, which splits into 0, 16, 8, 3 and is written as AQID.
    const uint32_t group = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    *out++ = kAlphabet[(group >> 18) & 63];
    *out++ = kAlphabet[(group >> 12) & 63];
    *out++ = kAlphabet[(group >> 6) & 63];
    *out++ = kAlphabet[group & 63];
  }
  const size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One or two bytes are left; the missing ones count as zero bits. A single 0xFF gives the
    // values 63 and 48, so the text is /w==.
    uint32_t group = uint32_t{bytes[i]} << 16;
    if (rest == 2) group |= uint32_t{bytes[i + 1]} << 8;
    *out++ = kAlphabet[(group >> 18) & 63];
    *out++ = kAlphabet[(group >> 12) & 63];
    *out++ = rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
    *out++ = '=';
  }
}

Base64Decoded Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return Fail("length " + std::to_string(text.size()) + " is not a multiple of 4");
  size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  const size_t dataChars = text.size() - padding;
  Base64Decoded result;
  result.bytes.resize(dataChars * 3 / 4);
  uint8_t* out = result.bytes.data();
  const auto* in = reinterpret_cast<const uint8_t*>(text.data());
  // Whole groups of four characters; a character outside the alphabet turns the or-ed values
  // negative, and the loop below then finds which one it was.
  size_t i = 0;
  // Two groups at a time, their six bytes written as one eight-byte store while two more bytes
  // of room follow (the next groups overwrite the two extra).
  const size_t bytes = result.bytes.size();
  for (; i + 8 <= dataChars && (i / 4) * 3 + 8 <= bytes; i += 8, out += 6) {
    const uint32_t first = Group(in + i), second = Group(in + i + 4);
    if ((first | second) & Invalid) break;
    // The six bytes at the top of a word, the first one highest, stored in memory order.
    uint64_t word = (static_cast<uint64_t>(first) << 24 | second) << 16;
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    std::memcpy(out, &word, 8);
  }
  for (; i + 4 <= dataChars; i += 4, out += 3) {
    const int32_t a = kValues[in[i]], b = kValues[in[i + 1]], c = kValues[in[i + 2]], d = kValues[in[i + 3]];
    if ((a | b | c | d) < 0) break;
    const uint32_t group = static_cast<uint32_t>(a) << 18 | static_cast<uint32_t>(b) << 12 | static_cast<uint32_t>(c) << 6 |
                           static_cast<uint32_t>(d);
    out[0] = static_cast<uint8_t>(group >> 16);
    out[1] = static_cast<uint8_t>(group >> 8);
    out[2] = static_cast<uint8_t>(group);
  }
  for (size_t k = i; k < dataChars; ++k) {
    if (kValues[in[k]] < 0) {
      return Fail(text[k] == '=' ? "padding before the end at " + std::to_string(k)
                                 : "character not in the alphabet at " + std::to_string(k));
    }
  }
  if (i < dataChars) {
    // The last group, shortened by its padding.
    uint32_t group = 0;
    for (size_t k = 0; k < 4; ++k) group = (group << 6) | (i + k < dataChars ? static_cast<uint32_t>(kValues[in[i + k]]) : 0u);
    const size_t used = dataChars - i;
    out[0] = static_cast<uint8_t>(group >> 16);
    if (used == 3) out[1] = static_cast<uint8_t>(group >> 8);
    // Bits the padding hides must be zero, or two texts would decode to the same bytes.
    if (used == 3 && (group & 0xFFu) != 0) return Fail("non-zero bits under the padding");
    if (used == 2 && (group & 0xFFFFu) != 0) return Fail("non-zero bits under the padding");
  }
  return result;
}

}  // namespace core
