#include "core/Decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "core/Log.h"

#if !defined(__SIZEOF_INT128__)
// Every 64-bit target the game ships on (arm64, x86-64) has them; a 32-bit one would need a
// two-limb stand-in for U128 below.
#error "core::Decimal needs 128-bit integers (GCC or Clang on a 64-bit target)"
#endif

namespace core {
namespace {

// Coefficients are at most 96 bits, so one 128-bit integer holds a coefficient, a coefficient
// times up to 10^9, or a coefficient-sized remainder times 10^9: the divide loop and most sums
// never leave it. Only sums with scales far apart and products need the 192-bit Wide below.
__extension__ typedef unsigned __int128 U128;

constexpr U128 Max96 = (static_cast<U128>(1) << 96) - 1;

constexpr std::array<U128, 39> MakePow10() {
  std::array<U128, 39> p{};
  p[0] = 1;
  for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}
constexpr std::array<U128, 39> Pow10 = MakePow10();

constexpr double Pow10Double[29] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                    1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19,
                                    1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28};

/// The largest coefficient that can be scaled by 10^d and still have a 96-bit value added to
/// it within 128 bits.
constexpr std::array<U128, 29> MakeScaleUpLimits() {
  std::array<U128, 29> limits{};
  for (size_t d = 0; d < limits.size(); ++d) limits[d] = ((static_cast<U128>(1) << 127) - 1) / Pow10[d];
  return limits;
}
constexpr std::array<U128, 29> ScaleUpLimits = MakeScaleUpLimits();

/// floor(2^96 / 10^p): the largest quotient that can take p more decimals and stay in 96 bits.
constexpr std::array<U128, 20> MakeQuotientLimits() {
  std::array<U128, 20> limits{};
  for (size_t p = 0; p < limits.size(); ++p) limits[p] = (static_cast<U128>(1) << 96) / Pow10[p];
  return limits;
}
constexpr std::array<U128, 20> QuotientLimits = MakeQuotientLimits();

constexpr uint64_t Low64(U128 v) { return static_cast<uint64_t>(v); }
constexpr uint64_t High64(U128 v) { return static_cast<uint64_t>(v >> 64); }

U128 Coefficient(const Decimal& d) {
  return (static_cast<U128>(d.Hi()) << 64) | (static_cast<uint64_t>(d.Mid()) << 32) | d.Lo();
}

Decimal Make(U128 c, bool negative, int scale) {
  return Decimal::FromParts(static_cast<uint32_t>(c), static_cast<uint32_t>(c >> 32), static_cast<uint32_t>(c >> 64),
                            negative, scale);
}

/// (high:low) / d with high < d; the remainder goes to rem.
inline uint64_t Divide128By64(uint64_t high, uint64_t low, uint64_t d, uint64_t& rem) {
#if defined(__x86_64__)
  uint64_t q;
  __asm__("divq %4" : "=a"(q), "=d"(rem) : "0"(low), "1"(high), "rm"(d));
  return q;
#else
  const U128 n = (static_cast<U128>(high) << 64) | low;
  const uint64_t q = static_cast<uint64_t>(n / d);
  rem = low - q * d;
  return q;
#endif
}

/// v / d for a divisor of at most 64 bits; the remainder goes to rem.
inline U128 DivideBy64(U128 v, uint64_t d, uint64_t& rem) {
  const uint64_t high = High64(v);
  if (high < d) return Divide128By64(high, Low64(v), d, rem);
  const uint64_t qHigh = high / d;
  const uint64_t qLow = Divide128By64(high - qHigh * d, Low64(v), d, rem);
  return (static_cast<U128>(qHigh) << 64) | qLow;
}

/// Quotient and remainder of two 128-bit values; d must not be zero.
inline U128 DivMod(U128 n, U128 d, U128& rem) {
  if (High64(d) == 0) {
    uint64_t r;
    const U128 q = DivideBy64(n, Low64(d), r);
    rem = r;
    return q;
  }
  // A divisor past 64 bits leaves a quotient within 64 bits: estimate it from the divisor's
  // top 64 bits (normalised), one too small at most (Hacker's Delight, divlu for 128 bits).
  const int shift = std::countl_zero(High64(d));
  const uint64_t top = High64(d << shift);
  const U128 half = n >> 1;
  uint64_t unused;
  uint64_t q = Divide128By64(High64(half), Low64(half), top, unused);
  q = static_cast<uint64_t>((static_cast<U128>(q) << shift) >> 63);
  if (q != 0) --q;
  rem = n - static_cast<U128>(q) * d;
  if (rem >= d) {
    ++q;
    rem -= d;
  }
  return q;
}

/// Unsigned 192-bit scratch integer, three little-endian 64-bit limbs: wide enough for a 96-bit
/// coefficient times 10^28, or the product of two coefficients.
struct Wide {
  uint64_t w[3] = {};

  static Wide Of(U128 v) { return Wide{{Low64(v), High64(v), 0}}; }
  /// a * b for factors below 2^96, or for any two whose product stays below 2^192.
  static Wide Product(U128 a, U128 b) {
    const uint64_t a0 = Low64(a), a1 = High64(a), b0 = Low64(b), b1 = High64(b);
    const U128 p00 = static_cast<U128>(a0) * b0;
    const U128 p01 = static_cast<U128>(a0) * b1;
    const U128 p10 = static_cast<U128>(a1) * b0;
    const U128 middle = static_cast<U128>(High64(p00)) + Low64(p01) + Low64(p10);
    const uint64_t top = static_cast<uint64_t>(a1) * b1 + High64(p01) + High64(p10) + High64(middle);
    return Wide{{Low64(p00), Low64(middle), top}};
  }

