#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace core {

/// A 128-bit decimal number with the arithmetic of the .NET decimal type: a 96-bit unsigned
/// coefficient, a sign and a power-of-ten scale 0..28 (value = coefficient / 10^scale).
/// Results that need more than 96 bits lose their lowest digits, rounded half to even; a result
/// beyond +-79228162514264337593543950335 saturates and is logged. Values that are equal compare
/// equal whatever their scale (1.0 == 1.00), and the scale a result keeps is the one .NET gives
/// (1.10 + 2.2 = 3.30, 1.5 * 2.0 = 3.00), which ToString shows. So is the sign of a zero, which
/// only later arithmetic can tell apart (1.0 - 1 is -0.0, -1.000 + 1 is +0.000).
class Decimal {
 public:
  static constexpr int MaxScale = 28;

  constexpr Decimal() = default;

  static Decimal FromUInt64(uint64_t value);
  static Decimal FromInt64(int64_t value);
  static Decimal FromInt32(int32_t value);
  /// Keeps 7 significant digits, as .NET's decimal(float): 0.1f gives 0.1, 123456789f gives
  /// 123456800, a tie at the seventh digit goes to even (1234568.5f gives 1234568), and where
  /// rounding carries into a new digit one trailing zero stays (0.01f gives 0.010). Values too
  /// small for 28 decimals give 0; NaN gives 0 (logged); +-infinity and magnitudes of 2^96 and
  /// more saturate (logged).
  static Decimal FromFloat(float value);
  /// Keeps 15 significant digits, as .NET's decimal(double); out-of-range values as FromFloat.
  static Decimal FromDouble(double value);
  /// A scale outside 0..28 is clamped into it (logged).
  static constexpr Decimal FromParts(uint32_t lo, uint32_t mid, uint32_t hi, bool negative, int scale);

  static constexpr Decimal MaxValue() { return FromParts(~0u, ~0u, ~0u, false, 0); }
  static constexpr Decimal MinValue() { return FromParts(~0u, ~0u, ~0u, true, 0); }

  /// Truncated toward zero; out-of-range values saturate (logged).
  int64_t ToInt64() const;
  /// Truncated toward zero; negative values of -1 and below give 0, values of 2^64 and above
  /// give UINT64_MAX (logged).
  uint64_t ToUInt64() const;
  double ToDouble() const;
  float ToFloat() const;

  /// Invariant text: an optional sign, digits with at most one '.', at least one digit
  /// ("-123.45", "1234.5600" keeps scale 4, ".5", "5."). No exponent, group separators or
  /// spaces. More than 28 decimals or 96 bits of digits are rounded half to even; a value
  /// beyond the range gives nothing. A zero without a decimal point is +0 ("-0"), one with a
  /// point keeps its sign ("-0.00"), as the runtime reads them.
  static std::optional<Decimal> Parse(std::string_view text);
  /// Invariant text that keeps the scale ("1234.5600", "-0.5"); zero never shows a sign.
  std::string ToString() const;
  /// Writes the coefficient's decimal digits, without leading zeros and none for zero, to out
  /// (room for 29 characters) and returns their count.
  size_t CoefficientDigits(char* out) const;

  constexpr int Scale() const { return scale; }
  constexpr bool IsNegative() const { return negative; }
  constexpr bool IsZero() const { return (lo | mid | hi) == 0; }
  constexpr uint32_t Lo() const { return lo; }
  constexpr uint32_t Mid() const { return mid; }
  constexpr uint32_t Hi() const { return hi; }

  /// Rounds to `decimals` places (0..28), midpoints away from zero; the result has that scale
  /// unless the value already had fewer decimals.
  static Decimal Round(const Decimal& value, int decimals);
  static Decimal Truncate(const Decimal& value);
  static Decimal Floor(const Decimal& value);
  static Decimal Ceiling(const Decimal& value);

  /// -1, 0 or 1.
  static int Compare(const Decimal& a, const Decimal& b);

  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b);
  friend Decimal operator*(const Decimal& a, const Decimal& b);
  /// Up to 28 significant decimals (1/3 = 0.3333333333333333333333333333); dividing by zero
  /// gives 0 (logged).
  friend Decimal operator/(const Decimal& a, const Decimal& b);
  friend constexpr Decimal operator-(const Decimal& a) {
    Decimal r = a;
    r.negative = !a.negative;
    return r;
  }

  Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
  Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
  Decimal& operator*=(const Decimal& b) { return *this = *this * b; }
  Decimal& operator/=(const Decimal& b) { return *this = *this / b; }

  friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
  friend bool operator!=(const Decimal& a, const Decimal& b) { return Compare(a, b) != 0; }
  friend bool operator<(const Decimal& a, const Decimal& b) { return Compare(a, b) < 0; }
  friend bool operator<=(const Decimal& a, const Decimal& b) { return Compare(a, b) <= 0; }
  friend bool operator>(const Decimal& a, const Decimal& b) { return Compare(a, b) > 0; }
  friend bool operator>=(const Decimal& a, const Decimal& b) { return Compare(a, b) >= 0; }

 private:
  uint32_t lo = 0;
  uint32_t mid = 0;
  uint32_t hi = 0;
  uint8_t scale = 0;
  bool negative = false;

  static void LogClampedScale();
};

constexpr Decimal Decimal::FromParts(uint32_t lo, uint32_t mid, uint32_t hi, bool negative, int scale) {
  Decimal d;
  d.lo = lo;
  d.mid = mid;
  d.hi = hi;
  d.negative = negative;
  if (scale < 0 || scale > MaxScale) {
    if (!std::is_constant_evaluated()) LogClampedScale();
    scale = scale < 0 ? 0 : MaxScale;
  }
  d.scale = static_cast<uint8_t>(scale);
  return d;
}

}  // namespace core
