#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

/// The single-precision steps of the game's tables: a 64-bit count goes to float (rounding to
/// nearest), is multiplied in float, rounded in float and comes back as a 64-bit count.
struct SingleMath {
  static float FromUInt64(uint64_t value) { return static_cast<float>(value); }

  /// Truncates toward zero. A float of 2^64 or more has no uint64 value (the plain conversion
  /// is undefined), so it saturates to UINT64_MAX; NaN and negative values give 0.
  static uint64_t ToUInt64(float value) {
    if (!(value > 0.0f)) return 0;
    if (value >= 18446744073709551616.0f) return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(value);
  }

  /// ceiling(value x factor), all in single precision.
  static uint64_t CeilingTimes(uint64_t value, float factor) {
    const float product = FromUInt64(value) * factor;
    return ToUInt64(std::ceil(product));
  }

  /// value x factor truncated toward zero, in single precision.
  static uint64_t TruncateTimes(uint64_t value, float factor) {
    const float product = FromUInt64(value) * factor;
    return ToUInt64(std::trunc(product));
  }
};
