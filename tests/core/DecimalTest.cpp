#include "core/Decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/Log.h"

using core::Decimal;

namespace {

/// Collects log lines for the tests of this program, which does not link the shared helpers.
struct Errors {
  // Registers this object's address with the log, so it must stay in place while it lives. The
  // destructor sets the sink to null and does not restore an earlier one, so two collectors must
  // not overlap.
  Errors() { core::SetLogSink(&Errors::Sink, this); }
  ~Errors() { core::SetLogSink(nullptr); }
  static void Sink(core::LogLevel, std::string_view line, void* user) {
    static_cast<Errors*>(user)->lines.emplace_back(line);
  }
  bool Has(const std::string& part) const {
    for (const auto& line : lines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;
};

// Reports a text that does not parse as a test failure and goes on with zero. A fatal ASSERT is
// not possible here, because gtest allows it only in functions returning void.
Decimal D(const char* text) {
  auto d = Decimal::Parse(text);
  EXPECT_TRUE(d.has_value()) << text;
  return d.value_or(Decimal());
}

// 2^96 - 1, the largest magnitude that 96 bits hold. It is odd, which matters for ties: half to
// even rounds Max + 0.5 up and out of the range.
const char* Max = "79228162514264337593543950335";

// Operands and expected result of one operation. The result is compared as text so that trailing
// zeros count: 1.10 + 2.2 must give 3.30, although 3.3 would be equal as a value.
struct BinaryCase {
  const char* a;
  const char* b;
  const char* expected;
};

}  // namespace

TEST(DecimalTest, AddsAndSubtractsExactlyKeepingTheLargerScale) {
  // Example of a lost digit: 7922816251426433759354395032.5 + 0.05 ends in 32.55, whose digits
  // without the point exceed 2^96 - 1. The last 5 is a tie, so 32.5 goes to the even 32.6. With
  // 0.05 added to ...32.4 the tie stays at 32.4, and with 0.051 it is above the half and gives
  // 32.5.
  const BinaryCase cases[] = {
      {"1.10", "2.2", "3.30"},
      {"0.1", "0.2", "0.3"},
      {"4294967295", "1", "4294967296"},                    // carry into the middle word
      {"18446744073709551615", "1", "18446744073709551616"},  // carry into the high word
      {"-5", "3", "-2"},
      {"5", "-7.25", "-2.25"},
      {"-1.5", "-2.25", "-3.75"},
      {"1", "-1", "0"},
      {"0.00", "0", "0.00"},
      {"1", "-0.0000000000000000000000000001", "0.9999999999999999999999999999"},
      {"12345678901234567890", "0.000000001", "12345678901234567890.000000001"},
      // Sums beyond 96 bits lose their last digit, rounded half to even.
      {"10000000000000000000000000000", "-0.1", "10000000000000000000000000000"},
      {"7922816251426433759354395032.5", "0.05", "7922816251426433759354395032.6"},
      // Rounding carries to 2^96, so one more digit goes.
      {"7922816251426433759354395033.5", "0.05", "7922816251426433759354395034"},
      {"7922816251426433759354395032.4", "0.05", "7922816251426433759354395032.4"},
      {"7922816251426433759354395032.4", "0.051", "7922816251426433759354395032.5"},
      {Max, "0.1", Max},
      {Max, "0.49", Max},
      {Max, "-1", "79228162514264337593543950334"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ((D(c.a) + D(c.b)).ToString(), c.expected) << c.a << " + " << c.b;
    EXPECT_EQ((D(c.b) + D(c.a)).ToString(), c.expected) << c.b << " + " << c.a;
    // Subtracting the negated operand must give the same text as adding it, so the one table also
    // covers subtraction, including its rounding.
    EXPECT_EQ((D(c.a) - (-D(c.b))).ToString(), c.expected) << c.a << " - -" << c.b;
  }
}

TEST(DecimalTest, MultipliesExactlyAndRoundsHalfEvenBeyond96BitsOr28Decimals) {
  // The scales of the factors add up, so 1.5 * 2.0 has two decimals. Above 28 decimals digits are
  // dropped: 3 at scale 28 times 0.5 is 15 at scale 29, a tie that goes to the even 2, while 1 *
  // 0.5 gives 5 at scale 29 and goes to 0 with the scale left at 28.
  const BinaryCase cases[] = {
      {"1.5", "2.0", "3.00"},
      {"0.1", "0.1", "0.01"},
      {"4294967295", "4294967295", "18446744065119617025"},
      {"18446744073709551615", "4294967296", "79228162514264337589248983040"},
      {"-2.5", "4", "-10.0"},
      {"-2.5", "-4", "10.0"},
      {"123456789.123456789", "1000", "123456789123.456789000"},
      // Product with 29 decimals: the last one goes, half to even.
      {"0.0000000000000000000000000003", "0.5", "0.0000000000000000000000000002"},
      {"0.0000000000000000000000000001", "0.5", "0.0000000000000000000000000000"},
      {"0.0000000000000000000000000001", "0.51", "0.0000000000000000000000000001"},
      // Products of more than 96 bits.
      {Max, "0.5", "39614081257132168796771975168"},
      {Max, "1.0", Max},
      {"12345678901234567890.123456789", "1.1", "13580246791358024679.135802468"},
      {"3.3333333333333333333333333333", "3", "10.000000000000000000000000000"},  // 29 nines need 97 bits
      {"0.3333333333333333333333333333", "3", "0.9999999999999999999999999999"},
      {"1.0000000000000000000000000001", "1.0000000000000000000000000001", "1.0000000000000000000000000002"},
      {"0", "5", "0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ((D(c.a) * D(c.b)).ToString(), c.expected) << c.a << " * " << c.b;
    EXPECT_EQ((D(c.b) * D(c.a)).ToString(), c.expected) << c.b << " * " << c.a;
  }
}

TEST(DecimalTest, DividesToAtMost28Decimals) {
  // The natural scale is the dividend's scale minus the divisor's, and not below 0: 1.00 / 1 keeps
  // two decimals and 1 / 0.5 has none. Digits are added only while the quotient is inexact, so 1 /
  // -8 stops at three decimals and 1 / 3 runs to 28. 1 / Max is about 1.3 * 10^-29, which rounds
  // to zero and prints as a plain 0.
  const BinaryCase cases[] = {
      {"1", "3", "0.3333333333333333333333333333"},
      {"2", "3", "0.6666666666666666666666666667"},
      {"1", "7", "0.1428571428571428571428571429"},
      {"10", "3", "3.3333333333333333333333333333"},
      {"100", "3", "33.333333333333333333333333333"},
      {"-1", "3", "-0.3333333333333333333333333333"},
      {"1", "-8", "-0.125"},
      {"1.00", "1", "1.00"},  // exact at the natural scale: the scale stays
      {"10", "2", "5"},
      {"1", "0.5", "2"},
      {"1", "0.01", "100"},
      {"0.5", "0.25", "2"},
      {"1", "0.0000000000000000000000000001", "10000000000000000000000000000"},
      {"19.9", "0.0000000000556210", "357778536883.55117671383110696"},  // natural scale -15
      {Max, "3", "26409387504754779197847983445"},
      {Max, "2", "39614081257132168796771975168"},  // .5 rounds to even
      {"12345678901234567890123456789", "987654321987654321", "12499999874.843750115314453009"},
      {"1", "79228162514264337593543950335", "0"},
      {"0", "7", "0"},
  };
  for (const auto& c : cases) EXPECT_EQ((D(c.a) / D(c.b)).ToString(), c.expected) << c.a << " / " << c.b;
  // The quotient is already rounded to 28 threes before it is multiplied, so the product is 28
  // nines and not 1.
  EXPECT_EQ((D("1") / D("3") * D("3")).ToString(), "0.9999999999999999999999999999");
}

TEST(DecimalTest, OverflowSaturatesWithTheResultSignAndLogs) {
  struct Case {
    const char* a;
    char op;
    const char* b;
    bool negative;
  };
  // The negative flag gives the sign of the true result and so selects the limit: Max * -1.1 must
  // end at MinValue. The 0.5 added to Max is a tie that rounds up to 2^96, whereas the addition
  // test shows that 0.49 leaves Max unchanged.
  const Case cases[] = {
      {Max, '+', "1", false},
      {Max, '+', "0.5", false},  // rounds up past the range
      {"-79228162514264337593543950335", '-', "1", true},
      {Max, '*', "2", false},
      {Max, '*', "-1.1", true},
      {"-100000000000000", '*', "100000000000000", false},  // fits: a control case
      {Max, '/', "0.1", false},
      {Max, '/', "-0.5", true},
      {"10000000000000000000000000000", '/', "0.0000001", false},
  };
  for (const auto& c : cases) {
    // A new collector for each case, so that an overflow line from one case cannot satisfy the
    // check of the next.
    Errors errors;
    const Decimal a = D(c.a), b = D(c.b);
    const Decimal r = c.op == '+' ? a + b : c.op == '-' ? a - b : c.op == '*' ? a * b : a / b;
    const std::string what = std::string(c.a) + " " + c.op + " " + c.b;
    // The control case is picked out by its first operand. Its product is -10^28, which fits, so
    // it must be exact and log nothing; its negative flag is not read.
    if (std::string(c.a) == "-100000000000000") {
      EXPECT_EQ(r.ToString(), "-10000000000000000000000000000") << what;
      EXPECT_TRUE(errors.lines.empty()) << what;
      continue;
    }
    EXPECT_EQ(r, c.negative ? Decimal::MinValue() : Decimal::MaxValue()) << what;
    EXPECT_EQ(r.IsNegative(), c.negative) << what;
    EXPECT_TRUE(errors.Has("overflow")) << what;
  }
}

TEST(DecimalTest, DivisionByZeroGivesZeroAndLogs) {
  Errors errors;
  EXPECT_EQ(D("5") / Decimal(), Decimal());
  // A divisor written with decimals is still zero: the check must go by value and not by scale.
  EXPECT_EQ(D("-5.5") / D("0.000"), Decimal());
  EXPECT_EQ(errors.lines.size(), 2u);
  EXPECT_TRUE(errors.Has("division by zero"));
}

TEST(DecimalTest, ComparesValuesWhateverTheirScale) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // Operands must be brought to one scale before comparing. Max and 7922816251426433759354395033.5
  // have the same digits and differ only in scale, and Max times 10 needs 100 bits, so a
  // comparison confined to 96 bits would go wrong here.
  const Case cases[] = {
      {"1.0", "1.00", 0},
      {"0", "-0.000", 0},
      {"1.5", "1.49", 1},
      {"-1.5", "-1.49", -1},
      {"-0.5", "0", -1},
      {"0", "0.0000000000000000000000000001", -1},
      {"123456789012345678901234.5", "123456789012345678901234.50001", -1},
      {Max, "7922816251426433759354395033.5", 1},
      {"4294967296", "4294967295.9999999999", 1},
      {"-79228162514264337593543950335", Max, -1},
  };
  for (const auto& c : cases) {
    const Decimal a = D(c.a), b = D(c.b);
    EXPECT_EQ(Decimal::Compare(a, b), c.expected) << c.a << " vs " << c.b;
    // Swapping the operands must flip the result. As the values are compared exactly, Compare has
    // to return -1, 0 or 1 and not just some number with the right sign.
    EXPECT_EQ(Decimal::Compare(b, a), -c.expected) << c.b << " vs " << c.a;
    EXPECT_EQ(a == b, c.expected == 0);
    EXPECT_EQ(a != b, c.expected != 0);
    EXPECT_EQ(a < b, c.expected < 0);
    EXPECT_EQ(a <= b, c.expected <= 0);
    EXPECT_EQ(a > b, c.expected > 0);
    EXPECT_EQ(a >= b, c.expected >= 0);
  }
}

TEST(DecimalTest, CompoundAssignmentAndNegation) {
  Decimal d = Decimal::FromInt32(10);
  d += D("2.5");
  d -= D("0.5");
  d *= D("3");
  d /= D("4");
  // The steps are 12.5, 12.0, 36.0 and 9.0. The one decimal from the first addition stays to the
  // end, which is why the text is not "9".
  EXPECT_EQ(d.ToString(), "9.0");
  EXPECT_EQ((-d).ToString(), "-9.0");
  EXPECT_EQ((-(-d)).ToString(), "9.0");
  EXPECT_EQ((-Decimal()).ToString(), "0");
}

TEST(DecimalTest, ConvertsFloatsToSevenSignificantDigits) {
  struct Case {
    float value;
    const char* expected;
  };
  // The value is rounded to seven digits and the rest filled with zeros. 16777217 has no exact
  // float and is stored as 16777216, which becomes 16777220. 1e-30 lies below the 28th decimal and
  // becomes zero without trailing decimals.
  const Case cases[] = {
      {0.1f, "0.1"},
      {1.5f, "1.5"},
      {-2.5f, "-2.5"},
      {0.3f, "0.3"},
      {1.0f / 3.0f, "0.3333333"},
      {0.8053066f, "0.8053066"},
      {1e-10f, "0.0000000001"},
      {1e-28f, "0.0000000000000000000000000001"},
      {1e-30f, "0"},
      {0.0f, "0"},
      {100.0f, "100"},
      {1e7f, "10000000"},
      {16777217.0f, "16777220"},
      {123456789.0f, "123456800"},
      {3.4028e27f, "3402800000000000000000000000"},
      {7.9228157e28f, "79228160000000000000000000000"},
      {1234.5678f, "1234.568"},
      {59.95f, "59.95"},
  };
  for (const auto& c : cases) EXPECT_EQ(Decimal::FromFloat(c.value).ToString(), c.expected) << c.value;
}

TEST(DecimalTest, FloatsOutOfRangeSaturateAndLog) {
  struct Case {
    float value;
    bool negative;
  };
  const Case cases[] = {{3.4e38f, false}, {-3.4e38f, true}, {1e29f, false},
                        {std::numeric_limits<float>::infinity(), false},
                        {-std::numeric_limits<float>::infinity(), true}};
  for (const auto& c : cases) {
    Errors errors;
    EXPECT_EQ(Decimal::FromFloat(c.value), c.negative ? Decimal::MinValue() : Decimal::MaxValue()) << c.value;
    EXPECT_TRUE(errors.Has("overflow")) << c.value;
  }
  // Made after the loop on purpose: the destructor of each collector in the loop clears the sink,
  // so an outer one made earlier would miss the lines below.
  Errors errors;
  EXPECT_EQ(Decimal::FromFloat(std::nanf("")), Decimal());
  EXPECT_EQ(Decimal::FromDouble(std::nan("")), Decimal());
  // Each NaN becomes zero with one log line. The count is taken before the next conversion, so it
  // covers the NaN cases alone.
  EXPECT_EQ(errors.lines.size(), 2u);
  EXPECT_EQ(Decimal::FromDouble(1e300), Decimal::MaxValue());
}

TEST(DecimalTest, ConvertsDoublesToFifteenSignificantDigits) {
  struct Case {
    double value;
    const char* expected;
  };
  // The last row passes a float widened to double. Its value is about 0.10000000149, and 15 digits
  // are enough to show the error that FromFloat's seven digits hide.
  const Case cases[] = {
      {0.1, "0.1"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {123456789.123456789, "123456789.123457"},
      {-1e-20, "-0.00000000000000000001"},
      {1e20, "100000000000000000000"},
      {12345678901234567890.0, "12345678901234600000"},
      {0.1f, "0.100000001490116"},
  };
  for (const auto& c : cases) EXPECT_EQ(Decimal::FromDouble(c.value).ToString(), c.expected) << c.value;
}

TEST(DecimalTest, ConvertsIntegersExactly) {
  EXPECT_EQ(Decimal::FromUInt64(UINT64_MAX).ToString(), "18446744073709551615");
  // The magnitude of INT64_MIN is 2^63, one more than INT64_MAX, so the conversion cannot get it
  // by negating within int64_t.
  EXPECT_EQ(Decimal::FromInt64(INT64_MIN).ToString(), "-9223372036854775808");
  EXPECT_EQ(Decimal::FromInt32(INT32_MIN).ToString(), "-2147483648");
  EXPECT_EQ(Decimal::FromInt64(INT64_MIN).ToInt64(), INT64_MIN);
  EXPECT_EQ(Decimal::FromUInt64(UINT64_MAX).ToUInt64(), UINT64_MAX);
}

TEST(DecimalTest, ConvertsToIntegersTruncatingAndSaturating) {
  struct Case {
    const char* text;
    int64_t asInt64;
    uint64_t asUInt64;
    bool int64Logs;
    bool uint64Logs;
  };
  // The fraction is cut off before the range is checked. -0.9 becomes 0 and fits an unsigned
  // result without a log line, while -1.9 becomes -1, which saturates to 0 and logs. In the same
  // way -9223372036854775808.5 is still a valid INT64_MIN.
  const Case cases[] = {
      {"1.9", 1, 1, false, false},
      {"-1.9", -1, 0, false, true},
      {"-0.9", 0, 0, false, false},
      {"9223372036854775807.99", INT64_MAX, 9223372036854775807ULL, false, false},
      {"9223372036854775808", INT64_MAX, 9223372036854775808ULL, true, false},
      {"-9223372036854775808.5", INT64_MIN, 0, false, true},
      {"-9223372036854775809", INT64_MIN, 0, true, true},
      {"18446744073709551616", INT64_MAX, UINT64_MAX, true, true},
      {Max, INT64_MAX, UINT64_MAX, true, true},
  };
  for (const auto& c : cases) {
    {
      // The inner blocks end one collector before the next one starts, so each conversion is
      // judged by its own log lines.
      Errors errors;
      EXPECT_EQ(D(c.text).ToInt64(), c.asInt64) << c.text;
      EXPECT_EQ(!errors.lines.empty(), c.int64Logs) << c.text;
    }
    {
      Errors errors;
      EXPECT_EQ(D(c.text).ToUInt64(), c.asUInt64) << c.text;
      EXPECT_EQ(!errors.lines.empty(), c.uint64Logs) << c.text;
    }
  }
}

// EXPECT_EQ compares floating-point values exactly, so each conversion must give the same value as
// the compiler's own reading of the literal; a neighbouring value fails.
TEST(DecimalTest, ConvertsToFloatingPoint) {
  EXPECT_EQ(D("0.1").ToDouble(), 0.1);
  EXPECT_EQ(D("-2.5").ToDouble(), -2.5);
  EXPECT_EQ(D("1234.5600").ToDouble(), 1234.56);
  EXPECT_EQ(D(Max).ToDouble(), 79228162514264337593543950335.0);
  EXPECT_EQ(D("0.8053066").ToFloat(), 0.8053066f);
  EXPECT_EQ(Decimal::FromFloat(0.8053066f).ToFloat(), 0.8053066f);
}

TEST(DecimalTest, ParsesAndPrintsInvariantTextKeepingTheScale) {
  struct Case {
    const char* text;
    const char* printed;
    int scale;
  };
  // All dropped digits count, not just the first: 28 zeros followed by 5 is a tie and gives zero,
  // but followed by 50001 it is above the half and gives 1 in the last place.
  // 7.92281625142643375935439503355 first rounds to digits equal to 2^96, which do not fit, so it
  // ends with 27 decimals.
  const Case cases[] = {
      {"0", "0", 0},
      {"-0", "0", 0},
      {"0.00", "0.00", 2},
      {"-0.00", "0.00", 2},
      {"1234.5600", "1234.5600", 4},
      {"-123456789012.345", "-123456789012.345", 3},
      {"+7", "7", 0},
      {"007.50", "7.50", 2},
      {".5", "0.5", 1},
      {"-.5", "-0.5", 1},
      {"5.", "5", 0},
      {Max, Max, 0},
      {"-79228162514264337593543950335", "-79228162514264337593543950335", 0},
      {"7.9228162514264337593543950335", "7.9228162514264337593543950335", 28},
      {"0.0000000000000000000000000001", "0.0000000000000000000000000001", 28},
      // Beyond 28 decimals or 96 bits of digits: rounded half to even.
      {"0.00000000000000000000000000005", "0.0000000000000000000000000000", 28},
      {"0.00000000000000000000000000015", "0.0000000000000000000000000002", 28},
      {"0.000000000000000000000000000050001", "0.0000000000000000000000000001", 28},
      {"1.00000000000000000000000000005", "1.0000000000000000000000000000", 28},
      {"7.92281625142643375935439503355", "7.922816251426433759354395034", 27},
      {"79228162514264337593543950334.5", "79228162514264337593543950334", 0},
      {"0.000000000000000000000000000000000", "0.0000000000000000000000000000", 28},
  };
  for (const auto& c : cases) {
    const auto d = Decimal::Parse(c.text);
    ASSERT_TRUE(d.has_value()) << c.text;
    EXPECT_EQ(d->ToString(), c.printed) << c.text;
    EXPECT_EQ(d->Scale(), c.scale) << c.text;
    // Printed text must parse back to the same text and scale, so saving a value as text keeps its
    // trailing zeros.
    const auto again = Decimal::Parse(d->ToString());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->ToString(), c.printed);
    EXPECT_EQ(again->Scale(), c.scale);
  }
}

TEST(DecimalTest, RejectsAnythingButPlainDecimalText) {
  // Parse refuses values out of range where arithmetic would saturate.
  // 79228162514264337593543950335.5 is a tie after an odd digit, so it rounds up to 2^96 and is
  // refused, while the same text ending in 334.5 rounds down and is accepted.
  const char* bad[] = {"", "-", "+", ".", "-.", "1.2.3", "1e5", "1E5", "1,000", " 1", "1 ", "abc", "0x10",
                       "--1", "1-", "79228162514264337593543950336", "79228162514264337593543950335.5",
                       "100000000000000000000000000000.0"};
  for (const char* text : bad) EXPECT_FALSE(Decimal::Parse(text).has_value()) << '"' << text << '"';
}

TEST(DecimalTest, PartsAndAccessors) {
  const Decimal d = Decimal::FromParts(1, 2, 3, true, 5);
  EXPECT_EQ(d.Lo(), 1u);
  EXPECT_EQ(d.Mid(), 2u);
  EXPECT_EQ(d.Hi(), 3u);
  EXPECT_TRUE(d.IsNegative());
  EXPECT_EQ(d.Scale(), 5);
  // 1 + (2^64 - 1) has to carry through both lower words and leave just 1 in the high one.
  EXPECT_EQ(Decimal::FromParts(1, 0, 0, false, 0) + Decimal::FromParts(0xFFFFFFFF, 0xFFFFFFFF, 0, false, 0),
            Decimal::FromParts(0, 0, 1, false, 0));
  Errors errors;
  // A scale above 28 is reduced to 28 and logged, so no value can hold a larger one.
  EXPECT_EQ(Decimal::FromParts(5, 0, 0, false, 40).Scale(), 28);
  EXPECT_TRUE(errors.Has("scale"));
}

TEST(DecimalTest, RoundsMidpointsAwayFromZeroAndTruncatesFloorsCeils) {
  struct Case {
    const char* text;
    int decimals;
    const char* rounded;
  };
  // Round takes halves away from zero, unlike the operators: 2.5 gives 3, where half to even would
  // give 2. Asking for more decimals than the value has adds no zeros, so 1.5 rounded to 3 stays
  // 1.5.
  const Case rounding[] = {
      {"2.5", 0, "3"},       {"-2.5", 0, "-3"},    {"3.5", 0, "4"},         {"2.4999", 0, "2"},
      {"1.2345", 2, "1.23"}, {"1.235", 2, "1.24"}, {"-1.235", 2, "-1.24"},  {"1.5", 3, "1.5"},
      {"0.4", 0, "0"},       {Max, 0, Max},        {"9.9999999999999999999999999999", 27, "10.000000000000000000000000000"},
      {"0.00000000000000000000000000005", 27, "0.000000000000000000000000000"},
  };
  for (const auto& c : rounding)
    EXPECT_EQ(Decimal::Round(D(c.text), c.decimals).ToString(), c.rounded) << c.text << " to " << c.decimals;

  struct Whole {
    const char* text;
    const char* truncated;
    const char* floor;
    const char* ceiling;
  };
  // Negative values tell the three apart: -1.7 truncates to -1, has floor -2 and ceiling -1. Whole
  // values such as 2.00 keep their value but lose their decimals.
  const Whole wholes[] = {
      {"1.7", "1", "1", "2"},    {"-1.7", "-1", "-2", "-1"}, {"-1.2", "-1", "-2", "-1"}, {"2.00", "2", "2", "2"},
      {"-0.5", "0", "-1", "0"},  {"0.5", "0", "0", "1"},     {"-3", "-3", "-3", "-3"},
      {"7922816251426433759354395033.5", "7922816251426433759354395033", "7922816251426433759354395033",
       "7922816251426433759354395034"},
  };
  for (const auto& c : wholes) {
    EXPECT_EQ(Decimal::Truncate(D(c.text)).ToString(), c.truncated) << c.text;
    EXPECT_EQ(Decimal::Floor(D(c.text)).ToString(), c.floor) << c.text;
    EXPECT_EQ(Decimal::Ceiling(D(c.text)).ToString(), c.ceiling) << c.text;
    EXPECT_EQ(Decimal::Truncate(D(c.text)).Scale(), 0);
  }
}

// Signs and scales of exact zeros, as the .NET runtime gives them (Mono 6.8). ToString never
// shows the sign, but later arithmetic does, so the bits must match.
TEST(DecimalTest, ZeroResultsTakeTheRuntimesSignAndScale) {
  struct Case {
    const char* a;
    // The sign is kept apart from the text because Parse drops it for a zero without a decimal
    // point: "-0" would arrive as a positive zero.
    bool aNegative;
    char op;
    const char* b;
    bool bNegative;
    bool negative;
    int scale;
  };
  // Subtraction counts as adding the negated second operand: in 1.0 - 1 the operand with fewer
  // decimals is -1, so the zero is negative. The last row departs from the rule for products: with
  // a factor of 2^64, which reaches into the high word, the zero is positive and has scale 0.
  const Case cases[] = {
      // Different scales: the sign of the operand with fewer decimals (the one scaled up)...
      {"1.0", false, '-', "1", false, true, 1},
      {"1", false, '-', "1.0", false, false, 1},
      {"1.000", true, '+', "1", false, false, 3},
      {"2.00", true, '+', "2", false, false, 2},
      // ... unless that operand is itself zero: then the other one as it is.
      {"0", false, '+', "0.000", true, true, 3},
      {"0", false, '-', "0.0", false, true, 1},
      {"0", true, '-', "0.0", true, false, 1},
      {"0.000", true, '+', "0", false, true, 3},
      {"0.0", false, '+', "0.000", true, true, 3},
      // Equal scales: the first operand's sign.
      {"1.0", true, '+', "1.0", false, true, 1},
      {"0", true, '+', "0", false, true, 0},
      // Products and quotients: the signs multiplied, the scale kept.
      {"1.5", true, '*', "0.00", false, true, 3},
      {"1.5", true, '*', "0.0", true, false, 2},
      {"0", false, '/', "1.5", true, true, 0},
      {"0.00", false, '/', "1.5", true, true, 1},
      {"18446744073709551616", true, '*', "0.00", false, false, 0},
  };
  for (const auto& c : cases) {
    // Unary minus must flip the sign even of a zero, or the rows with negative zeros would test
    // positive ones.
    const Decimal a = c.aNegative ? -D(c.a) : D(c.a), b = c.bNegative ? -D(c.b) : D(c.b);
    const Decimal r = c.op == '+' ? a + b : c.op == '-' ? a - b : c.op == '*' ? a * b : a / b;
    const std::string what = std::string(c.aNegative ? "-" : "") + c.a + " " + c.op + " " + (c.bNegative ? "-" : "") + c.b;
    EXPECT_TRUE(r.IsZero()) << what;
    EXPECT_EQ(r.IsNegative(), c.negative) << what;
    EXPECT_EQ(r.Scale(), c.scale) << what;
  }
}

// Where rounding to 7 (15) significant digits carries into a new digit, the runtime strips at
// most 6 (14) of the zeros that scaling added, so one stays and shows in the text.
TEST(DecimalTest, ConversionsKeepOneZeroWhereRoundingCarriesIntoANewDigit) {
  struct FloatCase {
    float value;
    const char* expected;
  };
  // 0.01f is slightly below 0.01. Scaled to seven digits it is 9999999.776, which rounds to
  // 10000000 at scale 9; taking off six zeros leaves 10 at scale 3, printed as 0.010. 0.001f is
  // slightly above its decimal value, so nothing carries.
  const FloatCase floats[] = {
      {0.01f, "0.010"},
      {-0.01f, "-0.010"},
      {9.99999975e-06f, "0.000010"},
      {0.0001f, "0.00010"},
      {1e-20f, "0.000000000000000000010"},
      // No carry, or a carry at scale 0: nothing to keep.
      {0.001f, "0.001"},
      {0.1f, "0.1"},
      {9.9999999f, "10"},
      {0.00999999f, "0.00999999"},
  };
  for (const auto& c : floats) EXPECT_EQ(Decimal::FromFloat(c.value).ToString(), c.expected) << c.value;
  // The same carry with 15 digits. The double nearest 0.01 lies just above it and so does not
  // carry, which is why the next line shows no extra zero.
  EXPECT_EQ(Decimal::FromDouble(0.009999999999999998).ToString(), "0.010");
  EXPECT_EQ(Decimal::FromDouble(0.01).ToString(), "0.01");
}

TEST(DecimalTest, FromFloatRoundsATieAtTheSeventhDigitToEven) {
  // These floats are exact, so the eighth digit is a true tie. Both 1234567.5 and 1234568.5 go to
  // the even 1234568.
  EXPECT_EQ(Decimal::FromFloat(1234568.5f).ToString(), "1234568");
  EXPECT_EQ(Decimal::FromFloat(1234567.5f).ToString(), "1234568");
  EXPECT_EQ(Decimal::FromFloat(-1234568.5f).ToString(), "-1234568");
}

TEST(DecimalTest, ParsedZeroKeepsItsSignOnlyWithADecimalPoint) {
  struct Case {
    const char* text;
    bool negative;
    int scale;
  };
  // A decimal point, even without digits after it, makes the difference: "-0" is positive and
  // "-0." is negative. The sign has to be read with IsNegative, as the text of both is the same.
  const Case cases[] = {{"-0", false, 0},  {"-000", false, 0}, {"+0", false, 0},
                        {"-0.", true, 0},  {"-.0", true, 1},   {"-0.00", true, 2},
                        {"-0.000000000000000000000000000000000000", true, 28}};
  for (const auto& c : cases) {
    const Decimal d = D(c.text);
    EXPECT_TRUE(d.IsZero()) << c.text;
    EXPECT_EQ(d.IsNegative(), c.negative) << c.text;
    EXPECT_EQ(d.Scale(), c.scale) << c.text;
  }
}

// Results of the operations' shortcuts, each beside the general path's answer; the expected
// texts are the .NET runtime's own (System.Decimal, invariant culture).
TEST(DecimalTest, ShortcutsGiveTheRuntimesResults) {
  const struct {
    char op;
    const char* a;
    const char* b;
    const char* expected;
  } cases[] = {
      // Same scale and sign: the plain 96-bit sum keeps the operands' sign.
      {'+', "-1.5", "-2.5", "-4.0"},
      {'+', "1.5", "2.5", "4.0"},
      {'+', "-4294967295.5", "-0.5", "-4294967296.0"},
      // Factors within 64 bits: the 128-bit product still has to come back to 28 decimals.
      {'*', "0.0000000000000000012345678901", "0.1", "0.0000000000000000001234567890"},
      {'*', "-0.0000000000000000012345678901", "0.1", "-0.0000000000000000001234567890"},
      // A quotient's trailing zeros go whatever its high 64 bits hold.
      {'/', "100000000000000000000.5", "2", "50000000000000000000.25"},
      {'/', "-100000000000000000000.5", "2", "-50000000000000000000.25"},
  };
  for (const auto& c : cases) {
    const Decimal a = D(c.a), b = D(c.b);
    const Decimal result = c.op == '+' ? a + b : c.op == '*' ? a * b : a / b;
    EXPECT_EQ(result.ToString(), c.expected) << c.a << " " << c.op << " " << c.b;
    EXPECT_LE(result.Scale(), Decimal::MaxScale) << c.a << " " << c.op << " " << c.b;
    if (c.op != '/') {
      const Decimal swapped = c.op == '+' ? b + a : b * a;
      EXPECT_EQ(swapped.ToString(), c.expected) << c.b << " " << c.op << " " << c.a;
    }
  }
}
