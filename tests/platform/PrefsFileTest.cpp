/*
 * Checks the text format of a preferences file and the names of its generations, without touching
 * the disk. Encoded values must decode to themselves, while any cut or malformed text is refused.
 * A salvage read skips the checksum but still insists on the structure.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "core/Crc32.h"
#include "platform/PrefsFile.h"

namespace {

using platform::PrefsFile;

// Ends a handmade body with a matching checksum, so that Decode() must refuse it for its structure
// and not for its checksum.
std::string WithCrc(std::string body) {
  // Eight hex digits and the terminating NUL.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", core::Crc32(body));
  return body + "CRC " + hex + "\n";
}

TEST(PrefsFile, DecodeRefusesEveryDamagedText) {
  const PrefsFile::Values values = {{"a", "1"}, {"b\n", std::string("\0x", 2)}, {"c", ""}};
  const std::string good = PrefsFile::Encode(values);
  std::string error;
  ASSERT_EQ(PrefsFile::Decode(good, error), values) << error;
  ASSERT_EQ(PrefsFile::Decode(PrefsFile::Encode({}), error), PrefsFile::Values{});
  // Tries each cut from the empty text to one byte short of the whole.
  for (size_t length = 0; length < good.size(); ++length)
    EXPECT_FALSE(PrefsFile::Decode(good.substr(0, length), error)) << length;

  // An entry is a line with the lengths of key and value, then both run together: "1 1" and "a1"
  // mean key "a" with value "1". The number before the entries is their count.
  const std::string damaged[] = {
      good + "x",
      "ORVALITH-PREFS 2" + good.substr(16),
      WithCrc("ORVALITH-PREFS 1\n2\n1 1\na1\n1 1\na2\n"),  // key twice
      WithCrc("ORVALITH-PREFS 1\n1\n1 1\na1\n1 1\nb2\n"),  // more entries than counted
      WithCrc("ORVALITH-PREFS 1\n2\n1 1\na1\n"),           // fewer
      WithCrc("ORVALITH-PREFS 1\n1\n1 5\na1\n"),           // length beyond the body
      WithCrc("ORVALITH-PREFS 1\n1\n01 1\na1\n"),          // leading zero
      WithCrc("ORVALITH-PREFS 1\n1\n-1 1\na1\n"),
      WithCrc("ORVALITH-PREFS 1\n99999999999999\n"),
      WithCrc("ORVALITH-PREFS 1\n1\n1 1\na1x"),  // entry not ended by a newline
  };
  for (const auto& text : damaged) EXPECT_FALSE(PrefsFile::Decode(text, error)) << text;
}

TEST(PrefsFile, ASalvageReadIgnoresOnlyTheChecksum) {
  std::string text = PrefsFile::Encode({{"key", "value"}, {"other", "kept"}});
  // Same length as before, so the sizes still fit and only the checksum is wrong.
  text[text.find("value")] = 'V';
  std::string error;
  EXPECT_FALSE(PrefsFile::Decode(text, error));
  const auto salvaged = PrefsFile::Decode(text, error, false);
  ASSERT_TRUE(salvaged);
  EXPECT_EQ(salvaged->at("key"), "Value");
  EXPECT_EQ(salvaged->at("other"), "kept");
  // Structure still counts: lengths that run into the trailer are refused, not read past.
  EXPECT_FALSE(PrefsFile::Decode("ORVALITH-PREFS 1\n1\n1 9\nab\nCRC 00000000\n", error, false));
}

TEST(PrefsFile, GenerationNamesAndDays) {
  EXPECT_EQ(PrefsFile::BackupName(0), "backup-1970-01-01");
  EXPECT_EQ(PrefsFile::BackupName(PrefsFile::DayOf(1766457600.0)), "backup-2025-12-23");
  EXPECT_EQ(PrefsFile::BackupName(PrefsFile::DayOf(951782400.0)), "backup-2000-02-29");
  EXPECT_EQ(PrefsFile::DayOf(86399.9), 0);
  // Days round down: cutting off the fraction would put the second before 1970 into day 0.
  EXPECT_EQ(PrefsFile::DayOf(-1), -1);
  EXPECT_EQ(PrefsFile::PathOf("dir", "prefs.dat", "current"), "dir/prefs.dat");
  EXPECT_EQ(PrefsFile::PathOf("dir", "prefs.dat", "previous"), "dir/prefs.dat.prev");
  EXPECT_EQ(PrefsFile::PathOf("dir", "prefs.dat", "backup-2025-12-23"), "dir/prefs.dat.backup-2025-12-23");
  EXPECT_EQ(PrefsFile::PathOf("dir", "prefs.dat", "bad-12"), "dir/prefs.dat.bad-12");
  // "prev" is the ending of the file's name, not the generation's name "previous"; a name in no
  // known form gives an empty path.
  for (const char* name : {"", "prev", "backup-2025-1-23", "bad-", "bad-x", "../prefs.dat", "tmp-1-1"})
    EXPECT_EQ(PrefsFile::PathOf("dir", "prefs.dat", name), "") << name;
}

}  // namespace
