/*
 * Turns a composite pattern such as "{0,8:N2}" and an array of tagged arguments into text laid out
 * as .NET does it. Compose walks the pattern and passes each item to AppendArg, which writes
 * simple kinds directly and turns other numbers into a Number, a digit string with a point
 * position. AppendNumber then picks a standard specifier or a custom pattern, and both round the
 * Number before laying out its digits. A false from any step travels up to FormatArgs, which drops
 * the partial output and shows the pattern itself with a warning. The current culture is the one
 * piece of mutable shared state and affects only the C format.
 */
#include "core/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "core/Log.h"

namespace core {
namespace {

// What the C format takes from the culture; separators and the minus sign are the same for both.
// 1234.5 gives "$1,234.50" in English and "₩1,235" in Korean, where the missing decimals round the
// half up.
struct CultureInfo {
  std::string_view currencySymbol;
  int currencyDecimals;
};

constexpr CultureInfo English{"$", 2};
constexpr CultureInfo Korean{"\xE2\x82\xA9", 0};  // ₩

// Read anew at each C format, so a change applies from the next formatted item on, everywhere in
// the process.
Culture currentCulture = Culture::English;

const CultureInfo& Info() { return currentCulture == Culture::Korean ? Korean : English; }

constexpr std::string_view NegativeSign = "-";
constexpr std::string_view DecimalSeparator = ".";
constexpr std::string_view GroupSeparator = ",";
constexpr int GroupSize = 3;
constexpr int NumberDecimals = 2;

/// A number as significant digits and a decimal point position: value = 0.DIGITS * 10^scale.
/// The digits have no leading zeros and are empty for zero.
struct Number {
  enum class Kind : uint8_t { Integer, Decimal, Floating };
  // Room for the longest fill, the 29 digits of a decimal; the arrays add one more place for the
  // terminating 0 that the layout loops stop at.
  static constexpr int MaxDigits = 40;
  char digits[MaxDigits + 1] = {};
  // May be negative or exceed the digit count: 0.00123 is "123" with scale -2, and 1200 may be
  // "12" with scale 4. Layout code writes '0' for places past the last digit.
  int scale = 0;
  bool negative = false;
  Kind kind = Kind::Integer;
  /// Significant digits the kind carries (10 for int32 ... 29 for decimal).
  int precision = 0;
};

// Digits come out lowest first, so the buffer is filled from its end; 24 places hold the 20 digits
// of the largest uint64. Zero skips the loop and leaves no digits and scale 0, the form the rest
// of the code tests for.
void IntegerToNumber(uint64_t magnitude, bool negative, int precision, Number& n) {
  char buffer[24];
  char* end = buffer + sizeof buffer;
  char* p = end;
  while (magnitude) {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  const int count = static_cast<int>(end - p);
  std::memcpy(n.digits, p, static_cast<size_t>(count));
  n.digits[count] = 0;
  n.scale = count;
  n.negative = negative;
  n.kind = Number::Kind::Integer;
  n.precision = precision;
}

void DecimalToNumber(const Decimal& value, Number& n) {
  const int count = static_cast<int>(value.CoefficientDigits(n.digits));
  n.digits[count] = 0;
  // 1.50 has coefficient 150 and scale 2, so it becomes "150" with point position 1. A zero keeps
  // its decimals here as well: 0.00 has no digits and position -2, from which AppendGeneral writes
  // "0.00".
  n.scale = count - value.Scale();
  n.negative = value.IsNegative();
  n.kind = Number::Kind::Decimal;
  n.precision = 29;
}

/// The value's first `precision` significant digits, rounded half away from zero on its exact
/// binary value (the way .NET Framework's conversion reads a float or a double).
void FloatingToNumber(double value, int precision, Number& n) {
  n.kind = Number::Kind::Floating;
  n.precision = precision;
  n.negative = std::signbit(value);
  n.scale = 0;
  n.digits[0] = 0;
  // A negative zero leaves with its sign set; RoundNumber or AppendCustom clears it before
  // anything is written.
  if (value == 0) return;
  const double magnitude = std::fabs(value);

  // One digit more than needed, correctly rounded, decides unless that digit is a 5 (which may
  // itself have been rounded up from 4999...): then the exact expansion decides.
  char shortText[48];
  char exactText[800];  // a double's exact expansion has at most 767 significant digits
  const char* text = shortText;
  // In scientific form the precision counts digits after the point, so this yields precision + 1
  // significant digits, the last of them deciding the rounding.
  auto result = std::to_chars(shortText, shortText + sizeof shortText, magnitude, std::chars_format::scientific,
                              precision);
  const char* end = result.ptr;
  auto digitAt = [](const char* t, int index) { return index == 0 ? t[0] : t[index + 1]; };  // skip the '.'
  if (digitAt(shortText, precision) == '5') {
    // 780 decimals are more than any double needs, so nothing is rounded here and the deciding
    // digit is the true one. The text takes at most 787 characters and fits the buffer.
    result = std::to_chars(exactText, exactText + sizeof exactText, magnitude, std::chars_format::scientific, 780);
    text = exactText;
    end = result.ptr;
  }
  const char* e = std::find(text, end, 'e');
  int exponent = 0;
  // from_chars accepts a leading '-' but not a '+', so the plus has to be stepped over.
  std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), end, exponent);

