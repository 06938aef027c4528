#include "core/Decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "core/Log.h"

namespace core {
namespace {

constexpr uint32_t Pow10U32[10] = {1,      10,      100,      1000,      10000,
                                   100000, 1000000, 10000000, 100000000, 1000000000};

constexpr uint64_t Pow10U64[20] = {1ULL,
                                   10ULL,
                                   100ULL,
                                   1000ULL,
                                   10000ULL,
                                   100000ULL,
                                   1000000ULL,
                                   10000000ULL,
                                   100000000ULL,
                                   1000000000ULL,
                                   10000000000ULL,
                                   100000000000ULL,
                                   1000000000000ULL,
                                   10000000000000ULL,
                                   100000000000000ULL,
                                   1000000000000000ULL,
                                   10000000000000000ULL,
                                   100000000000000000ULL,
                                   1000000000000000000ULL,
                                   10000000000000000000ULL};

constexpr double Pow10Double[29] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                    1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19,
                                    1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28};

/// Unsigned 256-bit scratch integer, little-endian 32-bit limbs: wide enough for a 96-bit
/// coefficient times 10^28, or the product of two coefficients.
struct Wide {
  static constexpr int N = 8;
  uint32_t w[N] = {};

  static constexpr Wide Of(uint32_t lo, uint32_t mid, uint32_t hi) {
    Wide x;
    x.w[0] = lo;
    x.w[1] = mid;
    x.w[2] = hi;
    return x;
  }
  static Wide Of(const Decimal& d) { return Of(d.Lo(), d.Mid(), d.Hi()); }
  static constexpr Wide Of64(uint64_t v) { return Of(static_cast<uint32_t>(v), static_cast<uint32_t>(v >> 32), 0); }