  bool Fits96() const { return w[2] == 0 && (w[1] >> 32) == 0; }
  U128 Low128() const { return (static_cast<U128>(w[1]) << 64) | w[0]; }
  int BitLength() const {
    if (w[2]) return 128 + 64 - std::countl_zero(w[2]);
    if (w[1]) return 64 + 64 - std::countl_zero(w[1]);
    return 64 - std::countl_zero(w[0]);
  }
  void Add(U128 v) {
    const U128 low = Low128() + v;
    if (low < v) ++w[2];
    w[0] = Low64(low);
    w[1] = High64(low);
  }
  /// this -= v; this must not be below v.
  void Subtract(U128 v) {
    const U128 low = Low128();
    if (low < v) --w[2];
    const U128 diff = low - v;
    w[0] = Low64(diff);
    w[1] = High64(diff);
  }
  /// Compared with a value of at most 128 bits.
  int Compare(U128 v) const {
    if (w[2]) return 1;
    const U128 low = Low128();
    return low < v ? -1 : low > v ? 1 : 0;
  }
  /// Divides by d (at most 64 bits) and returns the remainder.
  uint64_t DivideBy(uint64_t d) {
    uint64_t rem = 0;
    // Limbs that are zero, or below the divisor, need no division of their own.
    if (w[2] != 0) {
      rem = w[2] % d;
      w[2] /= d;
    }
    if (rem != 0 || w[1] >= d) {
      w[1] = Divide128By64(rem, w[1], d, rem);
    } else {
      rem = w[1];
      w[1] = 0;
    }
    w[0] = Divide128By64(rem, w[0], d, rem);
    return rem;
  }
  /// At least v (of up to 192 bits).
  bool AtLeast(const Wide& v) const {
    if (w[2] != v.w[2]) return w[2] > v.w[2];
    if (w[1] != v.w[1]) return w[1] > v.w[1];
    return w[0] >= v.w[0];
  }
  void Increment() {
    if (++w[0] == 0 && ++w[1] == 0) ++w[2];
  }
};

/// 2^96 * 10^k for k = 0..28: a value below it fits 96 bits once k digits are dropped. A value
/// of 192 bits at or above the last one needs 29.
constexpr std::array<Wide, 29> MakeWideFitBounds() {
  std::array<Wide, 29> bounds{};
  for (size_t k = 0; k < bounds.size(); ++k) {
    const U128 p = Pow10[k];  // at most 94 bits
    bounds[k].w[1] = static_cast<uint64_t>(p << 32);
    bounds[k].w[2] = static_cast<uint64_t>(p >> 32);
  }
  return bounds;
}
constexpr std::array<Wide, 29> WideFitBounds = MakeWideFitBounds();

Decimal Saturated(bool negative, const char* line) {
  LogError(line);
  return negative ? Decimal::MinValue() : Decimal::MaxValue();
}

/// Drops low digits until the coefficient fits 96 bits and the scale is at most 28, rounding
/// half to even on the exact dropped part; false when that would need a negative scale.
bool ScaleToFit(Wide& c, int& scale) {
  int dropped = scale > Decimal::MaxScale ? scale - Decimal::MaxScale : 0;
  if (!c.Fits96()) {
    // With m bits past 96 (at most 96), floor(m * log10(2)) digits must go (77/256 gives it
    // exactly for such m), or one more where the value is still at a bound: all of them found
    // before dividing once.
    size_t fit = static_cast<size_t>(std::max(1, ((c.BitLength() - 96) * 77) >> 8));
    fit += fit < WideFitBounds.size() && c.AtLeast(WideFitBounds[fit]) ? 1 : 0;
    dropped = std::max(dropped, static_cast<int>(fit));
  }
  if (dropped > scale) return false;
  uint64_t rem = 0, lastPow = 1;
  bool sticky = false;
  auto divide = [&](int digits) {
    sticky |= rem != 0;
    lastPow = static_cast<uint64_t>(Pow10[digits]);
    rem = c.DivideBy(lastPow);
  };
  for (int left = dropped; left > 0; left -= 19) divide(std::min(left, 19));
  while (!c.Fits96()) {
    if (++dropped > scale) return false;
    divide(1);
  }
  if (dropped > 0) {
    const uint64_t half = lastPow / 2;
    if (rem > half || (rem == half && (sticky || (c.w[0] & 1) != 0))) {
      c.Increment();
      if (!c.Fits96()) {
        // Rounding carried to exactly 2^96; one more digit goes (2^96 / 10 ends in .6).
        if (++dropped > scale) return false;
        if (c.DivideBy(10) >= 5) c.Increment();
      }
    }
  }
  scale -= dropped;
  return true;
}

/// The result of an operation that may have run past 96 bits or 28 decimals.
Decimal Fitted(Wide c, int scale, bool negative, const char* overflow) {
  if (!ScaleToFit(c, scale)) return Saturated(negative, overflow);
  return Make(c.Low128(), negative, scale);
}

/// 2^96 * 10^k for k = 0..9: a value of up to 128 bits below it fits 96 bits once k digits are
/// dropped (any value of 128 bits does once 10 are).
constexpr std::array<U128, 10> MakeFitBounds() {
  std::array<U128, 10> bounds{};
  for (size_t k = 0; k < bounds.size(); ++k) bounds[k] = Pow10[k] << 96;
  return bounds;
}
constexpr std::array<U128, 10> FitBounds = MakeFitBounds();

/// Fitted for a value within 128 bits (most products and sums): the digits to drop are found
/// at once, and dropped by one division. Gives what Fitted gives.
Decimal Fitted128(U128 c, int scale, bool negative, const char* overflow) {
  // With m bits past 96 (at most 32), floor(m * log10(2)) digits must go (77/256 gives it
  // exactly for such m), or one more, which the bound tells: no loop, no branch to mispredict.
  const int past = std::max(0, 32 - std::countl_zero(High64(c)));
  size_t fit = static_cast<size_t>((past * 77) >> 8);
  fit += c >= FitBounds[fit] ? 1 : 0;
  int dropped = std::max(scale - Decimal::MaxScale, static_cast<int>(fit));
  if (dropped == 0) return Make(c, negative, scale);
  if (dropped > scale) return Saturated(negative, overflow);
  // More than 19 digits at once only when both scales were large: the general way.
  if (dropped > 19) return Fitted(Wide::Of(c), scale, negative, overflow);
  const uint64_t pow = static_cast<uint64_t>(Pow10[dropped]);
  uint64_t rem;
  U128 q = DivideBy64(c, pow, rem);
  const uint64_t half = pow / 2;
  // Half to even; which way is a coin toss, so no branch.
  q += static_cast<unsigned>(rem > half) | (static_cast<unsigned>(rem == half) & static_cast<unsigned>(q & 1));
  if (q > Max96) {
    // Rounding carried to exactly 2^96; one more digit goes (2^96 / 10 ends in .6).
    if (++dropped > scale) return Saturated(negative, overflow);
    q = q / 10 + 1;
  }
  return Make(q, negative, scale - dropped);
}

/// Removes trailing decimal zeros while the scale allows (all of them from zero).
void StripTrailingZeros(U128& c, int& scale) {
  if (c == 0) {
    scale = 0;
    return;
  }
  // Most quotients end in a non-zero digit: 2^64 leaves 6 modulo 10.
  if ((High64(c) % 10 * 6 + Low64(c) % 10) % 10 != 0) return;
  // Most of the others end in fewer than 8 zeros, which the last 8 digits tell without a
  // division (2^64 leaves 9551616 modulo 10^8): they go in one division.
  constexpr uint64_t Pow8 = 100000000;
  uint64_t last8 = (High64(c) % Pow8 * 9551616 + Low64(c) % Pow8) % Pow8;
  if (last8 != 0) {
    int zeros = 0;
    while (last8 % 10 == 0) {
      last8 /= 10;
      ++zeros;
    }
    zeros = std::min(zeros, scale);
    if (zeros > 0) {
      uint64_t rem;
      c = DivideBy64(c, static_cast<uint64_t>(Pow10[zeros]), rem);
      scale -= zeros;
    }
    return;
  }
  // Largest steps first: a quotient at scale 28 can carry two dozen zeros.
  for (int step : {16, 8, 4, 2, 1}) {
    while (scale >= step) {
      uint64_t rem;
      const U128 q = DivideBy64(c, static_cast<uint64_t>(Pow10[step]), rem);
      if (rem != 0) break;
      c = q;
      scale -= step;
    }
  }
}

/// Divides the coefficient by 10^digits (0..28); says whether anything non-zero was dropped and
/// whether the dropped part was at least half a unit.
struct Dropped {
  bool any = false;
  bool atLeastHalf = false;
};
Dropped DropDigits(U128& c, int digits) {
  if (digits == 0) return {};
  U128 rem;
  c = DivMod(c, Pow10[digits], rem);
  return {rem != 0, rem >= Pow10[digits] / 2};
}

int CompareMagnitude(const Decimal& a, const Decimal& b) {
  U128 x = Coefficient(a), y = Coefficient(b);
  if (a.Scale() != b.Scale()) {
    // The one with fewer decimals is scaled up; past the limit it is surely the larger.
    const bool scaleA = a.Scale() < b.Scale();
    U128& up = scaleA ? x : y;
    const int d = std::abs(a.Scale() - b.Scale());
    if (up > ScaleUpLimits[d]) return scaleA ? 1 : -1;
    up *= Pow10[d];
  }
  return x < y ? -1 : x > y ? 1 : 0;
}

/// a + b where b's sign is bNegative (so that subtraction only flips it). The sign of an exact
/// zero follows the runtime: with equal scales the first operand's; otherwise the one of the
/// operand with fewer decimals (which is the one scaled up), unless that operand is itself zero,
/// when the other one comes back as it is.
Decimal AddSigned(const Decimal& a, const Decimal& b, bool bNegative) {
  const bool aNegative = a.IsNegative();
  const U128 x0 = Coefficient(a), y0 = Coefficient(b);
  if (a.Scale() == b.Scale()) {
    const int scale = a.Scale();
    if (aNegative != bNegative) {
      if (x0 >= y0) return Make(x0 - y0, aNegative, scale);
      return Make(y0 - x0, bNegative, scale);
    }
    const U128 sum = x0 + y0;
    if (sum <= Max96) return Make(sum, aNegative, scale);
    return Fitted128(sum, scale, aNegative, "Decimal.Add():: overflow, result saturated");
  }
  // x: the operand with fewer decimals, scaled up to the other's (y's) scale.
  const bool aIsUp = a.Scale() < b.Scale();
  const U128 x = aIsUp ? x0 : y0, y = aIsUp ? y0 : x0;
  const bool xNegative = aIsUp ? aNegative : bNegative, yNegative = aIsUp ? bNegative : aNegative;
  const int scale = aIsUp ? b.Scale() : a.Scale();
  const int d = scale - (aIsUp ? a.Scale() : b.Scale());
  if (x == 0) return Make(y, yNegative, scale);
  if (x <= ScaleUpLimits[d]) {
    const U128 up = x * Pow10[d];
    U128 r;
    bool negative = xNegative;
    if (xNegative == yNegative) {
      r = up + y;
    } else if (up >= y) {
      r = up - y;
    } else {
      r = y - up;
      negative = yNegative;
    }
    if (r <= Max96) return Make(r, negative, scale);
    return Fitted128(r, scale, negative, "Decimal.Add():: overflow, result saturated");
  }
  Wide up = Wide::Product(x, Pow10[d]);
  bool negative = xNegative;
  if (xNegative == yNegative) {
    up.Add(y);
  } else {
    // Past 128 bits the scaled-up operand is the larger one.
    up.Subtract(y);
  }
  return Fitted(up, scale, negative, "Decimal.Add():: overflow, result saturated");
}

/// The largest number of decimals (at most maxStep, and at most up to scale 28) the quotient
/// can take without leaving 96 bits.
int SearchScale(U128 quo, int scale, int maxStep) {
  maxStep = std::min(maxStep, Decimal::MaxScale - scale);
  if (maxStep <= 0) return 0;
  // A quotient of B bits can take at least (96 - B) * log10(2) decimals (77/256 stays below
  // log10(2)), and at most one more.
  const int bits = quo == 0 ? 0 : 128 - (High64(quo) ? std::countl_zero(High64(quo)) : 64 + std::countl_zero(Low64(quo)));
  if (bits > 96) return 0;
  int step = std::min(maxStep, ((96 - bits) * 77) >> 8);
  if (step < maxStep && quo <= QuotientLimits[static_cast<size_t>(step + 1)]) ++step;
  return step;
}

/// The quotient ran past 96 bits while taking a digit: drop that digit again, rounding half to
/// even (sticky: digits beyond it were not zero). False when the scale would turn negative.
bool UnscaleOverflow(U128& quo, int& scale, bool sticky) {
  if (--scale < 0) return false;
  uint64_t rem;
  quo = DivideBy64(quo, 10, rem);
  if (rem > 5 || (rem == 5 && (sticky || (quo & 1) != 0))) ++quo;
  return true;
}

template <class Float>
std::optional<Decimal> CheckRange(Float value, int exp, const char* method) {
  if (std::isnan(value)) {
    LogError(std::string("Decimal.") + method + "():: NaN has no decimal value, gives 0");
    return Decimal();
  }
  // The most a decimal can scale by is 10^28, just above 2^93, so anything below 2^-95
  // rounds to zero; 2^96 and above is out of range.
  if (exp < -94) return Decimal();
  if (exp > 96) {
    LogError(std::string("Decimal.") + method + "():: overflow, result saturated");
    return std::signbit(value) ? Decimal::MinValue() : Decimal::MaxValue();
  }
  return std::nullopt;
}

/// The end of both conversions from floating point: mant is the value rounded to `digits`
/// significant digits, times 10^power. The trailing zeros the scaling added go again, but at
/// most digits - 1 of them, as the runtime does: when rounding carried into a new digit
/// (0.01f is 0.0099999998 rounded to 10000000 x 10^-9) one zero stays (0.010).
Decimal FromScaled(uint64_t mant, int power, int digits, bool negative, const char* overflow) {
  if (mant == 0) return Decimal();
  if (power < 0) {
    const U128 c = static_cast<U128>(mant) * Pow10[static_cast<size_t>(-power)];
    if (c > Max96) return Saturated(negative, overflow);
    return Make(c, negative, 0);
  }
  for (int left = std::min(power, digits - 1); left > 0 && mant % 10 == 0; --left) {
    mant /= 10;
    --power;
  }
  return Make(mant, negative, power);
}

}  // namespace