  char digits[Number::MaxDigits + 1];
  for (int i = 0; i < precision; ++i) digits[i] = digitAt(text, i);
  if (digitAt(text, precision) >= '5') {
    // The carry runs left through nines. With 7 digits, 9999999.6 turns them all into zeros, then
    // becomes "1" with the exponent raised from 6 to 7, that is 10000000.
    int i = precision - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits[0] = '1';
      ++exponent;
    }
  }
  int count = precision;
  while (count > 0 && digits[count - 1] == '0') --count;
  std::memcpy(n.digits, digits, static_cast<size_t>(count));
  n.digits[count] = 0;
  // The exponent assumes one digit before the point, while Number puts the point before the first
  // digit: 1.5e+02 is "15" with scale 3.
  n.scale = exponent + 1;
}

/// Keeps the digits before position pos, rounding half away from zero on the next digit, and
/// drops trailing zeros. A number that rounds to zero loses its sign.
void RoundNumber(Number& n, int pos) {
  // Works in place and leaves the scale alone unless a carry runs past the first digit. "12996"
  // cut at 4 gives "13", as the trailing nines are dropped rather than turned into zeros. A
  // negative pos means the value lies below half of the last place kept, and the result is zero.
  char* dig = n.digits;
  int i = 0;
  while (i < pos && dig[i] != 0) ++i;
  if (i == pos && dig[i] >= '5') {
    while (i > 0 && dig[i - 1] == '9') --i;
    if (i > 0) {
      ++dig[i - 1];
    } else {
      // Reached when every kept digit was a nine, or none was kept. 999.6 at pos 3 becomes "1"
      // with scale 4 (1000); 0.006 to two decimals has pos 0 and becomes "1" with scale -1 (0.01).
      ++n.scale;
      dig[0] = '1';
      i = 1;
    }
  } else {
    while (i > 0 && dig[i - 1] == '0') --i;
  }
  // Zero must have one form, so that -0.001 with F2 prints "0.00" and no stray scale reaches the
  // layout.
  if (i == 0) {
    n.scale = 0;
    n.negative = false;
  }
  dig[i] = 0;
}

void AppendExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
  out += expChar;
  if (value < 0) {
    out += '-';
    value = -value;
  } else if (positiveSign) {
    out += '+';
  }
  char buffer[12];
  int count = 0;
  // Runs at least once, so an exponent of 0 still yields a digit. The digits are stored in reverse
  // and written back to front after the padding: 5 with three digits gives "005".
  do {
    buffer[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value);
  for (int k = count; k < minDigits; ++k) out += '0';
  while (count > 0) out += buffer[--count];
}