  constexpr bool IsZero() const {
    for (uint32_t limb : w)
      if (limb) return false;
    return true;
  }
  constexpr bool Fits96() const {
    for (int i = 3; i < N; ++i)
      if (w[i]) return false;
    return true;
  }
  constexpr bool Fits64() const { return w[2] == 0 && Fits96(); }
  constexpr uint64_t Low64() const { return w[0] | (static_cast<uint64_t>(w[1]) << 32); }
  /// Number of limbs up to the highest non-zero one.
  constexpr int Length() const {
    int n = N;
    while (n > 0 && w[n - 1] == 0) --n;
    return n;
  }
  constexpr int BitLength() const {
    const int n = Length();
    return n == 0 ? 0 : 32 * (n - 1) + (32 - std::countl_zero(w[n - 1]));
  }
  /// Returns the carry out of the top limb.
  constexpr uint32_t MulSmall(uint32_t m) {
    uint64_t carry = 0;
    for (uint32_t& limb : w) {
      const uint64_t t = static_cast<uint64_t>(limb) * m + carry;
      limb = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    return static_cast<uint32_t>(carry);
  }
  /// Returns the remainder.
  constexpr uint32_t DivSmall(uint32_t d) {
    uint64_t rem = 0;
    for (int i = N - 1; i >= 0; --i) {
      const uint64_t cur = (rem << 32) | w[i];
      w[i] = static_cast<uint32_t>(cur / d);
      rem = cur % d;
    }
    return static_cast<uint32_t>(rem);
  }
  constexpr void AddSmall(uint32_t a) {
    uint64_t carry = a;
    for (int i = 0; i < N && carry; ++i) {
      const uint64_t t = static_cast<uint64_t>(w[i]) + carry;
      w[i] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
  }
  constexpr void MulPow10(int p) {
    while (p > 0) {
      const int step = std::min(p, 9);
      MulSmall(Pow10U32[step]);
      p -= step;
    }
  }
  constexpr void ShiftLeft1() {
    for (int i = N - 1; i > 0; --i) w[i] = (w[i] << 1) | (w[i - 1] >> 31);
    w[0] <<= 1;
  }
};

constexpr int Compare(const Wide& a, const Wide& b) {
  for (int i = Wide::N - 1; i >= 0; --i)
    if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
  return 0;
}

void AddTo(Wide& a, const Wide& b) {
  uint64_t carry = 0;
  for (int i = 0; i < Wide::N; ++i) {
    const uint64_t t = static_cast<uint64_t>(a.w[i]) + b.w[i] + carry;
    a.w[i] = static_cast<uint32_t>(t);
    carry = t >> 32;
  }
}

/// a -= b; a must not be below b.
void SubFrom(Wide& a, const Wide& b) {
  uint64_t borrow = 0;
  for (int i = 0; i < Wide::N; ++i) {
    const uint64_t t = static_cast<uint64_t>(a.w[i]) - b.w[i] - borrow;
    a.w[i] = static_cast<uint32_t>(t);
    borrow = (t >> 32) & 1;
  }
}

/// The product's limbs past N are dropped; callers multiply at most 96 by 96 bits.
Wide Multiply(const Wide& a, const Wide& b) {
  Wide r;
  const int na = a.Length(), nb = b.Length();
  for (int i = 0; i < na; ++i) {
    uint64_t carry = 0;
    for (int j = 0; j < nb && i + j < Wide::N; ++j) {
      const uint64_t t = static_cast<uint64_t>(a.w[i]) * b.w[j] + r.w[i + j] + carry;
      r.w[i + j] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    if (i + nb < Wide::N) r.w[i + nb] = static_cast<uint32_t>(carry);
  }
  return r;
}

/// Long division (Knuth's algorithm D); v must not be zero.
void DivMod(const Wide& u, const Wide& v, Wide& q, Wide& r) {
  q = Wide{};
  r = Wide{};
  const int m = u.Length();
  const int n = v.Length();
  if (m < n) {
    r = u;
    return;
  }
  if (n == 1) {
    q = u;
    r.w[0] = q.DivSmall(v.w[0]);
    return;
  }
  const int s = std::countl_zero(v.w[n - 1]);
  auto shifted = [s](uint32_t high, uint32_t low) {
    return static_cast<uint32_t>(((static_cast<uint64_t>(high) << 32 | low) << s) >> 32);
  };
  uint32_t vn[Wide::N];
  uint32_t un[Wide::N + 1];
  for (int i = n - 1; i > 0; --i) vn[i] = shifted(v.w[i], v.w[i - 1]);
  vn[0] = v.w[0] << s;
  un[m] = shifted(0, u.w[m - 1]);
  for (int i = m - 1; i > 0; --i) un[i] = shifted(u.w[i], u.w[i - 1]);
  un[0] = u.w[0] << s;

  constexpr uint64_t Base = 1ULL << 32;
  for (int j = m - n; j >= 0; --j) {
    const uint64_t num = (static_cast<uint64_t>(un[j + n]) << 32) | un[j + n - 1];
    uint64_t qhat = num / vn[n - 1];
    uint64_t rhat = num % vn[n - 1];
    while (qhat >= Base || qhat * vn[n - 2] > ((rhat << 32) | un[j + n - 2])) {
      --qhat;
      rhat += vn[n - 1];
      if (rhat >= Base) break;
    }
    int64_t borrow = 0;
    for (int i = 0; i < n; ++i) {
      const uint64_t p = qhat * vn[i];
      const int64_t t = static_cast<int64_t>(un[i + j]) - borrow - static_cast<int64_t>(p & 0xFFFFFFFFu);
      un[i + j] = static_cast<uint32_t>(t);
      borrow = static_cast<int64_t>(p >> 32) - (t >> 32);
    }
    const int64_t t = static_cast<int64_t>(un[j + n]) - borrow;
    un[j + n] = static_cast<uint32_t>(t);
    q.w[j] = static_cast<uint32_t>(qhat);
    if (t < 0) {
      // qhat was one too large: add the divisor back.
      --q.w[j];
      uint64_t carry = 0;
      for (int i = 0; i < n; ++i) {
        const uint64_t sum = static_cast<uint64_t>(un[i + j]) + vn[i] + carry;
        un[i + j] = static_cast<uint32_t>(sum);
        carry = sum >> 32;
      }
      un[j + n] += static_cast<uint32_t>(carry);
    }
  }
  for (int i = 0; i < n; ++i)
    r.w[i] = static_cast<uint32_t>(((static_cast<uint64_t>(un[i + 1]) << 32 | un[i]) >> s));
}

/// floor(2^96 / 10^p): the largest quotient that can take p more decimals and stay in 96 bits.
constexpr std::array<Wide, 10> MakeScaleLimits() {
  std::array<Wide, 10> limits{};
  Wide x;
  x.w[3] = 1;
  for (int p = 0; p < 10; ++p) {
    limits[p] = x;
    x.DivSmall(10);
  }
  return limits;
}
constexpr std::array<Wide, 10> ScaleLimits = MakeScaleLimits();

/// Drops low digits until the coefficient fits 96 bits and the scale is at most 28, rounding
/// half to even on the exact dropped part; false when that would need a negative scale.
bool ScaleToFit(Wide& c, int& scale) {
  const int mustDrop = scale > Decimal::MaxScale ? scale - Decimal::MaxScale : 0;
  uint32_t rem = 0, sticky = 0, lastPow = 1;
  int dropped = 0;
  auto divide = [&](int p) {
    sticky |= rem;
    lastPow = Pow10U32[p];
    rem = c.DivSmall(lastPow);
    dropped += p;
  };
  while (dropped < mustDrop) divide(std::min(9, mustDrop - dropped));
  while (!c.Fits96()) {
    // At least (bits - 96) * log10(2) digits must go; 77/256 stays below log10(2).
    const int excess = c.BitLength() - 96;
    divide(std::clamp((excess * 77) >> 8, 1, 9));
    if (dropped > scale) return false;
  }
  if (dropped > scale) return false;
  if (dropped > 0) {
    const uint32_t half = lastPow / 2;
    if (rem > half || (rem == half && (sticky != 0 || (c.w[0] & 1) != 0))) {
      c.AddSmall(1);
      if (!c.Fits96()) {
        // Rounding carried to exactly 2^96; one more digit goes (2^96 / 10 ends in .6).
        if (dropped + 1 > scale) return false;
        if (c.DivSmall(10) >= 5) c.AddSmall(1);
        ++dropped;
      }
    }
  }
  scale -= dropped;
  return true;
}

/// Removes trailing decimal zeros while the scale allows (all of them from zero).
void StripTrailingZeros(Wide& c, int& scale) {
  if (c.IsZero()) scale = 0;
  while (scale > 0) {
    Wide t = c;
    if (t.DivSmall(10) != 0) break;
    c = t;
    --scale;
  }
}

Decimal Make(const Wide& c, bool negative, int scale) {
  return Decimal::FromParts(c.w[0], c.w[1], c.w[2], negative, scale);
}

Decimal Saturated(bool negative, const char* line) {
  LogError(line);
  return negative ? Decimal::MinValue() : Decimal::MaxValue();
}

/// Divides the coefficient by 10^digits; returns whether anything non-zero was dropped and
/// whether the dropped part was at least half a unit.
struct Dropped {
  bool any = false;
  bool atLeastHalf = false;
};
Dropped DropDigits(Wide& c, int digits) {
  Dropped d;
  uint32_t rem = 0, lastPow = 1;
  while (digits > 0) {
    const int step = std::min(digits, 9);
    if (rem) d.any = true;
    lastPow = Pow10U32[step];
    rem = c.DivSmall(lastPow);
    digits -= step;
  }
  if (rem) d.any = true;
  d.atLeastHalf = rem >= lastPow / 2 && lastPow > 1;
  return d;
}

int CompareMagnitude(const Decimal& a, const Decimal& b) {
  if (a.Scale() == b.Scale()) {
    if (a.Hi() != b.Hi()) return a.Hi() < b.Hi() ? -1 : 1;
    if (a.Mid() != b.Mid()) return a.Mid() < b.Mid() ? -1 : 1;
    if (a.Lo() != b.Lo()) return a.Lo() < b.Lo() ? -1 : 1;
    return 0;
  }
  Wide x = Wide::Of(a), y = Wide::Of(b);
  if (a.Scale() < b.Scale())
    x.MulPow10(b.Scale() - a.Scale());
  else
    y.MulPow10(a.Scale() - b.Scale());
  return Compare(x, y);
}

Decimal AddSigned(const Decimal& a, const Decimal& b, bool bNegative) {
  int scale = std::max(a.Scale(), b.Scale());
  Wide x = Wide::Of(a), y = Wide::Of(b);
  x.MulPow10(scale - a.Scale());
  y.MulPow10(scale - b.Scale());
  bool negative = a.IsNegative();
  if (a.IsNegative() == bNegative) {
    AddTo(x, y);
  } else if (Compare(x, y) >= 0) {
    SubFrom(x, y);
  } else {
    SubFrom(y, x);
    x = y;
    negative = bNegative;
  }
  if (!ScaleToFit(x, scale)) return Saturated(negative, "Decimal.Add():: overflow, result saturated");
  return Make(x, negative, scale);
}

/// The largest number of decimals (at most 9, and at most up to scale 28) the quotient can
/// take without leaving 96 bits.
int SearchScale(const Wide& quo, int scale) {
  const int maxStep = std::min(9, Decimal::MaxScale - scale);
  for (int step = maxStep; step > 0; --step)
    if (Compare(quo, ScaleLimits[step]) <= 0) return step;
  return 0;
}

/// The quotient ran past 96 bits while taking a digit: drop that digit again, rounding half to
/// even (sticky: digits beyond it were not zero). False when the scale would turn negative.
bool UnscaleOverflow(Wide& quo, int& scale, bool sticky) {
  if (--scale < 0) return false;
  const uint32_t rem = quo.DivSmall(10);
  if (rem > 5 || (rem == 5 && (sticky || (quo.w[0] & 1) != 0))) quo.AddSmall(1);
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
  if (mant == 0) return Decimal();

  const bool negative = std::signbit(value);
  Wide c = Wide::Of(mant, 0, 0);
  if (power < 0) {
    c.MulPow10(-power);
    if (!c.Fits96()) return Saturated(negative, "Decimal.FromFloat():: overflow, result saturated");
    return Make(c, negative, 0);
  }
  StripTrailingZeros(c, power);
  return Make(c, negative, power);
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
  if (mant == 0) return Decimal();

  const bool negative = std::signbit(value);
  Wide c = Wide::Of64(mant);
  if (power < 0) {
    c.MulPow10(-power);
    if (!c.Fits96()) return Saturated(negative, "Decimal.FromDouble():: overflow, result saturated");
    return Make(c, negative, 0);
  }
  StripTrailingZeros(c, power);
  return Make(c, negative, power);
}

int64_t Decimal::ToInt64() const {
  Wide c = Wide::Of(*this);
  DropDigits(c, scale);
  constexpr uint64_t Limit = 1ULL << 63;
  if (!c.Fits64() || c.Low64() > (negative ? Limit : Limit - 1)) {
    LogError("Decimal.ToInt64():: value outside the 64-bit range, saturated");
    return negative ? INT64_MIN : INT64_MAX;
  }
  const uint64_t magnitude = c.Low64();
  if (!negative) return static_cast<int64_t>(magnitude);
  return magnitude == Limit ? INT64_MIN : -static_cast<int64_t>(magnitude);
}

uint64_t Decimal::ToUInt64() const {
  Wide c = Wide::Of(*this);
  DropDigits(c, scale);
  if (negative && !c.IsZero()) {
    LogError("Decimal.ToUInt64():: negative value, gives 0");
    return 0;
  }
  if (!c.Fits64()) {
    LogError("Decimal.ToUInt64():: value outside the 64-bit range, saturated");
    return UINT64_MAX;
  }
  return c.Low64();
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
  uint64_t low = 0;  // the coefficient as low 64 bits and high 32 bits
  uint32_t high = 0;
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
    const uint32_t digit = static_cast<uint32_t>(ch - '0');
    // high:low * 10 + digit must stay below 2^96.
    const uint64_t lowLo = (low & 0xFFFFFFFFu) * 10 + digit;
    const uint64_t lowHi = (low >> 32) * 10 + (lowLo >> 32);
    const uint64_t newHigh = static_cast<uint64_t>(high) * 10 + (lowHi >> 32);
    if (newHigh > 0xFFFFFFFFu) break;
    low = (lowHi << 32) | (lowLo & 0xFFFFFFFFu);
    high = static_cast<uint32_t>(newHigh);
    if (inFraction) ++decimals;
  }
  if (i < body.size()) {
    // A digit of the whole part that does not fit means the value is out of range.
    if (!inFraction) return std::nullopt;
    bool sticky = false;
    for (size_t k = i + 1; k < body.size(); ++k) sticky |= body[k] != '0';
    const char first = body[i];
    if (first > '5' || (first == '5' && (sticky || (low & 1)))) {
      Wide c = Wide::Of(static_cast<uint32_t>(low), static_cast<uint32_t>(low >> 32), high);
      c.AddSmall(1);
      if (!c.Fits96()) {
        if (decimals == 0) return std::nullopt;
        if (c.DivSmall(10) >= 5) c.AddSmall(1);
        --decimals;
      }
      return Make(c, isNegative, decimals);
    }
  }
  return FromParts(static_cast<uint32_t>(low), static_cast<uint32_t>(low >> 32), high, isNegative, decimals);
}

size_t Decimal::CoefficientDigits(char* out) const {
  char buffer[32];
  char* end = buffer + sizeof buffer;
  char* p = end;
  Wide c = Wide::Of(*this);
  while (!c.IsZero()) {
    uint32_t chunk = c.DivSmall(1000000000);
    if (c.IsZero()) {
      while (chunk) {
        *--p = static_cast<char>('0' + chunk % 10);
        chunk /= 10;
      }
    } else {
      for (int k = 0; k < 9; ++k) {
        *--p = static_cast<char>('0' + chunk % 10);
        chunk /= 10;
      }
    }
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
  Wide c = Wide::Of(value);
  if (DropDigits(c, value.scale - decimals).atLeastHalf) c.AddSmall(1);
  return Make(c, value.negative, decimals);
}

Decimal Decimal::Truncate(const Decimal& value) {
  Wide c = Wide::Of(value);
  DropDigits(c, value.scale);
  return Make(c, value.negative, 0);
}

Decimal Decimal::Floor(const Decimal& value) {
  Wide c = Wide::Of(value);
  if (DropDigits(c, value.scale).any && value.negative) c.AddSmall(1);
  return Make(c, value.negative, 0);
}

Decimal Decimal::Ceiling(const Decimal& value) {
  Wide c = Wide::Of(value);
  if (DropDigits(c, value.scale).any && !value.negative) c.AddSmall(1);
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
    // Same scale and sign: a plain 96-bit sum unless it carries out.
    const uint64_t low = (static_cast<uint64_t>(a.mid) << 32 | a.lo) + (static_cast<uint64_t>(b.mid) << 32 | b.lo);
    const uint64_t carry = low < (static_cast<uint64_t>(a.mid) << 32 | a.lo) ? 1 : 0;
    const uint64_t high = static_cast<uint64_t>(a.hi) + b.hi + carry;
    if (high <= 0xFFFFFFFFu)
      return Decimal::FromParts(static_cast<uint32_t>(low), static_cast<uint32_t>(low >> 32),
                                static_cast<uint32_t>(high), a.negative, a.scale);
  }
  return AddSigned(a, b, b.negative);
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }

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
      const uint64_t pow = Pow10U64[drop];
      const uint64_t rem = product % pow;
      product /= pow;
      if (rem > pow / 2 || (rem == pow / 2 && (product & 1))) ++product;
      scale = Decimal::MaxScale;
    }
    return Decimal::FromParts(static_cast<uint32_t>(product), static_cast<uint32_t>(product >> 32), 0, negative,
                              scale);
  }
  Wide product = Multiply(Wide::Of(a), Wide::Of(b));
  if (product.IsZero()) return Decimal();
  if (!ScaleToFit(product, scale)) return Saturated(negative, "Decimal.Multiply():: overflow, result saturated");
  return Make(product, negative, scale);
}