void Decimal::LogClampedScale() { LogError("Decimal.FromParts():: scale outside 0..28, clamped"); }

Decimal Decimal::FromUInt64(uint64_t value) {
  return FromParts(static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32), 0, false, 0);
}

Decimal Decimal::FromInt64(int64_t value) {
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  Decimal d = FromUInt64(magnitude);
  d.negative = value < 0;
  return d;
}

Decimal Decimal::FromInt32(int32_t value) { return FromInt64(value); }

// The conversions follow .NET's: scale the value to a 7 (15) digit integer in double
// arithmetic, round that half to even, then strip the trailing zeros the scaling added.
Decimal Decimal::FromFloat(float value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  const int exp = static_cast<int>((bits >> 23) & 0xFF) - 126;
  if (auto special = CheckRange(value, exp, "FromFloat")) return *special;

  double dbl = std::fabs(static_cast<double>(value));
  int power = 6 - ((exp * 19728) >> 16);  // 19728 / 2^16 ~ log10(2)
  if (power >= 0) {
    power = std::min(power, MaxScale);
    dbl *= Pow10Double[power];
  } else if (power != -1 || dbl >= 1e7) {
    dbl /= Pow10Double[-power];
  } else {
    power = 0;
  }
  if (dbl < 1e6 && power < MaxScale) {
    dbl *= 10;
    ++power;
  }
  uint32_t mant = static_cast<uint32_t>(dbl);
  const double frac = dbl - mant;
  if (frac > 0.5 || (frac == 0.5 && (mant & 1))) ++mant;
  return FromScaled(mant, power, 7, std::signbit(value), "Decimal.FromFloat():: overflow, result saturated");
}

