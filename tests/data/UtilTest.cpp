/*
 * Tests the helpers for time, number and currency texts and for shuffling, along with
 * CurrencyConverter. UtilTest puts a settable clock and a seeded random source into the shared
 * services, so results are repeatable, and a test can set either to null to see the fallback and
 * its log line. The number culture is shared state as well: tests that switch to Korean rely on
 * the fixture to return to English. Most cases are tables of inputs and exact expected texts.
 */
#include "data/Util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include "backend/headless/HeadlessSystem.h"
#include "core/Format.h"
#include "data/CurrencyConverter.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "support/LogCapture.h"

namespace {

/// Installs a system service and a seeded random source, and puts back what was there.
class UtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copies the whole set of services, so a test may overwrite any of them and TearDown still
    // puts everything back.
    saved = platform::GetServices();
    platform::GetServices().system = &system;
    platform::GetServices().random = &random;
    core::SetCulture(core::Culture::English);
  }
  void TearDown() override {
    // Runs before the fixture's members are destroyed, so the shared pointers no longer refer to
    // the local clock and random source when those go away.
    platform::GetServices() = saved;
    core::SetCulture(core::Culture::English);
  }

  platform::Services saved;
  backend::HeadlessSystem system;
  platform::RandomSource random{12345};
};

struct TimeCase {
  int seconds;
  const char* time;
  const char* dayTime;
};

}  // namespace

TEST_F(UtilTest, UnixEpochTimeTruncatesTheSystemClock) {
  // The fraction is cut, not rounded: .9 does not move on to the next second, and 59.999 below
  // stays 59.
  system.now = 1766457600.9;
  EXPECT_EQ(Util::GetUnixEpochTime(), 1766457600);
  system.now = 59.999;
  EXPECT_EQ(Util::GetUnixEpochTime(), 59);
  platform::GetServices().system = nullptr;
  LogCapture log;
  EXPECT_EQ(Util::GetUnixEpochTime(), 0);
  EXPECT_TRUE(log.Contains("Util.GetUnixEpochTime()"));
}

TEST_F(UtilTest, CountdownTexts) {
  // The first text leaves out whole days: 90061 is 86400 + 3661 and shows "01:01:01", while 86400
  // shows just "00". The second puts the days in front and then always writes hours, minutes and
  // seconds. Under a day both drop leading fields that are zero, so 309 is "05:09".
  const TimeCase cases[] = {
      {0, "00", "00"},
      {9, "09", "09"},
      {59, "59", "59"},
      {60, "01:00", "01:00"},
      {309, "05:09", "05:09"},
      {1799, "29:59", "29:59"},
      {3600, "01:00:00", "01:00:00"},
      {3909, "01:05:09", "01:05:09"},
      {86399, "23:59:59", "23:59:59"},
      {86400, "00", "1days 00:00:00"},
      {90061, "01:01:01", "1days 01:01:01"},
      {172859, "59", "2days 00:00:59"},
      {-61, "-01:-01", "-01:-01"},  // negative remainders give negative fields
      {-3909, "-01:-05:-09", "-01:-05:-09"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Util::GetTimeString(c.seconds), c.time) << c.seconds;
    EXPECT_EQ(Util::GetDayTimeString(c.seconds), c.dayTime) << c.seconds;
  }
}