// Follows .NET's VarDecDiv: start at the natural scale (dividend's minus divisor's), then, while
// a remainder is left, take up to 9 more decimals at a time as long as the quotient stays within
// 96 bits and scale 28; round the last digit half to even. A quotient that needed extra decimals
// loses its trailing zeros again (1 / 8 = 0.125, but 1.00 / 1 stays 1.00).
Decimal operator/(const Decimal& a, const Decimal& b) {
  if (b.IsZero()) {
    LogError("Decimal.Divide():: division by zero, gives 0");
    return Decimal();
  }
  const bool negative = a.negative != b.negative;
  int scale = static_cast<int>(a.scale) - static_cast<int>(b.scale);
  const Wide den = Wide::Of(b);
  Wide quo, rem;
  DivMod(Wide::Of(a), den, quo, rem);
  bool unscale = false;
  for (;;) {
    int step;
    if (rem.IsZero()) {
      if (scale >= 0) break;
      step = std::min(9, -scale);
    } else {
      unscale = true;
      step = scale == Decimal::MaxScale ? 0 : SearchScale(quo, scale);
      // Short of 9 more decimals, the quotient must at least reach scale 0.
      if (step < 9 && step + scale < 0) return Saturated(negative, "Decimal.Divide():: overflow, result saturated");
      if (step == 0) {
        Wide twice = rem;
        twice.ShiftLeft1();
        const int c = Compare(twice, den);
        if (c > 0 || (c == 0 && (quo.w[0] & 1) != 0)) {
          quo.AddSmall(1);
          if (!quo.Fits96() && !UnscaleOverflow(quo, scale, true))
            return Saturated(negative, "Decimal.Divide():: overflow, result saturated");
        }
        break;
      }
    }
    scale += step;
    quo.MulSmall(Pow10U32[step]);
    if (!quo.Fits96()) return Saturated(negative, "Decimal.Divide():: overflow, result saturated");
    Wide num = rem;
    num.MulSmall(Pow10U32[step]);
    Wide digits;
    DivMod(num, den, digits, rem);
    AddTo(quo, digits);
    if (!quo.Fits96()) {
      if (!UnscaleOverflow(quo, scale, !rem.IsZero()))
        return Saturated(negative, "Decimal.Divide():: overflow, result saturated");
      break;
    }
  }
  if (unscale) StripTrailingZeros(quo, scale);
  return Make(quo, negative, scale);
}

}  // namespace core
