#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/Crc32.h"
#include "data/SaveTransfer.h"
#include "support/NrbfFixtures.h"

namespace {

const NrbfFixture& Fixture(const char* name) {
  static const std::vector<NrbfFixture> fixtures = LoadNrbfFixtures();
  return FindNrbfFixture(fixtures, name);
}

SaveTransfer::Values Stored() { return {Fixture("mid_localdata").base64, Fixture("mid_localdataex").base64}; }

// The checksum covers everything before its own colon, prefix included. It is written as eight
// lowercase hex digits with leading zeros, so 0x1a2b becomes 00001a2b; the ninth char of the
// buffer is the terminator.
std::string WithChecksum(const std::string& body) {
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", core::Crc32(body));
  return body + ":" + hex;
}

TEST(SaveTransfer, ExportedTextImportsToTheSameValues) {
  const auto exported = SaveTransfer::Export(Stored());
  ASSERT_TRUE(exported.Ok()) << exported.error;
  EXPECT_EQ(exported.text.rfind("ORV1:", 0), 0u);
  EXPECT_EQ(exported.text, WithChecksum("ORV1:" + Stored().myInfo + ":" + Stored().myInfoEx));
  // Whitespace around the text is accepted, as pasting may add it; a space inside is refused
  // further down.
  for (const std::string& text : {exported.text, "  " + exported.text + "\r\n"}) {
    const auto imported = SaveTransfer::Import(text);
    ASSERT_TRUE(imported.Ok()) << imported.error;
    EXPECT_EQ(imported.values.myInfo, Stored().myInfo);
    EXPECT_EQ(imported.values.myInfoEx, Stored().myInfoEx);
  }
}

TEST(SaveTransfer, TextCutShortAnywhereIsRefusedWithAClearMessage) {
  const std::string text = SaveTransfer::Export(Stored()).text;
  for (size_t length = 0; length < text.size(); ++length) {
    const auto imported = SaveTransfer::Import(text.substr(0, length));
    ASSERT_FALSE(imported.Ok()) << length;
    // From five characters on, the prefix ORV1: is complete and the message must say that the text
    // was cut short. Shorter pieces only have to be refused.
    if (length >= 5) {
      EXPECT_NE(imported.error.find("cut short"), std::string::npos) << length << ": " << imported.error;
    }
  }
}

TEST(SaveTransfer, ChangedOrWrongTextsAreRefused) {
  const std::string text = SaveTransfer::Export(Stored()).text;
  std::string changed = text;
  // Position 100 lies inside the first value. The replacement always differs from the old
  // character and is still valid Base64, so the checksum has to catch it.
  changed[100] = changed[100] == 'A' ? 'B' : 'A';
  // Cases built with WithChecksum carry a correct checksum, so they can only be refused for their
  // contents.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"one character changed", changed},
      {"no prefix", text.substr(5)},
      {"another version", "ORV2" + text.substr(4)},
      {"records swapped", WithChecksum("ORV1:" + Stored().myInfoEx + ":" + Stored().myInfo)},
      {"first not Base64", WithChecksum("ORV1:@@@@:" + Stored().myInfoEx)},
      {"second not a record", WithChecksum("ORV1:" + Stored().myInfo + ":AAAA")},
      {"a third value", WithChecksum("ORV1:" + Stored().myInfo + ":" + Stored().myInfoEx + ":AAAA")},
      {"space inside", WithChecksum("ORV1:" + Stored().myInfo + ": " + Stored().myInfoEx)},
  };
  for (const auto& [what, bad] : cases) {
    const auto imported = SaveTransfer::Import(bad);
    EXPECT_FALSE(imported.Ok()) << what;
    EXPECT_TRUE(imported.values.myInfo.empty()) << what;
  }
  EXPECT_NE(SaveTransfer::Import(changed).error.find("checksum"), std::string::npos);
}

TEST(SaveTransfer, ExportRefusesUnreadableStoredValues) {
  EXPECT_FALSE(SaveTransfer::Export({"", Stored().myInfoEx}).Ok());
  // The first record given twice is readable both times, but the second place needs the other
  // record type.
  EXPECT_FALSE(SaveTransfer::Export({Stored().myInfo, Stored().myInfo}).Ok());
  const auto refused = SaveTransfer::Export({Stored().myInfo.substr(0, 40), Stored().myInfoEx});
  EXPECT_NE(refused.error.find(SaveTransfer::MyInfoKey), std::string::npos) << refused.error;
}

TEST(SaveTransfer, ATextLongerThanAnySavedGameIsRefusedForItsLengthAlone) {
  // Well formed, with a right checksum: only its length tells it from a saved game.
  const std::string huge = WithChecksum("ORV1:" + std::string(SaveTransfer::MaxTextBytes, 'A') + ":" + Stored().myInfoEx);
  const auto refused = SaveTransfer::Import(huge);
  EXPECT_EQ(refused.refusal, SaveTransfer::Refusal::TooLong);
  EXPECT_NE(refused.error.find("no saved-game text is longer than 3,145,728"), std::string::npos) << refused.error;
  // The spaces of a copy around a real text are no reason to refuse it.
  const std::string text = SaveTransfer::Export(Stored()).text;
  const std::string padded = std::string(4096, ' ') + text + std::string(4096, '\n');
  EXPECT_TRUE(SaveTransfer::Import(padded).Ok());
}

}  // namespace
