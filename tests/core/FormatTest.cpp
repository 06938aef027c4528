/*
 * Checks text formatting with numbered items such as {0:N0}, type by type and then for the
 * composite syntax, alignment, currency and malformed formats. Number tests hand tables of format,
 * value and expected text to Check, which formats each row as one fixed type, because digits and
 * rounding depend on the type. The culture and the log sink are shared state: the fixture resets
 * the first around each test, and a Warnings object holds the second for its lifetime. The last
 * test counts heap allocations around repeated calls into one string.
 */
#include "core/Format.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "core/Log.h"

namespace core {
// Lets test messages show decimals as text.
inline void PrintTo(const Decimal& d, std::ostream* os) { *os << d.ToString(); }
}  // namespace core

using core::Culture;
using core::Decimal;
using core::Format;

// Counts heap allocations so a test can check that FormatTo reuses its output's capacity.
#include "core/AllocationCounter.h"

namespace {

class FormatTest : public ::testing::Test {
 protected:
  // The culture outlives a test, so it is set before and after each one; a test that switches to
  // Korean cannot change the currency sign expected by the next.
  void SetUp() override { core::SetCulture(Culture::English); }
  void TearDown() override { core::SetCulture(Culture::English); }
};

struct Warnings {
  Warnings() { core::SetLogSink(&Warnings::Sink, this); }
  ~Warnings() { core::SetLogSink(nullptr); }
  static void Sink(core::LogLevel level, std::string_view line, void* user) {
    // Other levels are ignored, so the counts below are counts of warnings only.
    if (level == core::LogLevel::Warning) static_cast<Warnings*>(user)->lines.emplace_back(line);
  }
  std::vector<std::string> lines;
};

// A text that does not parse becomes zero without a failure here; it shows only as a mismatch in
// the formatted result.
Decimal D(const char* text) { return Decimal::Parse(text).value_or(Decimal()); }

template <class T>
struct Case {
  const char* format;
  T value;
  const char* expected;
};

// Callers name T explicitly, since it cannot be deduced from a braced list. T also decides the
// overload under test: 5 in an int32_t table is formatted as an integer, in a float table as a
// float.
template <class T>
void Check(const std::vector<Case<T>>& cases) {
  for (const auto& c : cases) EXPECT_EQ(Format(c.format, c.value), c.expected) << c.format << " of " << ::testing::PrintToString(c.value);
}

}  // namespace

TEST_F(FormatTest, Integers) {
  // A comma at the end of the digits divides by 1000, so {0:#,##0,} turns 1234567 into 1,235.
  // Semicolons separate the patterns for positive, negative and zero values, and the negative one
  // replaces the minus sign: -5 gives (5). A # prints no digit for zero, so {0:#.##} of 0 is
  // empty.
  Check<int32_t>({
      {"{0}", 5, "5"},
      {"{0}", -5, "-5"},
      {"{0}", INT32_MIN, "-2147483648"},
      {"{0:N0}", 1234567, "1,234,567"},
      {"{0:N0}", -1234567, "-1,234,567"},
      {"{0:N0}", 999, "999"},
      {"{0:N0}", 1000, "1,000"},
      {"{0:N0}", 0, "0"},
      {"{0:N}", 1234, "1,234.00"},
      {"{0:00}", 5, "05"},
      {"{0:00}", -5, "-05"},
      {"{0:00}", 0, "00"},
      {"{0:00}", 123, "123"},
      {"{0:C0}", 1234, "$1,234"},
      {"{0:C0}", -1234, "-$1,234"},
      {"{0:C}", 1234, "$1,234.00"},
      {"{0:D5}", 42, "00042"},
      {"{0:D5}", -42, "-00042"},
      {"{0:d}", -42, "-42"},
      {"{0:X}", 255, "FF"},
      {"{0:x8}", 255, "000000ff"},
      {"{0:X}", -1, "FFFFFFFF"},
      {"{0:f2}", 5, "5.00"},
      {"{0:F0}", -7, "-7"},
      {"{0:G2}", 12345, "1.2E+04"},
      {"{0:E2}", 12345, "1.23E+004"},
      {"{0:#.##}", 5, "5"},
      {"{0:#.##}", 0, ""},
      {"{0:.#}", 0, ""},
      {"{0:#,##0}", 1234567, "1,234,567"},
      {"{0:#,##0,}", 1234567, "1,235"},
      {"{0:0;(0);zero}", -5, "(5)"},
      {"{0:0;(0);zero}", 0, "zero"},
      {"{0:0;(0);zero}", 5, "5"},
      {"{0:'#'0}", 5, "#5"},
      {"{0:\\#0}", 5, "#5"},
      {"{0:0.00E+00}", 12345, "1.23E+04"},
  });
  // Hexadecimal text of a negative number follows the width of its type: -1 gives 16 digits here
  // and 8 as int32_t.
  Check<int64_t>({{"{0}", INT64_MIN, "-9223372036854775808"},
                  {"{0:N0}", 9223372036854775807LL, "9,223,372,036,854,775,807"},
                  {"{0:X}", -1LL, "FFFFFFFFFFFFFFFF"}});
  Check<uint64_t>({{"{0}", UINT64_MAX, "18446744073709551615"}, {"{0:N0}", 18446744073709551615ULL, "18,446,744,073,709,551,615"}});
  // Narrow types must print as numbers: the unsigned char is 200 and not a character, whereas a
  // plain char such as 'x' prints as itself.
  EXPECT_EQ(Format("{0}/{1}/{2}", static_cast<short>(-3), 7u, static_cast<unsigned char>(200)), "-3/7/200");
}