/// Whole part (grouped by three when asked), then exactly `decimals` decimals.
void AppendFixed(std::string& out, const Number& n, int decimals, bool grouped) {
  // The caller must have rounded to the same number of decimals, since digits beyond them are
  // simply not written.
  const char* dig = n.digits;
  int digPos = n.scale;
  if (digPos > 0) {
    for (int k = 0; k < digPos; ++k) {
      // A separator goes in when a multiple of three whole digits is still to come: 1234.5 has
      // position 4, so it falls before the second digit and gives "1,234.50".
      if (grouped && k > 0 && (digPos - k) % GroupSize == 0) out += GroupSeparator;
      out += *dig ? *dig++ : '0';
    }
  } else {
    out += '0';
  }
  if (decimals > 0) {
    out += DecimalSeparator;
    if (digPos < 0) {
      // Zeros between the point and the first digit, never more than the decimals asked for: 0.05
      // with two decimals has position -1, so one zero and then the 5.
      const int zeros = std::min(-digPos, decimals);
      out.append(static_cast<size_t>(zeros), '0');
      decimals -= zeros;
    }
    for (; decimals > 0; --decimals) out += *dig ? *dig++ : '0';
  }
}

// Here digits counts all significant digits, including the one before the point. 1234.5 with E2
// arrives as 3 digits and gives "1.23E+003".
void AppendScientific(std::string& out, const Number& n, int digits, char expChar) {
  const char* dig = n.digits;
  out += *dig ? *dig++ : '0';
  if (digits != 1) out += DecimalSeparator;
  while (--digits > 0) out += *dig ? *dig++ : '0';
  // Zero has scale 0 after rounding, which would otherwise show as an exponent of -1.
  const int exponent = n.digits[0] == 0 ? 0 : n.scale - 1;
  AppendExponent(out, exponent, expChar, 3, true);
}

void AppendGeneral(std::string& out, const Number& n, int maxDigits, char expChar, bool suppressScientific) {
  int digPos = n.scale;
  bool scientific = false;
  // Plain notation is kept while the whole digits fit and at most three zeros follow the point:
  // 0.0001 (scale -3) stays as it is, 0.00001 becomes "1E-05", and 1234567 with G3 becomes
  // "1.23E+06".
  if (!suppressScientific && (digPos > maxDigits || digPos < -3)) {
    digPos = 1;
    scientific = true;
  }
  const char* dig = n.digits;
  if (digPos > 0) {
    do {
      out += *dig ? *dig++ : '0';
    } while (--digPos > 0);
  } else {
    out += '0';
  }
  // The second test serves a decimal zero, which has no digits but a negative position and still
  // shows its decimals.
  if (*dig != 0 || digPos < 0) {
    out += DecimalSeparator;
    for (; digPos < 0; ++digPos) out += '0';
    while (*dig) out += *dig++;
  }
  if (scientific) AppendExponent(out, n.scale - 1, expChar, 2, true);
}