TEST_F(UtilTest, ShortFormatNumber) {
  struct Case {
    uint64_t number;
    int length;
    bool currency;
    const char* expected;
  };
  // One decimal is rounded, so 1,250,000 gives "1.3M", but two are cut, so 999,999,999,999,999
  // gives "999.99T". The currency sign uses up one place: "1.23M" appears at length 7 without it
  // and at 8 with it. T is the largest unit, so 5 × 10^18 becomes "5,000,000T" even though that is
  // longer than the length asked for.
  const Case cases[] = {
      {1234567, 5, false, "1.2M"},
      {1234567, 7, false, "1.23M"},
      {1234567, 8, false, "1.23M"},
      {1234567, 9, false, "1,234,567"},  // fits as it is
      {12000, 5, false, "12K"},          // a zero fraction leaves the unit letter alone
      {999999999999999ULL, 7, false, "999.99T"},
      {1250000, 5, false, "1.3M"},
      {1230000000, 4, false, "1.2B"},
      {999, 2, false, "0"},  // no unit fits below one thousand
      {999, 3, false, "999"},
      {0, 0, false, "0"},
      {5000000000000000000ULL, 5, false, "5,000,000T"},
      {1234567, 5, true, "$1.2M"},
      {1234567, 7, true, "$1.2M"},
      {1234567, 8, true, "$1.23M"},
      {1234567, 10, true, "$1,234,567"},
      // One rounded decimal of .95 or more carries into the whole part.
      {1950000, 5, false, "2M"},
      {1990000, 8, false, "1.99M"},
      {999950, 5, false, "1,000K"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Util::ShortFormatNumber(c.number, c.length, c.currency, false), c.expected)
        << c.number << " length " << c.length << (c.currency ? " currency" : "");
  EXPECT_EQ(Util::ShortFormatNumber(1234567, 5, false, true), "1.2M");  // the last switch does nothing
}

TEST_F(UtilTest, ShortFormatNumberOfDecimalsAndKoreanCurrency) {
  EXPECT_EQ(Util::ShortFormatNumber(*core::Decimal::Parse("1234567.89"), 5, false), "1.2M");
  {
    // The inner block limits the capture to this one call: a negative number gives "0" and exactly
    // one log line.
    LogCapture log;
    EXPECT_EQ(Util::ShortFormatNumber(*core::Decimal::Parse("-5"), 5, false), "0");
    EXPECT_EQ(log.lines.size(), 1u);
  }
  core::SetCulture(core::Culture::Korean);
  // "₩1,234" is six characters though eight bytes.
  EXPECT_EQ(Util::ShortFormatNumber(1234, 6, true), "\xE2\x82\xA9" "1,234");
  // One place less than the full text needs, so the short form is used. The literal is split after
  // \xA9 because a hex escape takes in all hex digits that follow and would swallow the "1".
  EXPECT_EQ(Util::ShortFormatNumber(1234, 5, true), "\xE2\x82\xA9" "1.2K");
}

TEST_F(UtilTest, GroupedCurrencyAndOrdinalNumbers) {
  EXPECT_EQ(Util::AddComma(1234567), "1,234,567");
  // A half rounds up here, where no decimals are shown.
  EXPECT_EQ(Util::AddComma(*core::Decimal::Parse("1234567.5")), "1,234,568");
  EXPECT_EQ(Util::AddCurrency(1234), "$1,234");
  core::SetCulture(core::Culture::Korean);
  EXPECT_EQ(Util::AddCurrency(uint64_t{1234}), "\xE2\x82\xA9" "1,234");

  struct Case {
    int num;
    const char* expected;
  };
  const Case cases[] = {{1, "1st"},    {2, "2nd"},     {3, "3rd"},     {4, "4th"},     {0, "0th"},
                        {11, "11th"},  {12, "12th"},   {13, "13th"},   {21, "21st"},   {22, "22nd"},
                        {23, "23rd"},  {101, "101st"}, {111, "111st"}, {112, "112nd"}, {113, "113rd"},
                        {-1, "-1th"},  {-2, "-2th"},   {-11, "-11th"}};
  for (const auto& c : cases) EXPECT_EQ(Util::AddOrdinal(c.num), c.expected) << c.num;
}

TEST_F(UtilTest, ShuffleMovesEveryItemInOneCycle) {
  for (uint64_t seed : {1ULL, 2ULL, 99ULL}) {
    // Reseeding for each seed makes a failure repeatable from the seed and size in its message.
    random.Seed(seed);
    for (size_t size : {2u, 3u, 10u, 50u}) {
      std::vector<int> items(size);
      std::iota(items.begin(), items.end(), 0);
      Util::Shuffle(items);
      std::vector<int> sorted = items;
      std::sort(sorted.begin(), sorted.end());
      // Two checks in one pass: no item may stay in its place, and the sorted copy must be 0 ...
      // size - 1, so nothing was lost or doubled.
      for (size_t i = 0; i < size; ++i) {
        EXPECT_NE(items[i], static_cast<int>(i)) << "seed " << seed << " size " << size;
        EXPECT_EQ(sorted[i], static_cast<int>(i));
      }
      // Following where each item went visits all of them before coming back.
      size_t steps = 0;
      // {1, 0, 3, 2} moves every item yet returns to 0 after two steps, so the checks above would
      // miss it; {1, 2, 3, 0} needs all four. The bound on steps ends the walk if a faulty result
      // never leads back to 0.
      int at = 0;
      do {
        at = items[static_cast<size_t>(at)];
        ++steps;
      } while (at != 0 && steps <= size);
      EXPECT_EQ(steps, size) << "seed " << seed << " size " << size;
    }
  }
  // The same call has to accept a std::array and a built-in array, not just a vector.
  std::array<int, 4> array{0, 1, 2, 3};
  Util::Shuffle(array);
  int plain[3] = {0, 1, 2};
  Util::Shuffle(plain);
  for (int i = 0; i < 4; ++i) EXPECT_NE(array[static_cast<size_t>(i)], i);
  for (int i = 0; i < 3; ++i) EXPECT_NE(plain[i], i);
}

TEST_F(UtilTest, ShuffleWithoutRandomSourceKeepsTheOrder) {
  std::vector<int> single{7};
  // A single item has nowhere to go and stays, even with a random source installed.
  Util::Shuffle(single);
  EXPECT_EQ(single, std::vector<int>{7});
  platform::GetServices().random = nullptr;
  LogCapture log;
  std::vector<int> items{0, 1, 2};
  Util::Shuffle(items);
  // Without a random source the items keep their order and the call is logged.
  EXPECT_EQ(items, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(log.Contains("Util.Shuffle()"));
}

TEST_F(UtilTest, ShuffleSeedGivesTheSameOrderForTheSameLength) {
  // The expected order can be worked out from the numbers quoted below: going down from i = 4,
  // swap item i with item r % i. The remainders are 3, 0, 0 and 0, which turn 0 1 2 3 4 into 0 1 2
  // 4 3, then 4 1 2 0 3, 2 1 4 0 3 and 1 2 4 0 3.
  std::vector<int> a{0, 1, 2, 3, 4};
  Util::ShuffleSeed(a);
  // std::minstd_rand seeded with 1 starts 48271, 182605794, 1291394886, 1914720637.
  EXPECT_EQ(a, (std::vector<int>{1, 2, 4, 0, 3}));
  // Five items again, so the letters move exactly as the numbers did: position 0 receives item 1,
  // position 1 item 2, and so on. The element type has no influence.
  std::vector<char> b{'a', 'b', 'c', 'd', 'e'};
  Util::ShuffleSeed(b);
  EXPECT_EQ(b, (std::vector<char>{'b', 'c', 'e', 'a', 'd'}));
  std::vector<int> empty;
  Util::ShuffleSeed(empty);
  EXPECT_TRUE(empty.empty());
}

TEST_F(UtilTest, CurrencyIntoString) {
  struct Case {
    float value;
    bool perSec;
    bool perClick;
    const char* expected;
  };
  // Units start exactly at 1000 and 1000000 and bring three fixed decimals, rounded: 1234567
  // becomes 1.234567, then "1.235 Mil". Below 1000 the number is written without padding. When
  // both suffixes are asked for, gps comes before gpc.
  const Case cases[] = {
      {1500.0f, true, true, "1.500 K gps gpc"},
      {1500.0f, false, false, "1.500 K"},
      {1000.0f, false, true, "1.000 K gpc"},
      {999.0f, true, false, "999 gps"},
      {999.5f, false, false, "999.5"},
      {0.8053066f, false, false, "0.8053066"},
      {0.0f, false, false, "0"},
      {-5.0f, false, false, "-5"},
      {1000000.0f, false, false, "1.000 Mil"},
      {1234567.0f, true, false, "1.235 Mil gps"},
      {999999.0f, false, false, "999.999 K"},
  };
  CurrencyConverter converter;
  for (const auto& c : cases) {
    EXPECT_EQ(converter.GetCurrencyIntoString(c.value, c.perSec, c.perClick), c.expected) << c.value;
    // The static function must agree with the call through an object for each row.
    EXPECT_EQ(CurrencyConverter::FormatCurrency(c.value, c.perSec, c.perClick), c.expected) << c.value;
  }
}

TEST_F(UtilTest, FirstCurrencyConverterIsTheSharedInstance) {
  // Requires that no converter is alive at this point; one left over from elsewhere would already
  // hold the shared pointer.
  ASSERT_EQ(CurrencyConverter::instance, nullptr);
  {
    CurrencyConverter first;
    EXPECT_EQ(CurrencyConverter::instance, &first);
    {
      CurrencyConverter second;
      EXPECT_EQ(CurrencyConverter::instance, &first);
    }
    // The second converter neither took over the pointer nor cleared it when it was destroyed;
    // that is left to the one that holds it.
    EXPECT_EQ(CurrencyConverter::instance, &first);
  }
  // Destroying the holder clears the pointer, so it does not dangle and the next converter can
  // take the place.
  EXPECT_EQ(CurrencyConverter::instance, nullptr);
  CurrencyConverter next;
  EXPECT_EQ(CurrencyConverter::instance, &next);
}
