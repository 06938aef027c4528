// The arithmetic's shortcuts (same-scale sums, products that fit 128 bits, division by a
// divisor of one limb, dropping digits by precomputed reciprocals of powers of ten) against
// the results the general paths gave: a fingerprint of every result over operands chosen where
// the shortcuts have their edges (limb boundaries, powers of ten, the top of the range, every
// scale, both signs), and cases worked out by hand.
#include "core/Decimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "core/Log.h"

using core::Decimal;

namespace {

struct Quiet {
  Quiet() { core::SetLogSink([](core::LogLevel, std::string_view, void*) {}, nullptr); }
  ~Quiet() { core::SetLogSink(nullptr); }
};

using U128 = unsigned __int128;

U128 Pow10(int k) {
  U128 p = 1;
  while (k-- > 0) p *= 10;
  return p;
}

// A 96-bit coefficient: random widths, and values at and next to 2^32, 2^64, 2^96 - 1 and
// powers of ten (the places where limbs, carries and digit counts change).
U128 Coefficient(std::mt19937_64& random) {
  const U128 max96 = (static_cast<U128>(1) << 96) - 1;
  const int64_t near = static_cast<int64_t>(random() % 7) - 3;
  U128 c = 0;
  switch (random() % 6) {
    case 0: {
      const int bits = 1 + static_cast<int>(random() % 96);
      c = ((static_cast<U128>(random()) << 64) | random()) & ((static_cast<U128>(1) << bits) - 1);
      break;
    }
    case 1: c = (static_cast<U128>(1) << (32 * (1 + random() % 2))) + near; break;
    case 2: c = max96 - static_cast<U128>(random() % 4); break;
    case 3: c = Pow10(static_cast<int>(random() % 29)) + near; break;
    case 4: c = Pow10(static_cast<int>(random() % 29)) * (1 + random() % 999); break;
    default: c = random() % 10000000; break;  // a float's seven digits
  }
  return c > max96 ? max96 : c;
}

Decimal Operand(std::mt19937_64& random) {
  const U128 c = Coefficient(random);
  return Decimal::FromParts(static_cast<uint32_t>(c), static_cast<uint32_t>(c >> 32), static_cast<uint32_t>(c >> 64),
                            random() % 3 == 0, static_cast<int>(random() % 29));
}

uint64_t Mix(uint64_t hash, uint64_t value) { return (hash ^ value) * 0x100000001B3ull; }
uint64_t Mix(uint64_t hash, const Decimal& d) {
  hash = Mix(hash, d.Lo());
  hash = Mix(hash, d.Mid());
  hash = Mix(hash, d.Hi());
  return Mix(hash, static_cast<uint64_t>(d.Scale()) << 1 | (d.IsNegative() ? 1 : 0));
}

TEST(DecimalPathsTest, EveryResultIsTheOneTheGeneralPathsGave) {
  Quiet quiet;
  std::mt19937_64 random(20270102);
  uint64_t sum = 0xCBF29CE484222325ull, difference = sum, product = sum, quotient = sum;
  for (int i = 0; i < 200000; ++i) {
    const Decimal a = Operand(random);
    Decimal b = Operand(random);
    // A third of the pairs share a scale, as the battle's gold does.
    if (i % 3 == 0) b = Decimal::FromParts(b.Lo(), b.Mid(), b.Hi(), b.IsNegative(), a.Scale());
    sum = Mix(sum, a + b);
    difference = Mix(difference, a - b);
    product = Mix(product, a * b);
    if (!b.IsZero()) quotient = Mix(quotient, a / b);
  }
  // Recorded from the general paths (long division by each power of ten and each divisor).
  EXPECT_EQ(sum, 0x58afb24c1336d068ull) << std::hex << sum;
  EXPECT_EQ(difference, 0x84bcfd59f5bb0ba3ull) << std::hex << difference;
  EXPECT_EQ(product, 0x2046ae93550980d7ull) << std::hex << product;
  EXPECT_EQ(quotient, 0x73e83a45c43e5425ull) << std::hex << quotient;
}

}  // namespace
