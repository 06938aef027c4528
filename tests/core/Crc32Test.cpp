/*
 * Checks CRC-32 against known values, and that passing an earlier result as the second argument
 * continues it across split input.
 */
#include <gtest/gtest.h>

#include "core/Crc32.h"

TEST(Crc32, KnownValuesAndContinuation) {
  EXPECT_EQ(core::Crc32(""), 0u);
  EXPECT_EQ(core::Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(core::Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
  EXPECT_EQ(core::Crc32("56789", core::Crc32("1234")), 0xCBF43926u);
  EXPECT_EQ(core::Crc32(std::string_view("\0\xff", 2)), core::Crc32(std::string_view("\xff", 1), core::Crc32(std::string_view("\0", 1))));
}