Decimal Decimal::FromDouble(double value) {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const int exp = static_cast<int>((bits >> 52) & 0x7FF) - 1022;
  if (auto special = CheckRange(value, exp, "FromDouble")) return *special;

  double dbl = std::fabs(value);
  int power = 14 - ((exp * 19728) >> 16);
  if (power >= 0) {
    power = std::min(power, MaxScale);
    dbl *= Pow10Double[power];
  } else if (power != -1 || dbl >= 1e15) {
    dbl /= Pow10Double[-power];
  } else {
    power = 0;
  }
  if (dbl < 1e14 && power < MaxScale) {
    dbl *= 10;
    ++power;
  }
  uint64_t mant = static_cast<uint64_t>(dbl);
  const double frac = dbl - static_cast<double>(mant);
  if (frac > 0.5 || (frac == 0.5 && (mant & 1))) ++mant;
  return FromScaled(mant, power, 15, std::signbit(value), "Decimal.FromDouble():: overflow, result saturated");
}

int64_t Decimal::ToInt64() const {
  U128 c = Coefficient(*this);
  DropDigits(c, scale);
  constexpr uint64_t Limit = 1ULL << 63;
  if (c > (negative ? Limit : Limit - 1)) {
    LogError("Decimal.ToInt64():: value outside the 64-bit range, saturated");
    return negative ? INT64_MIN : INT64_MAX;
  }
  const uint64_t magnitude = Low64(c);
  if (!negative) return static_cast<int64_t>(magnitude);
  return magnitude == Limit ? INT64_MIN : -static_cast<int64_t>(magnitude);
}

