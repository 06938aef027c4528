#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Base64.h"

namespace {

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64, Rfc4648Vectors) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(core::Base64Encode(Bytes(plain)), encoded);
    const auto decoded = core::Base64Decode(encoded);
    ASSERT_TRUE(decoded.Ok()) << encoded << ": " << decoded.error;
    EXPECT_EQ(decoded.bytes, Bytes(plain));
  }
}

TEST(Base64, EveryByteValueAndLengthRoundTrips) {
  std::vector<uint8_t> bytes;
  for (int n = 0; n < 300; ++n) {
    const std::string text = core::Base64Encode(bytes);
    EXPECT_EQ(text.size() % 4, 0u);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    const auto back = core::Base64Decode(text);
    ASSERT_TRUE(back.Ok()) << back.error;
    EXPECT_EQ(back.bytes, bytes);
    // Iteration n tests a string of n bytes, so lengths 0 to 299 cover each padding case. As 7 is
    // odd, the first 256 pushes (250, 1, 8, ...) hit every byte value once.
    bytes.push_back(static_cast<uint8_t>(n * 7 + 250));
  }
  EXPECT_EQ(core::Base64Encode(Bytes("\xfb\xff\xbf")), "+/+/");
}

TEST(Base64, RejectsBadText) {
  const char* bad[] = {
      "Zg=",       // length
      "Zm9",       // length
      "Zm9vY",     // length
      "Zm9v\n",    // line break
      " Zm9v",     // whitespace
      "Zm 9vYg==", // whitespace
      "Zm9v\r\nYg==",
      "Zm-v",      // URL-safe alphabet is not the standard one
      "Zm_v",
      "Zm9\x80",   // non-ASCII
      "Z===",      // too much padding
      "====",
      "Zg=a",      // data after padding
      "Zm=v",
      "Zg==Zg==",  // padding in the middle
      "Zh==",      // bits under the padding
      "Zm9=",
  };
  for (const char* text : bad) {
    const auto decoded = core::Base64Decode(text);
    EXPECT_FALSE(decoded.Ok()) << "accepted: " << text;
    EXPECT_TRUE(decoded.bytes.empty() || !decoded.Ok());
  }
  // The explicit length carries the embedded NULs to the decoder; as a plain C string the text
  // would end after the valid "Zm9v".
  EXPECT_FALSE(core::Base64Decode(std::string_view("Zm9v\0\0\0\0", 8)).Ok());
}

// Long texts are decoded several groups at a time: a bad character anywhere in them, in the
// first or second group of a step, next to the end or the padding, is still found and named.
TEST(Base64, ABadCharacterIsFoundAtEveryPlaceOfALongText) {
  std::vector<uint8_t> bytes;
  for (int n = 0; n < 61; ++n) bytes.push_back(static_cast<uint8_t>(n * 37 + 11));
  const std::string good = core::Base64Encode(bytes);  // 84 characters, one '=' of padding
  ASSERT_TRUE(core::Base64Decode(good).Ok());
  const size_t dataChars = good.find('=');
  for (size_t at = 0; at < dataChars; ++at) {
    for (char bad : {'-', '\n', '=', '\x80'}) {
      std::string text = good;
      text[at] = bad;
      const auto decoded = core::Base64Decode(text);
      EXPECT_FALSE(decoded.Ok()) << "accepted " << static_cast<int>(bad) << " at " << at;
      EXPECT_NE(decoded.error.find(" at " + std::to_string(at)), std::string::npos) << decoded.error;
    }
  }
}

}  // namespace
