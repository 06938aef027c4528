#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/Trig.h"

namespace {

bool Bitwise(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

// Correctly rounded results, the same on every target; the first rows are inputs whose
// results lie close to halfway between two floats, where C libraries' own sinf and cosf give
// the neighbour.
TEST(Trig, GivesTheCorrectlyRoundedBitsOnEveryTarget) {
  const struct {
    float x, sin, cos;
  } cases[] = {
      {0x1.cf97eap+0f, 0x1.f14f9cp-1f, std::numeric_limits<float>::quiet_NaN()},
      {0x1.33e2ccp+1f, 0x1.57cf1ap-1f, std::numeric_limits<float>::quiet_NaN()},
      {0x1.48ab6p+1f, 0x1.15f46p-1f, std::numeric_limits<float>::quiet_NaN()},
      {0x1.129bc6p+0f, std::numeric_limits<float>::quiet_NaN(), 0x1.e93accp-2f},
      {0x1.3379b6p+0f, std::numeric_limits<float>::quiet_NaN(), 0x1.7206fap-2f},
      {1.0f, 0x1.aed548p-1f, 0x1.14a28p-1f},
      {0.0f, 0.0f, 1.0f},
      {0x1p-20f, 0x1p-20f, 1.0f},
      // Quarter turns in degrees, as transforms turn: pi/2 as a float is not pi/2.
      {90.0f * (3.14159265358979323846f / 180.0f), 1.0f, -0x1.777a5cp-25f},
      {180.0f * (3.14159265358979323846f / 180.0f), -0x1.777a5cp-24f, -1.0f},
      {-135.0f * (3.14159265358979323846f / 180.0f), -0x1.6a09e6p-1f, -0x1.6a09e6p-1f},
  };
  for (const auto& c : cases) {
    if (!std::isnan(c.sin)) {
      EXPECT_TRUE(Bitwise(core::Sin(c.x), c.sin)) << std::hexfloat << c.x << " " << core::Sin(c.x);
    }
    if (!std::isnan(c.cos)) {
      EXPECT_TRUE(Bitwise(core::Cos(c.x), c.cos)) << std::hexfloat << c.x << " " << core::Cos(c.x);
    }
  }
}

TEST(Trig, AgreesWithDoublePrecisionAndIsExactlySymmetric) {
  // Every 9973rd float up to 100000 radians, both signs, against the double-precision value
  // rounded to a float: at most one unit apart, and that only next to a halfway point.
  auto units = [](float a, float b) {
    return std::abs(static_cast<int64_t>(std::bit_cast<int32_t>(a)) - std::bit_cast<int32_t>(b));
  };
  int checked = 0, neighbours = 0;
  for (uint32_t u = 0; u < 0x47c35000u; u += 9973) {
    const float x = std::bit_cast<float>(u);
    for (float v : {x, -x}) {
      const float sin = static_cast<float>(std::sin(static_cast<double>(v)));
      const float cos = static_cast<float>(std::cos(static_cast<double>(v)));
      ASSERT_LE(units(core::Sin(v), sin), 1) << std::hexfloat << v;
      ASSERT_LE(units(core::Cos(v), cos), 1) << std::hexfloat << v;
      neighbours += (core::Sin(v) != sin) + (core::Cos(v) != cos);
      float s = 0, c = 0;
      core::SinCos(v, s, c);
      ASSERT_TRUE(Bitwise(s, core::Sin(v)) && Bitwise(c, core::Cos(v))) << std::hexfloat << v;
    }
    ASSERT_TRUE(Bitwise(core::Sin(-x), -core::Sin(x))) << std::hexfloat << x;
    ASSERT_TRUE(Bitwise(core::Cos(-x), core::Cos(x))) << std::hexfloat << x;
    ++checked;
  }
  EXPECT_GT(checked, 100000);
  EXPECT_LE(neighbours, 4);
  EXPECT_TRUE(Bitwise(core::Sin(-0.0f), -0.0f));
}

TEST(Trig, FarAndNonFiniteArgumentsGiveNumbersInRangeOrNaN) {
  for (float x : {1e7f, -3e9f, 3.4e38f}) {
    EXPECT_LE(std::fabs(core::Sin(x)), 1.0f) << x;
    EXPECT_LE(std::fabs(core::Cos(x)), 1.0f) << x;
    EXPECT_TRUE(Bitwise(core::Sin(-x), -core::Sin(x))) << x;
  }
  for (float x : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                  std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_TRUE(std::isnan(core::Sin(x)));
    EXPECT_TRUE(std::isnan(core::Cos(x)));
  }
}

}  // namespace