uint64_t Decimal::ToUInt64() const {
  U128 c = Coefficient(*this);
  DropDigits(c, scale);
  if (negative && c != 0) {
    LogError("Decimal.ToUInt64():: negative value, gives 0");
    return 0;
  }
  if (High64(c) != 0) {
    LogError("Decimal.ToUInt64():: value outside the 64-bit range, saturated");
    return UINT64_MAX;
  }
  return Low64(c);
}

// As .NET does it: not always the nearest double, but the same double .NET gives.
double Decimal::ToDouble() const {
  const double low = static_cast<double>(static_cast<uint64_t>(lo) | (static_cast<uint64_t>(mid) << 32));
  const double value = (low + static_cast<double>(hi) * 18446744073709551616.0) / Pow10Double[scale];
  return negative ? -value : value;
}

float Decimal::ToFloat() const { return static_cast<float>(ToDouble()); }

std::optional<Decimal> Decimal::Parse(std::string_view text) {
  size_t pos = 0;
  bool isNegative = false;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) isNegative = text[pos++] == '-';
  const std::string_view body = text.substr(pos);
  size_t digits = 0, points = 0;
  for (char ch : body) {
    if (ch >= '0' && ch <= '9')
      ++digits;
    else if (ch == '.')
      ++points;
    else
      return std::nullopt;
  }
  if (digits == 0 || points > 1) return std::nullopt;

  // Take digits while they fit 96 bits and 28 decimals; the first digit left decides rounding.
  U128 c = 0;
  int decimals = 0;
  bool inFraction = false;
  size_t i = 0;
  for (; i < body.size(); ++i) {
    const char ch = body[i];
    if (ch == '.') {
      inFraction = true;
      continue;
    }
    if (inFraction && decimals == MaxScale) break;
    const U128 next = c * 10 + static_cast<unsigned>(ch - '0');
    if (next > Max96) break;
    c = next;
    if (inFraction) ++decimals;
  }
  if (i < body.size()) {
    // A digit of the whole part that does not fit means the value is out of range.
    if (!inFraction) return std::nullopt;
    bool sticky = false;
    for (size_t k = i + 1; k < body.size(); ++k) sticky |= body[k] != '0';
    const char first = body[i];
    if (first > '5' || (first == '5' && (sticky || (c & 1)))) {
      ++c;
      if (c > Max96) {
        if (decimals == 0) return std::nullopt;
        uint64_t rem;
        c = DivideBy64(c, 10, rem);
        if (rem >= 5) ++c;
        --decimals;
      }
    }
  }
  // The runtime reads a whole-number zero ("-0", "-000") as +0, but keeps the sign of one with
  // a decimal point ("-0.", "-0.00").
  if (c == 0 && points == 0) isNegative = false;
  return Make(c, isNegative, decimals);
}

size_t Decimal::CoefficientDigits(char* out) const {
  // Up to 29 digits: the top 10 and the low 19, each within 64 bits.
  uint64_t lowPart;
  const uint64_t highPart = Low64(DivideBy64(Coefficient(*this), 10000000000000000000ULL, lowPart));
  char buffer[32];
  char* end = buffer + sizeof buffer;
  char* p = end;
  if (highPart != 0) {
    for (int k = 0; k < 19; ++k) {
      *--p = static_cast<char>('0' + lowPart % 10);
      lowPart /= 10;
    }
    lowPart = highPart;
  }
  while (lowPart != 0) {
    *--p = static_cast<char>('0' + lowPart % 10);
    lowPart /= 10;
  }
  const size_t count = static_cast<size_t>(end - p);
  std::memcpy(out, p, count);
  return count;
}

std::string Decimal::ToString() const {
  char digits[32];
  const int count = static_cast<int>(CoefficientDigits(digits));
  std::string text;
  text.reserve(static_cast<size_t>(count + scale + 3));
  if (negative && count > 0) text += '-';
  const int whole = count - scale;
  if (whole > 0) {
    text.append(digits, static_cast<size_t>(whole));
  } else {
    text += '0';
  }
  if (scale > 0) {
    text += '.';
    for (int k = whole; k < 0; ++k) text += '0';
    const int from = std::max(whole, 0);
    text.append(digits + from, static_cast<size_t>(count - from));
  }
  return text;
}

Decimal Decimal::Round(const Decimal& value, int decimals) {
  if (decimals < 0 || decimals > MaxScale) {
    LogWarning("Decimal.Round():: decimals outside 0..28, clamped");
    decimals = std::clamp(decimals, 0, MaxScale);
  }
  if (value.scale <= decimals) return value;
  U128 c = Coefficient(value);
  if (DropDigits(c, value.scale - decimals).atLeastHalf) ++c;
  return Make(c, value.negative, decimals);
}

Decimal Decimal::Truncate(const Decimal& value) {
  U128 c = Coefficient(value);
  DropDigits(c, value.scale);
  return Make(c, value.negative, 0);
}

Decimal Decimal::Floor(const Decimal& value) {
  U128 c = Coefficient(value);
  if (DropDigits(c, value.scale).any && value.negative) ++c;
  return Make(c, value.negative, 0);
}

Decimal Decimal::Ceiling(const Decimal& value) {
  U128 c = Coefficient(value);
  if (DropDigits(c, value.scale).any && !value.negative) ++c;
  return Make(c, value.negative, 0);
}

int Decimal::Compare(const Decimal& a, const Decimal& b) {
  const bool aZero = a.IsZero(), bZero = b.IsZero();
  if (aZero && bZero) return 0;
  const bool aNeg = a.negative && !aZero, bNeg = b.negative && !bZero;
  if (aNeg != bNeg) return aNeg ? -1 : 1;
  const int magnitude = aZero ? -1 : bZero ? 1 : CompareMagnitude(a, b);
  return aNeg ? -magnitude : magnitude;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
  if (a.scale == b.scale && a.negative == b.negative) {
    // Same scale and sign (every hit's gold): a plain 96-bit sum unless it carries out.
    const uint64_t x = static_cast<uint64_t>(a.mid) << 32 | a.lo, y = static_cast<uint64_t>(b.mid) << 32 | b.lo;
    const uint64_t low = x + y;
    const uint64_t high = static_cast<uint64_t>(a.hi) + b.hi + (low < x ? 1 : 0);
    if (high <= 0xFFFFFFFFu)
      return Decimal::FromParts(static_cast<uint32_t>(low), static_cast<uint32_t>(low >> 32),
                                static_cast<uint32_t>(high), a.negative, a.scale);
  }
  return AddSigned(a, b, b.negative);
}