/// Standard numeric formats; false for a specifier this kind does not take.
bool AppendStandard(std::string& out, Number& n, char format, int digits) {
  // The sign is tested after RoundNumber in each rounding case, because rounding to zero clears
  // it. A letter without a case here makes the whole pattern fail.
  switch (format) {
    case 'C':
    case 'c': {
      const CultureInfo& info = Info();
      if (digits < 0) digits = info.currencyDecimals;
      // Turns a number of decimals into a number of significant digits: 1234.567 has scale 4, so
      // two decimals keep 6 digits.
      RoundNumber(n, n.scale + digits);
      if (n.negative) out += NegativeSign;
      out += info.currencySymbol;
      AppendFixed(out, n, digits, true);
      return true;
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n':  // fixed point; N adds the group separators
      if (digits < 0) digits = NumberDecimals;
      RoundNumber(n, n.scale + digits);
      if (n.negative) out += NegativeSign;
      AppendFixed(out, n, digits, format == 'N' || format == 'n');
      return true;
    case 'E':
    case 'e':
      if (digits < 0) digits = 6;
      // The precision of E counts decimals, while the helpers count the digit before the point
      // too.
      ++digits;
      RoundNumber(n, digits);
      if (n.negative) out += NegativeSign;
      AppendScientific(out, n, digits, format);
      return true;
    case 'G':
    case 'g': {
      const char expChar = format == 'G' ? 'E' : 'e';
      if (digits < 1) {
        // Only a decimal without a given precision skips rounding, which would strip trailing
        // zeros: 1.50 gives "1.50" with G but "1.5" with G0.
        if (n.kind == Number::Kind::Decimal && digits == -1) {
          // A decimal shows all its digits, trailing zeros included, and zero without a sign.
          if (n.negative && n.digits[0] != 0) out += NegativeSign;
          AppendGeneral(out, n, digits, expChar, true);
          return true;
        }
        digits = n.precision;
      }
      RoundNumber(n, digits);
      if (n.negative) out += NegativeSign;
      AppendGeneral(out, n, digits, expChar, false);
      return true;
    }
    default:
      return false;
  }
}

/// Start of the given section (0 positive, 1 negative, 2 zero) of a custom pattern; 0 when the
/// pattern has no such section or it is empty.
size_t FindSection(std::string_view format, int section) {
  if (section == 0) return 0;
  size_t src = 0;
  // Quoted and escaped characters are skipped so that a ';' among them does not split sections. In
  // "0.0;(0.0);zero" section 1 starts at 4 and section 2 at 10.
  while (src < format.size()) {
    const char ch = format[src++];
    switch (ch) {
      case '\'':
      case '"':
        while (src < format.size() && format[src++] != ch) {
        }
        break;
      case '\\':
        if (src < format.size()) ++src;
        break;
      case ';':
        if (--section != 0) break;
        if (src < format.size() && format[src] != ';') return src;
        return 0;
      default:
        break;
    }
  }
  return 0;
}

/// Custom numeric patterns, as .NET Framework lays them out.
void AppendCustom(std::string& out, Number& n, std::string_view format) {
  // Works in two passes over one section: the first counts placeholders and finds the scaling,
  // then the number is rounded, and the second pass writes. digitCount counts '#' and '0',
  // decimalPos those before the point, while firstDigit and lastDigit mark the span from the first
  // '0' to just past the last.
  int digitCount = 0, decimalPos = -1, firstDigit = 0x7FFFFFFF, lastDigit = 0;
  bool scientific = false;
  int thousandPos = -1, thousandCount = 0;
  bool thousandSeps = false;
  int scaleAdjust = 0;
  const char* dig = n.digits;
  size_t section = FindSection(format, dig[0] == 0 ? 2 : n.negative ? 1 : 0);
  size_t src;
  for (;;) {
    digitCount = 0;
    decimalPos = -1;
    firstDigit = 0x7FFFFFFF;
    lastDigit = 0;
    scientific = false;
    thousandPos = -1;
    thousandSeps = false;
    scaleAdjust = 0;
    src = section;
    while (src < format.size()) {
      const char ch = format[src++];
      if (ch == ';') break;
      switch (ch) {
        case '#':
          ++digitCount;
          break;
        case '0':
          if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
          ++digitCount;
          lastDigit = digitCount;
          break;
        case '.':
          if (decimalPos < 0) decimalPos = digitCount;
          break;
        case ',':
          // A comma means grouping if more whole placeholders follow, as in "#,##0", and scaling
          // if it stands right before the point. "0,," collects two commas at one position and
          // shows 1234567 as "1".
          if (digitCount > 0 && decimalPos < 0) {
            if (thousandPos >= 0) {
              if (thousandPos == digitCount) {
                ++thousandCount;
                break;
              }
              thousandSeps = true;
            }
            thousandPos = digitCount;
            thousandCount = 1;
          }
          break;
        case '%':
          // Moves the point two places, multiplying by 100: 0.25 with "0%" gives "25%".
          scaleAdjust += 2;
          break;
        case '\'':
        case '"':
          while (src < format.size() && format[src++] != ch) {
          }
          break;
        case '\\':
          if (src < format.size()) ++src;
          break;
        case 'E':
        case 'e':
          // An E is an exponent only when a zero follows, directly or after a sign; otherwise it
          // is plain text. The second pass must apply the same test.
          if ((src < format.size() && format[src] == '0') ||
              (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') && format[src + 1] == '0')) {
            while (++src < format.size() && format[src] == '0') {
            }
            scientific = true;
          }
          break;
        default:
          break;
      }
    }
    if (decimalPos < 0) decimalPos = digitCount;
    if (thousandPos >= 0) {
      if (thousandPos == decimalPos)
        scaleAdjust -= thousandCount * 3;  // commas right before the point divide by 1000 each
      else
        thousandSeps = true;
    }
    if (dig[0] != 0) {
      n.scale += scaleAdjust;
      // The fixed case keeps the whole digits plus the pattern's decimals: 12.345 with "0.00"
      // keeps 2 + 3 - 1 = 4 digits and becomes 12.35. The scientific case fills every placeholder,
      // whatever the size of the number.
      RoundNumber(n, scientific ? digitCount : n.scale + digitCount - decimalPos);
      if (dig[0] == 0) {
        // Rounded to zero: the zero section applies if there is one.
        const size_t zeroSection = FindSection(format, 2);
        // -0.004 with "0.00;(0.00)" starts in the negative section, rounds to zero and is laid out
        // again with the first, giving "0.00". The repeat cannot scale twice, as the digits are
        // now empty and the other branch runs.
        if (zeroSection != section) {
          section = zeroSection;
          continue;
        }
      }
    } else {
      n.negative = false;
      n.scale = 0;
    }
    break;
  }

  // Both are restated as places counted down to the point, where 1 is the units and 0 the first
  // decimal. "#00.0#" gives 2 and -1: two whole places and one decimal are always filled.
  firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
  lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
  int digPos, adjust;
  if (scientific) {
    digPos = decimalPos;
    adjust = 0;
  } else {
    // digPos is the place about to be written. A positive adjust counts whole digits the pattern
    // has no place for, a negative one the leading places that have no digit: 5 with "000" gives
    // -2 and prints "005".
    digPos = std::max(n.scale, decimalPos);
    adjust = n.scale - decimalPos;
  }
  src = section;

  // Separators go after every third whole digit from the point, among the digits shown.
  int groupedDigits = 0;
  // The number of whole places really written, so that unused '#' places of a short number get no
  // separator.
  if (thousandSeps) groupedDigits = std::max(firstDigit, digPos + std::min(adjust, 0));
  auto separatorAfter = [&](int position) {
    return thousandSeps && position > 1 && (position - 1) % GroupSize == 0 && position - 1 < groupedDigits;
  };

  // A negative section of its own supplies its marks, so -5 with "0;(0)" gives "(5)" without a
  // minus sign.
  if (n.negative && section == 0) out += NegativeSign;
  bool decimalWritten = false;
  const char* cur = dig;
  while (src < format.size()) {
    char ch = format[src++];
    if (ch == ';') break;
    // 1234 with a single "0" writes 123 here and leaves the 4 to the placeholder itself, so
    // surplus digits always stand at the first placeholder or point.
    if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
      // More whole digits than the pattern has places: all of them go here.
      while (adjust > 0) {
        out += *cur ? *cur++ : '0';
        if (separatorAfter(digPos)) out += GroupSeparator;
        --digPos;
        --adjust;
      }
    }
    switch (ch) {
      case '#':
      case '0': {
        if (adjust < 0) {
          ++adjust;
          // A place before the first digit shows a zero only from the first '0' of the pattern on;
          // before that '#' writes nothing.
          ch = digPos <= firstDigit ? '0' : '\0';
        } else {
          // Once the digits run out, zeros continue down to the last '0' of the pattern: 1.5 with
          // "0.00#" gives "1.50".
          ch = *cur ? *cur++ : digPos > lastDigit ? '0' : '\0';
        }
        if (ch != '\0') {
          out += ch;
          if (separatorAfter(digPos)) out += GroupSeparator;
        }
        --digPos;
        break;
      }
      case '.':
        if (digPos != 0 || decimalWritten) break;
        // The point needs a forced decimal or a digit left to show, so 5 with "0.##" gives "5" and
        // not "5.".
        if (lastDigit < 0 || (decimalPos < digitCount && *cur)) {
          out += DecimalSeparator;
          decimalWritten = true;
        }
        break;
      case '%':
        out += '%';
        break;
      case ',':
        break;
      case '\'':
      case '"':
        while (src < format.size() && format[src] != ch) out += format[src++];
        if (src < format.size()) ++src;
        break;
      case '\\':
        if (src < format.size()) out += format[src++];
        break;
      case 'E':
      case 'e': {
        bool positiveSign = false;
        int minDigits = 0;
        if (scientific) {
          if (src < format.size() && format[src] == '0') {
            ++minDigits;
          } else if (src + 1 < format.size() && format[src] == '+' && format[src + 1] == '0') {
            positiveSign = true;
          } else if (src + 1 < format.size() && format[src] == '-' && format[src + 1] == '0') {
          } else {
            out += ch;
            break;
          }
          while (++src < format.size() && format[src] == '0') ++minDigits;
          minDigits = std::min(minDigits, 10);
          // The pattern's whole places absorb part of the scale: 1234 with "0.0E+0" is rounded to
          // "12" with scale 4, leaves exponent 3 and gives "1.2E+3".
          const int exponent = dig[0] == 0 ? 0 : n.scale - decimalPos;
          AppendExponent(out, exponent, ch, minDigits, positiveSign);
          // Only the first exponent is filled in; a later E is copied as text together with its
          // sign and zeros.
          scientific = false;
        } else {
          out += ch;
          if (src < format.size()) {
            if (format[src] == '+' || format[src] == '-') out += format[src++];
            while (src < format.size() && format[src] == '0') out += format[src++];
          }
        }
        break;
      }
      default:
        out += ch;
        break;
    }
  }
}

/// A standard specifier is one letter with an optional precision below 100 (leading zeros
/// allowed); anything else is a custom pattern (letter 0). An empty format is "G".
char ParseStandard(std::string_view format, int& digits) {
  // -1 stands for no precision, which callers tell apart from an explicit 0.
  digits = -1;
  if (format.empty()) return 'G';
  const char ch = format[0];
  if (!((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'))) return 0;
  size_t p = 1;
  int n = -1;
  if (p < format.size() && format[p] >= '0' && format[p] <= '9') {
    n = format[p++] - '0';
    while (p < format.size() && format[p] >= '0' && format[p] <= '9') {
      n = n * 10 + (format[p++] - '0');
      // Stopping at two significant digits leaves the third of "F100" unread, so the length test
      // below makes it a custom pattern, while "F007" reads to its end as 7.
      if (n >= 10) break;
    }
  }
  if (p != format.size()) return 0;
  digits = n;
  return ch;
}

// The minus sign is not counted in minDigits: -42 with D5 gives "-00042". A minDigits of -1 adds
// no padding.
void AppendInteger(std::string& out, uint64_t magnitude, bool negative, int minDigits) {
  char buffer[24];
  int count = 0;
  do {
    buffer[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (negative) out += NegativeSign;
  for (int k = count; k < minDigits; ++k) out += '0';
  while (count > 0) out += buffer[--count];
}

// Takes the raw bits, so a negative number shows its two's complement and never a sign. 16
// characters hold all of a 64-bit value.
void AppendHex(std::string& out, uint64_t bits, bool upper, int minDigits) {
  const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  char buffer[16];
  int count = 0;
  do {
    buffer[count++] = alphabet[bits & 0xF];
    bits >>= 4;
  } while (bits);
  for (int k = count; k < minDigits; ++k) out += '0';
  while (count > 0) out += buffer[--count];
}

bool AppendNumber(std::string& out, Number& n, char standard, int digits, std::string_view format) {
  if (standard == 0) {
    AppendCustom(out, n, format);
    return true;
  }
  return AppendStandard(out, n, standard, digits);
}

bool AppendIntegerArg(std::string& out, uint64_t magnitude, bool negative, uint64_t bits, int precision,
                      std::string_view format) {
  int digits;
  const char standard = ParseStandard(format, digits);
  switch (standard) {
    case 'G':
    case 'g':
      // A G with a precision may need rounding or an exponent, so it goes through Number; without
      // one the digits are written directly.
      if (digits > 0) break;
      [[fallthrough]];
    case 'D':
    case 'd':
      AppendInteger(out, magnitude, negative, digits);
      return true;
    case 'X':
    case 'x':
      AppendHex(out, bits, standard == 'X', digits);
      return true;
    default:
      break;
  }
  Number n;
  IntegerToNumber(magnitude, negative, precision, n);
  return AppendNumber(out, n, standard, digits, format);
}

bool AppendFloating(std::string& out, double value, bool isFloat, std::string_view format) {
  // NaN and infinity must leave before FloatingToNumber, which looks for an exponent in the
  // converted text. They look the same under each format, even one that is refused below.
  if (std::isnan(value)) {
    out += "NaN";
    return true;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
    return true;
  }
  int digits;
  const char standard = ParseStandard(format, digits);
  if (standard == 'D' || standard == 'd' || standard == 'X' || standard == 'x') return false;
  // A float carries 7 digits (9 when more are asked for), a double 15 (17).
  int precision = isFloat ? 7 : 15;
  // E has one digit before its decimals, hence the comparison with precision - 1: a double with
  // E14 still uses 15 digits, with E15 it uses 17.
  if ((standard == 'E' || standard == 'e') && digits > precision - 1) precision = isFloat ? 9 : 17;
  if ((standard == 'G' || standard == 'g') && digits > precision) precision = isFloat ? 9 : 17;
  Number n;
  FloatingToNumber(value, precision, n);
  return AppendNumber(out, n, standard, digits, format);
}

bool AppendArg(std::string& out, const detail::FormatArg& arg, std::string_view format) {
  using Kind = detail::FormatArg::Kind;
  switch (arg.kind) {
    case Kind::Int32: {
      // Widened first so that the smallest int32 can be negated. The bits for X are cast to 32
      // bits instead, so -1 gives FFFFFFFF and not 16 digits.
      const int64_t v = arg.i32;
      return AppendIntegerArg(out, static_cast<uint64_t>(v < 0 ? -v : v), v < 0, static_cast<uint32_t>(arg.i32), 10,
                              format);
    }
    case Kind::Int64: {
      const int64_t v = arg.i64;
      // Negated as unsigned, because the smallest int64 has no positive counterpart; this gives
      // its magnitude of 2^63.
      const uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
      return AppendIntegerArg(out, magnitude, v < 0, static_cast<uint64_t>(v), 19, format);
    }
    case Kind::UInt64:
      return AppendIntegerArg(out, arg.u64, false, arg.u64, 20, format);
    case Kind::Float:
      return AppendFloating(out, static_cast<double>(arg.f), true, format);
    case Kind::Double:
      return AppendFloating(out, arg.d, false, format);
    case Kind::Decimal: {
      int digits;
      const char standard = ParseStandard(format, digits);
      if (standard == 'D' || standard == 'd' || standard == 'X' || standard == 'x') return false;
      Number n;
      DecimalToNumber(*arg.dec, n);
      return AppendNumber(out, n, standard, digits, format);
    }
    // Text, bool and char ignore the item's format, so it cannot make them fail.
    case Kind::Text:
      out.append(arg.text.data, arg.text.size);
      return true;
    case Kind::Bool:
      out += arg.b ? "True" : "False";
      return true;
    case Kind::Char:
      out += arg.c;
      return true;
  }
  return false;
}

/// Characters as a 16-bit text would count them: one per UTF-8 sequence, two for those beyond
/// the basic plane.
size_t TextLength(std::string_view text) {
  // Used for padding, where bytes would count too much: "₩5" is four bytes but has length 2.
  size_t length = 0;
  for (unsigned char ch : text) {
    if ((ch & 0xC0) != 0x80) ++length;
    if (ch >= 0xF0) ++length;
  }
  return length;
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

bool Compose(std::string& out, std::string_view format, const detail::FormatArg* args, size_t count) {
  // Checked after each digit, so index and width stay far below the range of int however many
  // digits the pattern holds.
  constexpr int Limit = 1000000;
  const size_t len = format.size();
  size_t pos = 0;
  while (pos < len) {
    // Literal run up to the next brace.
    size_t next = pos;
    while (next < len && format[next] != '{' && format[next] != '}') ++next;
    out.append(format.data() + pos, next - pos);
    pos = next;
    if (pos >= len) break;
    const char brace = format[pos++];
    if (pos < len && format[pos] == brace) {
      out += brace;
      ++pos;
      continue;
    }
    // An opening brace starts an item, so a closing one that is not doubled has nothing to close.
    if (brace == '}') return false;

    if (pos >= len || !IsDigit(format[pos])) return false;
    int index = 0;
    while (pos < len && IsDigit(format[pos])) {
      index = index * 10 + (format[pos++] - '0');
      if (index >= Limit) return false;
    }
    while (pos < len && format[pos] == ' ') ++pos;
    int width = 0;
    bool leftAlign = false;
    if (pos < len && format[pos] == ',') {
      ++pos;
      while (pos < len && format[pos] == ' ') ++pos;
      if (pos < len && format[pos] == '-') {
        leftAlign = true;
        ++pos;
      }
      if (pos >= len || !IsDigit(format[pos])) return false;
      while (pos < len && IsDigit(format[pos])) {
        width = width * 10 + (format[pos++] - '0');
        if (width >= Limit) return false;
      }
    }
    while (pos < len && format[pos] == ' ') ++pos;

    // The item's format runs to the closing brace; doubled braces inside stand for one.
    char escaped[128];
    std::string_view itemFormat;
    if (pos < len && format[pos] == ':') {
      ++pos;
      const size_t start = pos;
      size_t copied = 0;
      bool hasEscape = false;
      for (;;) {
        if (pos >= len) return false;
        const char ch = format[pos++];
        if (ch == '{' || ch == '}') {
          if (pos < len && format[pos] == ch) {
            if (!hasEscape) {
              // pos is already past the first brace, so this is the text before it. That text
              // moves to the buffer and one brace is appended below: "0{{x}}" becomes "0{x}".
              copied = pos - 1 - start;
              if (copied > sizeof escaped) return false;
              std::memcpy(escaped, format.data() + start, copied);
              hasEscape = true;
            }
            ++pos;
          } else if (ch == '}') {
            // Steps back onto the closing brace, which keeps it out of the view and lets the check
            // after the format find it, as it does for an item without one.
            --pos;
            break;
          } else {
            return false;
          }
        }
        if (hasEscape) {
          if (copied >= sizeof escaped) return false;
          escaped[copied++] = ch;
        }
      }
      itemFormat = hasEscape ? std::string_view(escaped, copied) : format.substr(start, pos - start);
    }
    if (pos >= len || format[pos] != '}') return false;
    ++pos;
    if (static_cast<size_t>(index) >= count) return false;

    // The item is written first and padded afterwards, since its length is known only then. Spaces
    // go in at this offset for right alignment; an item wider than its width is left whole.
    const size_t itemStart = out.size();
    if (!AppendArg(out, args[index], itemFormat)) return false;
    const size_t shown = TextLength(std::string_view(out).substr(itemStart));
    if (static_cast<size_t>(width) > shown) {
      const size_t pad = static_cast<size_t>(width) - shown;
      if (leftAlign)
        out.append(pad, ' ');
      else
        out.insert(itemStart, pad, ' ');
    }
  }
  return true;
}

}  // namespace

void SetCulture(Culture culture) { currentCulture = culture; }
Culture GetCulture() { return currentCulture; }

namespace detail {

void FormatArgs(std::string& out, std::string_view format, const FormatArg* args, size_t count) {
  // Old content of out is replaced, not extended. Neither the pattern nor a text argument may
  // point into out, as both are read after this.
  out.clear();
  if (Compose(out, format, args, count)) return;
  // Compose may have written some items before it failed, so the output is overwritten with the
  // whole pattern.
  out.assign(format);
  std::string line = "Format():: invalid format \"";
  line.append(format);
  line += "\" for ";
  line += std::to_string(count);
  line += " argument(s), shown as is";
  LogWarning(line);
}

}  // namespace detail
}  // namespace core
