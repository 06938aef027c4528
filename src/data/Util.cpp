/*
 * Provides the time, number and event helpers declared in Util. The time and number texts are
 * built with core::Format from whole-number arithmetic, and the two longer forms build on shorter
 * ones: the day text falls back to the plain time text, and the Decimal overload converts and then
 * calls the uint64_t one. Nothing is kept between calls; the clock comes from the platform
 * services at the time of the call.
 */
#include "data/Util.h"

#include <cmath>

#include "platform/SystemService.h"

namespace {

/// Length as a 16-bit text counts it: one unit per UTF-8 sequence, two beyond the basic plane.
int TextLength(const std::string& text) {
  // UTF-8 continuation bytes (10xxxxxx) are skipped, so "₩1,234" counts 6 although ₩ takes three
  // bytes. A lead byte from 0xF0 starts a four-byte sequence and counts twice.
  int length = 0;
  for (unsigned char ch : text) {
    if ((ch & 0xC0) != 0x80) ++length;
    if (ch >= 0xF0) ++length;
  }
  return length;
}

}  // namespace

void Util::AddEventTriggerListener(engine::EventTrigger* trigger, engine::EventTriggerType eventType,
                                   engine::EventTrigger::Callback callback) {
  if (!trigger) {
    core::LogError("Util.AddEventTriggerListener():: no event trigger");
    return;
  }
  trigger->AddEntry(eventType, std::move(callback));
}

int64_t Util::GetUnixEpochTime() {
  const platform::SystemService* system = platform::GetServices().system;
  if (!system) {
    core::LogError("Util.GetUnixEpochTime():: no system service, gives 0");
    return 0;
  }
  // Drops the fraction toward zero before the conversion: 12.9 gives 12.
  return static_cast<int64_t>(std::trunc(system->UtcNowSeconds()));
}

std::string Util::GetTimeString(int seconds) {
  // The remainder by 86400 removes whole days first, so the hours stay within 0 to 23.
  const int h = (seconds % 86400) / 3600;
  const int m = (seconds % 3600) / 60;
  const int s = seconds % 60;
  if (h != 0) return core::Format("{0:00}:{1:00}:{2:00}", h, m, s);
  if (m != 0) return core::Format("{0:00}:{1:00}", m, s);
  return core::Format("{0:00}", s);
}

std::string Util::GetDayTimeString(int seconds) {
  if (seconds < 86400) return GetTimeString(seconds);
  const int days = seconds / 86400;
  const int h = (seconds % 86400) / 3600;
  const int m = (seconds % 3600) / 60;
  const int s = seconds % 60;
  return core::Format("{0}days {1:00}:{2:00}:{3:00}", days, h, m, s);
}

std::string Util::ShortFormatNumber(uint64_t n, int length, bool isContainCurrency, bool) {
  const char* integerFormat = isContainCurrency ? "{0:C0}" : "{0:N0}";
  std::string full = core::Format(integerFormat, n);
  if (TextLength(full) <= length) return full;

  struct Unit {
    uint64_t divisor;
    int index;
  };
  // Ordered from the largest down, because the loop stops at the first unit that fits. For
  // 1,234,567 that is a million: the remainder 234,567 divided by 10,000 gives 23 hundredths.
  static constexpr Unit Units[] = {{1000000000000ULL, 4}, {1000000000ULL, 3}, {1000000ULL, 2}, {1000ULL, 1}};
  uint64_t divisor = 1000;
  uint64_t hundredths = 0;
  int index = 0;
  for (const Unit& unit : Units) {
    if (unit.divisor <= n) {
      divisor = unit.divisor;
      index = unit.index;
      // The first two decimals of n / divisor, truncated.
      hundredths = (n % divisor) / (divisor / 100);
      break;
    }
  }
  const float fraction = static_cast<float>(hundredths) / 100.0f;
  // The limit is one higher with a currency, whose sign takes up a character of its own.
  const bool oneDecimal = isContainCurrency ? length < 8 : length < 7;
  // These formats write no leading zero: 0.23 gives ".2" or ".23", and 0 gives an empty text, so
  // 12,000 becomes "12K" without a point.
  std::string fractionText = core::Format(oneDecimal ? "{0:.#}" : "{0:.##}", fraction);
  uint64_t whole = n / divisor;
  if (!fractionText.empty() && fractionText[0] != '.') {
    // .95 and up round to a whole one with one decimal; it belongs to the whole part
    // (1,950,000 is "2M", not "11M").
    ++whole;
    fractionText.clear();
  }
  std::string text = core::Format(integerFormat, whole);
  if (fractionText.empty())
    text += arrSuffixes[static_cast<size_t>(index)];
  else
    text += core::Format("{0}{1}", fractionText, arrSuffixes[static_cast<size_t>(index)]);
  return text;
}

std::string Util::ShortFormatNumber(const core::Decimal& number, int length, bool isContainCurrency,
                                    bool isContainSuffixInLength) {
  // Only the whole part goes on, so decimals of the number itself are not shown.
  return ShortFormatNumber(number.ToUInt64(), length, isContainCurrency, isContainSuffixInLength);
}

std::string Util::AddOrdinal(int num) {
  std::string text = std::to_string(num);
  // Must come before the switch, which looks at the last digit alone and would give "11st", "12nd"
  // and "13rd".
  if (num >= 11 && num <= 13) return text + "th";
  switch (num % 10) {
    case 1:
      return text + "st";
    case 2:
      return text + "nd";
    case 3:
      return text + "rd";
    default:
      return text + "th";
  }
}