Decimal operator-(const Decimal& a, const Decimal& b) { return AddSigned(a, b, !b.negative); }

Decimal operator*(const Decimal& a, const Decimal& b) {
  const bool negative = a.negative != b.negative;
  int scale = a.scale + b.scale;
  if ((a.mid | a.hi | b.mid | b.hi) == 0) {
    // Both coefficients within 32 bits: the product fits 64.
    uint64_t product = static_cast<uint64_t>(a.lo) * b.lo;
    if (scale > Decimal::MaxScale) {
      const int drop = scale - Decimal::MaxScale;
      // Dividing a 64-bit product by more than 10^19 always leaves less than half a unit.
      if (drop > 19) return Decimal();
      const uint64_t pow = static_cast<uint64_t>(Pow10[drop]);
      const uint64_t rem = product % pow;
      product /= pow;
      if (rem > pow / 2 || (rem == pow / 2 && (product & 1))) ++product;
      scale = Decimal::MaxScale;
    }
    return Make(product, negative, scale);
  }
  const U128 x = Coefficient(a), y = Coefficient(b);
  if (x == 0 || y == 0) return Decimal();
  if ((a.hi | b.hi) == 0 || (a.hi | a.mid) == 0 || (b.hi | b.mid) == 0) {
    // Both factors within 64 bits, or one within 32: the product fits 128 bits.
    const U128 product = x * y;
    if (product <= Max96 && scale <= Decimal::MaxScale) return Make(product, negative, scale);
    return Fitted128(product, scale, negative, "Decimal.Multiply():: overflow, result saturated");
  }
  return Fitted(Wide::Product(x, y), scale, negative, "Decimal.Multiply():: overflow, result saturated");
}