TEST_F(FormatTest, FloatDefaultTextHasSevenSignificantDigits) {
  // Plain notation holds from 0.0001 up to seven whole digits; outside that the exponent form is
  // used, as 1e7 and 0.00001 show.
  Check<float>({
      {"{0}", 0.8053066f, "0.8053066"},
      {"{0}", 6.0f, "6"},
      {"{0}", 6.5f, "6.5"},
      {"{0}", -6.5f, "-6.5"},
      {"{0}", 0.1f, "0.1"},
      {"{0}", 1.0f / 3.0f, "0.3333333"},
      {"{0}", 1e7f, "1E+07"},
      {"{0}", 0.00001f, "1E-05"},
      {"{0}", 0.0001f, "0.0001"},
      {"{0}", 1234567.0f, "1234567"},
      {"{0}", 12345678.0f, "1.234568E+07"},
      {"{0}", 100.0f, "100"},
      {"{0}", -0.0f, "0"},
      {"{0}", 3.4028235e38f, "3.402823E+38"},
      {"{0}", 1.4e-45f, "1.401298E-45"},
      {"{0}", std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {"{0}", std::numeric_limits<float>::infinity(), "Infinity"},
      {"{0:N0}", -std::numeric_limits<float>::infinity(), "-Infinity"},
  });
}

TEST_F(FormatTest, FloatFormatsRoundTheSevenDigitsHalfAwayFromZero) {
  // Rounding happens twice: to seven digits first, then to the decimals asked for. That is why
  // 123456789 shows zeros at its end and 1.005f gives 1.01. Ties go away from zero, unlike
  // Decimal::FromFloat, which takes them to even.
  Check<float>({
      {"{0:f1}", 59.5f, "59.5"},
      {"{0:f1}", 59.95f, "60.0"},
      {"{0:f1}", 0.05f, "0.1"},
      {"{0:f1}", 0.0f, "0.0"},
      {"{0:f1}", -0.04f, "0.0"},  // rounds to zero: no sign
      {"{0:f2}", 0.125f, "0.13"},
      {"{0:f2}", 1.005f, "1.01"},  // 1.00499999523 read as 1.005000
      {"{0:f2}", -1.005f, "-1.01"},
      {"{0:f3}", 1.5f, "1.500"},
      {"{0:f3}", 1234.5678f, "1234.568"},
      {"{0:F0}", 2.5f, "3"},
      {"{0:F0}", -2.5f, "-3"},
      {"{0:N0}", 1234567.5f, "1,234,568"},
      {"{0:N0}", 1234566.5f, "1,234,567"},  // exact tie at the eighth digit: away from zero
      {"{0:N0}", 123456789.0f, "123,456,800"},
      {"{0:C0}", 1234.5f, "$1,235"},
      {"{0:00}", 5.5f, "06"},
      {"{0:#.##}", 0.5f, ".5"},
      {"{0:#.##}", 0.0f, ""},
      {"{0:#.##}", 1.234f, "1.23"},
      {"{0:#.##}", 12.345f, "12.35"},
      {"{0:#.##}", 1234.0f, "1234"},
      {"{0:.#}", 0.25f, ".3"},
      {"{0:.#}", 0.2f, ".2"},
      {"{0:.#}", 0.95f, "1"},
      {"{0:.#}", 0.0f, ""},
      {"{0:.##}", 0.99f, ".99"},
      {"{0:.##}", 0.23f, ".23"},
      {"{0:.##}", 0.999f, "1"},
      {"{0:.##}", 0.001f, ""},
      {"{0:0.0%}", 0.256f, "25.6%"},
      {"{0:E}", 1234.5f, "1.234500E+003"},
  });
}

TEST_F(FormatTest, DoublesCarryFifteenSignificantDigits) {
  // Fifteen digits hide the binary error of 0.1 + 0.2, which prints as 0.3. An explicit G17
  // overrides that limit and shows it for 0.1.
  Check<double>({
      {"{0}", 0.1, "0.1"},
      {"{0}", 0.1 + 0.2, "0.3"},
      {"{0}", 1.0 / 3.0, "0.333333333333333"},
      {"{0}", 123456789012345.0, "123456789012345"},
      {"{0}", 1e15, "1E+15"},
      {"{0}", 1e-5, "1E-05"},
      {"{0}", 59.5, "59.5"},
      {"{0:f2}", 2.675, "2.68"},  // 2.67499999999999982 read as 2.67500000000000
      {"{0:f1}", 58.94, "58.9"},
      {"{0:F3}", 1e20, "100000000000000000000.000"},
      {"{0:N0}", 1234567.5, "1,234,568"},
      {"{0:#,##0.00}", 1234567.891, "1,234,567.89"},
      {"{0:0.0}", -0.001, "0.0"},
      {"{0:G17}", 0.1, "0.10000000000000001"},
  });
}

TEST_F(FormatTest, DecimalsKeepTheirDigitsAndRoundHalfAwayFromZero) {
  // Without a format, or with a bare G, the value's own scale is printed, trailing zeros included.
  // 12345678901234567890.125 keeps its 20 whole digits, so decimals must not pass through a double
  // on the way.
  Check<Decimal>({
      {"{0}", D("1234.5600"), "1234.5600"},
      {"{0}", D("-0.00"), "0.00"},
      {"{0}", D("-0.5"), "-0.5"},
      {"{0:G}", D("1.50"), "1.50"},
      {"{0:G3}", D("1234.5"), "1.23E+03"},
      {"{0:N0}", D("2.5"), "3"},
      {"{0:N0}", D("-2.5"), "-3"},
      {"{0:N0}", D("1234567.49"), "1,234,567"},
      {"{0:N0}", D("-0.4"), "0"},
      {"{0:N0}", D("79228162514264337593543950335"), "79,228,162,514,264,337,593,543,950,335"},
      {"{0:N2}", D("1234.5"), "1,234.50"},
      {"{0:f1}", D("59.95"), "60.0"},
      {"{0:F0}", D("79228162514264337593543950335"), "79228162514264337593543950335"},
      {"{0:C0}", D("1234567.5"), "$1,234,568"},
      {"{0:#.##}", D("1234.5600"), "1234.56"},
      {"{0:#.##}", D("0.005"), ".01"},
      {"{0:#.##}", D("0.004"), ""},
      {"{0:#.##}", D("0"), ""},
      {"{0:#.##}", D("12345678901234567890.125"), "12345678901234567890.13"},
      {"+{0:#.##}", D("12.3"), "+12.3"},
      {"{0:00}", D("7"), "07"},
  });
}

TEST_F(FormatTest, CompositesTextsAndEscapes) {
  EXPECT_EQ(Format("{0:00}:{1:00}", 5, 9), "05:09");
  EXPECT_EQ(Format("{0:00}:{1:00}:{2:00}", 1, 5, 9), "01:05:09");
  EXPECT_EQ(Format("{0}days {1:00}:{2:00}:{3:00}", 1, 1, 1, 1), "1days 01:01:01");
  EXPECT_EQ(Format("{1}-{0}-{1}", 1, 2), "2-1-2");
  EXPECT_EQ(Format("Gold: {0:N0}", D("1234567")), "Gold: 1,234,567");
  EXPECT_EQ(Format("{0} +{1:N0}", "Crystal", 20), "Crystal +20");
  EXPECT_EQ(Format("{0}|{1}|{2}", std::string("a"), std::string_view("b"), static_cast<const char*>(nullptr)), "a|b|");
  EXPECT_EQ(Format("{0:N0} {1}", std::string("text ignores its format"), true), "text ignores its format True");
  EXPECT_EQ(Format("{0}{1}", false, 'x'), "Falsex");
  EXPECT_EQ(Format("no items"), "no items");
  EXPECT_EQ(Format("{{0}}", 5), "{0}");
  // Without a colon the first closing brace ends the item, and the two after it are an escaped
  // brace. Inside a format the pair is read first, as the {0:0}}} case below shows.
  EXPECT_EQ(Format("{{{0}}}", 5), "{5}");
  EXPECT_EQ(Format("a}}b{{c", 5), "a}b{c");
  EXPECT_EQ(Format("{0:0}}}", 5), "5}");  // "}}" inside an item's format is a literal brace
  // A space is accepted after the index but not before it: "{ 0}" is among the bad formats below.
  EXPECT_EQ(Format("{0 }", 5), "5");
  EXPECT_EQ(Format("{0:}", 5), "5");
  EXPECT_EQ(Format("\n{0}\n", 5), "\n5\n");
}

TEST_F(FormatTest, AlignsItemsCountingCharacters) {
  EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
  EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
  EXPECT_EQ(Format("[{0,2}]", 12345), "[12345]");
  EXPECT_EQ(Format("[{0, 6:N0}]", 1234), "[ 1,234]");
  core::SetCulture(Culture::Korean);
  // The won sign takes three bytes in UTF-8 but counts as one character, so width 3 adds one
  // space. The literal is split because \xA9 would otherwise take the following 5 as another hex
  // digit.
  EXPECT_EQ(Format("[{0,3:C0}]", 5), "[ \xE2\x82\xA9" "5]");
}

TEST_F(FormatTest, CultureChoosesTheCurrency) {
  EXPECT_EQ(core::GetCulture(), Culture::English);
  core::SetCulture(Culture::Korean);
  EXPECT_EQ(core::GetCulture(), Culture::Korean);
  EXPECT_EQ(Format("{0:C0}", 1234), "\xE2\x82\xA9" "1,234");
  EXPECT_EQ(Format("{0:C0}", -1234), "-\xE2\x82\xA9" "1,234");
  EXPECT_EQ(Format("{0:C}", D("1234.5")), "\xE2\x82\xA9" "1,235");  // no decimals by default
  EXPECT_EQ(Format("{0:C2}", 1.5f), "\xE2\x82\xA9" "1.50");
  EXPECT_EQ(Format("{0:N0}|{1:f2}", 1234567, 0.5), "1,234,567|0.50");
  core::SetCulture(Culture::English);
  EXPECT_EQ(Format("{0:C}", D("1234.5")), "$1,234.50");
}

TEST_F(FormatTest, BadFormatsComeBackUnchangedWithAWarning) {
  const char* bad[] = {"{0", "{1}", "}", "{", "x}y", "{x}", "{ 0}", "{0,}", "{0,x}", "{0:N0", "{0:{}", "{-1}",
                       "{0:Z}", "{0:P}", "{0:R}", "{0:D}", "{0:X}", "{0:D2}", "{0:x}", "{99999999}"};
  for (const char* format : bad) {
    Warnings warnings;
    // Integers accept D and X, so those formats need another type to be wrong: a float for the
    // upper-case pair and a Decimal for D2 and x. The remaining formats are bad even for the
    // integer 7.
    const std::string shown = std::string(format) == "{0:D}" || std::string(format) == "{0:X}" ? Format(format, 1.5f)
                              : std::string(format) == "{0:D2}" || std::string(format) == "{0:x}"
                                  ? Format(format, D("1"))
                                  : Format(format, 7);
    EXPECT_EQ(shown, format);
    EXPECT_EQ(warnings.lines.size(), 1u) << format;
  }
  Warnings warnings;
  EXPECT_EQ(Format("{0} and {1}"), "{0} and {1}");
  EXPECT_EQ(warnings.lines.size(), 1u);
}

TEST_F(FormatTest, FormatToReplacesAndReusesItsCapacity) {
  std::string out = "old text";
  core::FormatTo(out, "{0:N0}", 1234);
  EXPECT_EQ(out, "1,234");
  // Reserved before counting starts. The longest result in the loop has 33 characters, so the
  // string has no need to grow, provided FormatTo writes into the existing buffer.
  out.reserve(128);
  const Decimal gold = D("12345.678");
  core::FormatTo(out, "+{0:#.##}", gold);  // warm up
  const long before = core::AllocationCounter::Count();
  for (int i = 0; i < 100; ++i) {
    core::FormatTo(out, "+{0:#.##}", gold);
    core::FormatTo(out, "{0:00}:{1:00}:{2:00} {3:N0} {4:f1} {5}", i, 5, 9, 1234567, 59.5f, 0.8053066f);
    core::FormatTo(out, "{0:C0} {1}", gold, "text");
  }
  // Exact equality means that none of the 300 calls allocated, not even for the Decimal or the
  // text argument.
  EXPECT_EQ(core::AllocationCounter::Count(), before);
  EXPECT_EQ(out, "$12,346 text");
  // The counter does see allocations: a fresh long result needs one.
  const std::string fresh = Format("{0:N0} is past the small-string buffer", 1234567);
  EXPECT_GT(core::AllocationCounter::Count(), before);
}