namespace {

/// n / d and its remainder, for a divisor of one limb or of two.
inline U128 DivideFirst(U128 n, uint64_t d, uint64_t& rem) { return DivideBy64(n, d, rem); }
inline U128 DivideFirst(U128 n, U128 d, U128& rem) { return DivMod(n, d, rem); }
/// (rem * 10^step) / d for a remainder below d; with one limb the product's high limb is below
/// d, so one division of the processor does it.
inline U128 DivideStep(uint64_t rem, int step, uint64_t d, uint64_t& next) {
  const U128 n = static_cast<U128>(rem) * static_cast<uint64_t>(Pow10[step]);
  return Divide128By64(High64(n), Low64(n), d, next);
}
inline U128 DivideStep(U128 rem, int step, U128 d, U128& next) { return DivMod(rem * Pow10[step], d, next); }

// Follows .NET's VarDecDiv: start at the natural scale (dividend's minus divisor's), then, while
// a remainder is left, take up to 9 more decimals at a time as long as the quotient stays within
// 96 bits and scale 28; round the last digit half to even. A quotient that needed extra decimals
// loses its trailing zeros again (1 / 8 = 0.125, but 1.00 / 1 stays 1.00). Every step stays
// within 128 bits: the remainder is below the divisor, so it can take 10^9, or 10^19 when the
// divisor fits 64 bits. The step size changes nothing but speed: the quotient ends at the
// largest scale it fits, as the exact long division to that scale, rounded once.
template <class Limbs>
Decimal DivideCoefficients(U128 dividend, Limbs den, bool negative, int scale) {
  Limbs rem;
  U128 quo = DivideFirst(dividend, den, rem);
  // The remainder stays below the divisor, so a step may take as many digits as the divisor
  // leaves room for within 128 bits: 19 with one limb (10^19 < 2^64), 9 to 19 with two.
  int maxStep = 19;
  if constexpr (sizeof(Limbs) > sizeof(uint64_t)) maxStep = std::min(19, (std::countl_zero(High64(den)) * 77) >> 8);
  bool unscale = false;
  for (;;) {
    int step;
    if (rem == 0) {
      if (scale >= 0) break;
      step = std::min(9, -scale);
    } else {
      unscale = true;
      step = scale == Decimal::MaxScale ? 0 : SearchScale(quo, scale, maxStep);
      // Short of the most decimals a step can take, the quotient must at least reach scale 0.
      if (step < maxStep && step + scale < 0) return Saturated(negative, "Decimal.Divide():: overflow, result saturated");
      if (step == 0) {
        const U128 twice = static_cast<U128>(rem) << 1;
        if (twice > den || (twice == den && (quo & 1) != 0)) {
          ++quo;
          if (quo > Max96 && !UnscaleOverflow(quo, scale, true))
            return Saturated(negative, "Decimal.Divide():: overflow, result saturated");
        }
        break;
      }
    }
    scale += step;
    quo *= static_cast<uint64_t>(Pow10[step]);  // steps are at most 19 digits
    if (quo > Max96) return Saturated(negative, "Decimal.Divide():: overflow, result saturated");
    const U128 digits = DivideStep(rem, step, den, rem);
    quo += digits;
    if (quo > Max96) {
      if (!UnscaleOverflow(quo, scale, rem != 0))
        return Saturated(negative, "Decimal.Divide():: overflow, result saturated");
      break;
    }
  }
  if (unscale) StripTrailingZeros(quo, scale);
  return Make(quo, negative, scale);
}

/// The inverse of an odd a modulo 2^128 (Newton's iteration doubles the correct low bits from
/// the three that a itself gets right).
constexpr U128 InverseMod128(U128 a) {
  U128 x = a;
  for (int i = 0; i < 6; ++i) x *= 2 - a * x;
  return x;
}

/// 5^digits by its inverse modulo 2^128: a multiple of 5^digits times the inverse is the exact
/// quotient, and anything else gives a product above (2^128 - 1) / 5^digits.
struct ExactFives {
  U128 inverse;
  U128 limit;
  int digits;
};
constexpr std::array<ExactFives, 5> MakeExactFives() {
  std::array<ExactFives, 5> fives{};
  const int digits[] = {16, 8, 4, 2, 1};
  for (size_t i = 0; i < fives.size(); ++i) {
    U128 p = 1;
    for (int k = 0; k < digits[i]; ++k) p *= 5;
    fives[i] = {InverseMod128(p), ~static_cast<U128>(0) / p, digits[i]};
  }
  return fives;
}
constexpr std::array<ExactFives, 5> Fives = MakeExactFives();

int TrailingZeroBits(U128 c) {
  return Low64(c) != 0 ? std::countr_zero(Low64(c)) : 64 + std::countr_zero(High64(c));
}
int BitLength(U128 c) {
  return High64(c) != 0 ? 128 - std::countl_zero(High64(c)) : 64 - std::countl_zero(Low64(c));
}
int BitLength(uint64_t c) { return 64 - std::countl_zero(c); }

/// Removes up to `most` trailing decimal zeros of a coefficient that is not zero, without a
/// division: 10^k = 2^k * 5^k, and the fives go by multiplication with their inverses, which
/// also tells how many there are.
void StripTrailingZerosUpTo(U128& c, int& scale, int most) {
  // Most quotients end in a non-zero digit: 2^64 leaves 6 modulo 10.
  if (most <= 0 || (High64(c) % 10 * 6 + Low64(c) % 10) % 10 != 0) return;
  const int twos = std::min(most, TrailingZeroBits(c));
  U128 q = c;
  int zeros = 0;
  for (const ExactFives& five : Fives) {
    if (zeros + five.digits > twos) continue;
    const U128 t = q * five.inverse;
    if (t <= five.limit) {
      q = t;
      zeros += five.digits;
    }
  }
  c = q >> zeros;
  scale -= zeros;
}

/// floor(m * log10(2)) for m = 0..195 (the constant is log10(2) * 2^32 rounded down; no m below
/// 196 comes within its error of an integer).
constexpr int FloorLog10Pow2(int m) { return static_cast<int>((static_cast<uint64_t>(m) * 1292913986u) >> 32); }

/// n * 10^k for k = 0..57 where it stays below 2^195 (as wherever QuotientScale asks): false
/// when it passes 192 bits. Past 10^38, which leaves 128 bits, in two steps.
bool TimesPow10(U128 n, int k, Wide& num) {
  if (k < static_cast<int>(Pow10.size())) {
    const U128 p = Pow10[static_cast<size_t>(k)];
    const uint64_t a0 = Low64(n), a1 = High64(n), b0 = Low64(p), b1 = High64(p);
    const U128 p00 = static_cast<U128>(a0) * b0;
    const U128 p01 = static_cast<U128>(a0) * b1;
    const U128 p10 = static_cast<U128>(a1) * b0;
    const U128 middle = static_cast<U128>(High64(p00)) + Low64(p01) + Low64(p10);
    const U128 top = static_cast<U128>(a1) * b1 + High64(p01) + High64(p10) + High64(middle);
    num = Wide{{Low64(p00), Low64(middle), Low64(top)}};
    return High64(top) == 0;
  }
  // n * 10^(k - 19) is below 2^195 / 10^19 < 2^132, so one product of two limbs holds it.
  const Wide m = Wide::Product(n, Pow10[static_cast<size_t>(k - 19)]);
  const uint64_t p = static_cast<uint64_t>(Pow10[19]);
  const U128 t0 = static_cast<U128>(m.w[0]) * p;
  const U128 t1 = static_cast<U128>(m.w[1]) * p + High64(t0);
  const U128 t2 = static_cast<U128>(m.w[2]) * p + High64(t1);
  num = Wide{{Low64(t0), Low64(t1), Low64(t2)}};
  return High64(t2) == 0;
}

/// The scale the general loop below ends at, found before dividing. Its result is the exact
/// quotient n / d at the largest number k of extra decimals (at most 28 - naturalScale) that
/// stays within 96 bits, rounded half to even once; and the quotient fits 96 bits exactly when
/// n * 10^k < d * 2^96. From the operands' bit lengths, k is one of two, which one comparison
/// tells. Gives k and n * 10^k, or false (nothing decided) where the quotient cannot reach
/// scale 0. n is not zero; d is below 2^96.
template <class Limbs>
bool QuotientScale(U128 n, Limbs d, int naturalScale, int& k, Wide& num) {
  const int most = Decimal::MaxScale - naturalScale;
  // With 2^(e-1) <= n / d * 2^96 < 2^(e+1), floor((e - 1) * log10(2)) decimals fit and two
  // more do not; so n * 10^k stays below 2^(e+3) * n <= 2^(bits of d + 99).
  const int e = 96 + BitLength(d) - BitLength(n);
  const int fits = FloorLog10Pow2(e - 1);
  k = std::min(fits + 1, most);
  if (k < -naturalScale) return false;
  const bool near = k < static_cast<int>(Pow10.size());
  if (k <= fits) {
    if (near) {
      num = Wide::Product(n, Pow10[static_cast<size_t>(k)]);
    } else {
      TimesPow10(n, k, num);
    }
    return true;
  }
  // n * 10^k against d * 2^96, limb by limb. A divisor of one limb keeps the product within
  // 163 bits; past 192 bits (a divisor of two) it surely does not fit.
  bool over;
  const uint64_t boundTop = Low64(static_cast<U128>(d) >> 32), boundMiddle = Low64(d) << 32;
  if constexpr (sizeof(Limbs) == sizeof(uint64_t)) {
    if (near) {
      num = Wide::Product(n, Pow10[static_cast<size_t>(k)]);
    } else {
      TimesPow10(n, k, num);
    }
    over = num.w[2] > boundTop || (num.w[2] == boundTop && num.w[1] >= boundMiddle);
  } else {
    over = !TimesPow10(n, k, num) || num.w[2] > boundTop || (num.w[2] == boundTop && num.w[1] >= boundMiddle);
  }
  if (over) {
    if (--k < -naturalScale) return false;
    if (k < static_cast<int>(Pow10.size())) {
      num = Wide::Product(n, Pow10[static_cast<size_t>(k)]);
    } else {
      TimesPow10(n, k, num);
    }
  }
  return true;
}

/// The end of both divisions below: quo is n * 10^k / d truncated, exact says whether nothing
/// remained, up whether the remainder was past half of d or at half with quo odd. A quotient
/// exact at the natural scale keeps it (1.00 / 1 stays 1.00); any other loses its trailing
/// zeros. False where rounding carries to 2^96, which the general loop takes.
bool FinishQuotient(U128& quo, bool exact, bool up, int k, int naturalScale, int& scale) {
  scale = naturalScale + k;
  if (exact) {
    StripTrailingZerosUpTo(quo, scale, k - std::max(0, -naturalScale));
    return true;
  }
  quo += up ? 1 : 0;
  if (quo > Max96) return false;
  if (quo == 0) {
    scale = 0;
    return true;
  }
  StripTrailingZerosUpTo(quo, scale, scale);
  return true;
}

/// The common division, by a divisor of one limb, in two divisions of the processor: the
/// scale found first, then n * 10^k (three limbs) divided once. False where the general loop
/// decides (see QuotientScale and FinishQuotient).
bool DivideByOneLimb(U128 n, uint64_t d, int naturalScale, U128& quo, int& scale) {
  int k;
  Wide num;
  if (!QuotientScale(n, d, naturalScale, k, num)) return false;
  // The quotient is below 2^96, so the top limb is below d / 2^32.
  uint64_t rem;
  const uint64_t high = Divide128By64(num.w[2], num.w[1], d, rem);
  const uint64_t low = Divide128By64(rem, num.w[0], d, rem);
  quo = (static_cast<U128>(high) << 64) | low;
  const uint64_t other = d - rem;  // twice the remainder against d, without leaving 64 bits
  return FinishQuotient(quo, rem == 0, rem > other || (rem == other && (low & 1) != 0), k, naturalScale, scale);
}

/// (u2:u1:u0) / (d1:d0) for a normalised divisor (top bit set) and (u2:u1) below it: the
/// quotient limb is estimated from the top limbs and corrected with d0, which for a divisor of
/// two limbs makes it exact (Knuth's algorithm D). The remainder goes to rem.
inline uint64_t Divide3By2(uint64_t u2, uint64_t u1, uint64_t u0, uint64_t d1, uint64_t d0, U128& rem) {
  uint64_t q;
  U128 rhat;
  if (u2 >= d1) {
    // u2 == d1 (u2:u1 is below the divisor): the estimate is the largest limb.
    q = ~0ULL;
    rhat = static_cast<U128>(u1) + d1;
  } else {
    uint64_t r;
    q = Divide128By64(u2, u1, d1, r);
    rhat = r;
  }
  // At most two too large; past 64 bits rhat makes the test pass.
  while (High64(rhat) == 0 && static_cast<U128>(q) * d0 > ((rhat << 64) | u0)) {
    --q;
    rhat += d1;
  }
  // The true remainder is below the divisor, so 128-bit arithmetic gives it exactly.
  rem = ((rhat << 64) | u0) - static_cast<U128>(q) * d0;
  return q;
}

/// Division by a divisor of two limbs (at most 96 bits) the same way: the scale first, then
/// n * 10^k divided in two steps of a normalised long division.
bool DivideByTwoLimbs(U128 n, U128 d, int naturalScale, U128& quo, int& scale) {
  int k;
  Wide num;
  if (!QuotientScale(n, d, naturalScale, k, num)) return false;
  // Normalise: the divisor's top bit to bit 127 (it has at most 96 bits, so the shift is 32 to
  // 63), n * 10^k with it into four limbs.
  const int shift = std::countl_zero(High64(d));
  const U128 dn = d << shift;
  const uint64_t d1 = High64(dn), d0 = Low64(dn);
  const uint64_t u0 = num.w[0] << shift;
  const uint64_t u1 = (num.w[1] << shift) | (num.w[0] >> (64 - shift));
  const uint64_t u2 = (num.w[2] << shift) | (num.w[1] >> (64 - shift));
  const uint64_t u3 = num.w[2] >> (64 - shift);
  U128 rem;
  const uint64_t high = Divide3By2(u3, u2, u1, d1, d0, rem);
  const uint64_t low = Divide3By2(High64(rem), Low64(rem), u0, d1, d0, rem);
  quo = (static_cast<U128>(high) << 64) | low;
  const U128 other = dn - rem;
  return FinishQuotient(quo, rem == 0, rem > other || (rem == other && (low & 1) != 0), k, naturalScale, scale);
}

}  // namespace

Decimal operator/(const Decimal& a, const Decimal& b) {
  if (b.IsZero()) {
    LogError("Decimal.Divide():: division by zero, gives 0");
    return Decimal();
  }
  const bool negative = a.negative != b.negative;
  const int scale = static_cast<int>(a.scale) - static_cast<int>(b.scale);
  const U128 den = Coefficient(b);
  // The scale found first and one long division: two divisions of the processor for most
  // divisors (powers, costs, counts fit one limb). A zero dividend, and the rare quotients the
  // shortcuts leave, go the general way, step by step.
  const U128 num = Coefficient(a);
  U128 quo;
  int quoScale;
  if (High64(den) == 0) {
    if (num != 0 && DivideByOneLimb(num, Low64(den), scale, quo, quoScale)) return Make(quo, negative, quoScale);
    return DivideCoefficients<uint64_t>(num, Low64(den), negative, scale);
  }
  if (num != 0 && DivideByTwoLimbs(num, den, scale, quo, quoScale)) return Make(quo, negative, quoScale);
  return DivideCoefficients<U128>(num, den, negative, scale);
}

}  // namespace core
