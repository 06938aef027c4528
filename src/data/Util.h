#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Decimal.h"
#include "core/Format.h"
#include "core/Log.h"
#include "engine/EventTrigger.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"

/// Stateless helpers: the current Unix time, countdown texts, the pointer-event hook-up of
/// buttons, short, grouped and ordinal number texts, and list shuffles.
class Util {
 public:
  /// Unit letters by power of one thousand.
  static constexpr std::array<const char*, 5> arrSuffixes{"", "K", "M", "B", "T"};

  /// Whole seconds since 1970-01-01 00:00:00 UTC, truncated; 0 (logged) while no system
  /// service is wired.
  static int64_t GetUnixEpochTime();

  /// "hh:mm:ss", "mm:ss" or "ss" by the largest non-zero field; whole days are dropped
  /// (3909 gives "01:05:09", 309 "05:09", 9 "09", 90061 "01:01:01").
  static std::string GetTimeString(int seconds);
  /// As GetTimeString below one day; from 86400 on "{days}days hh:mm:ss" (90061 gives
  /// "1days 01:01:01").
  static std::string GetDayTimeString(int seconds);

  /// Adds to `trigger` a new entry for `eventType` whose only listener calls `callback` with
  /// the event's data; entries already there stay. Nothing (logged) without a trigger.
  static void AddEventTriggerListener(engine::EventTrigger* trigger, engine::EventTriggerType eventType,
                                      engine::EventTrigger::Callback callback);

  /// The number with "{0:N0}" (or "{0:C0}") if that text has at most `length` characters,
  /// else its thousands, millions, billions or trillions with a unit letter and one decimal
  /// (length below 7, or below 8 with the currency) or two ("1.2M", "1.23M", "12K").
  /// isContainSuffixInLength has no effect.
  static std::string ShortFormatNumber(uint64_t number, int length, bool isContainCurrency,
                                       bool isContainSuffixInLength = false);
  /// Takes the decimal's whole part (a negative number counts as 0, logged).
  static std::string ShortFormatNumber(const core::Decimal& number, int length, bool isContainCurrency,
                                       bool isContainSuffixInLength = false);
  // A floating-point number would convert to uint64 without a range check.
  template <class T>
    requires std::is_floating_point_v<T>
  static std::string ShortFormatNumber(T, int, bool, bool = false) = delete;

  /// "{0:N0}": 1234567 gives "1,234,567".
  template <class T>
  static std::string AddComma(const T& num) {
    return core::Format("{0:N0}", num);
  }
  /// "{0:C0}" in the current culture: 1234 gives "$1,234".
  template <class T>
  static std::string AddCurrency(const T& num) {
    return core::Format("{0:C0}", num);
  }
  /// 1st, 2nd, 3rd, 4th ...; 11-13 take "th" but 111 gives "111st".
  static std::string AddOrdinal(int num);

  /// Random cyclic order from the shared random source: every item leaves its place. Does
  /// nothing (logged) while no random source is wired.
  template <class T>
  static void Shuffle(std::span<T> items);
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    Shuffle(std::span<T>(list));
  }
  template <class T, size_t N>
  static void Shuffle(std::array<T, N>& array) {
    Shuffle(std::span<T>(array));
  }
  template <class T, size_t N>
  static void Shuffle(T (&array)[N]) {
    Shuffle(std::span<T>(array));
  }

  /// The same reordering for every list of the same length: a new std::minstd_rand generator
  /// (multiplier 48271, modulus 2^31 - 1) seeded with 1; for i from the last index down to 1,
  /// swap item i with item (next number mod i).
  template <class T>
  static void ShuffleSeed(std::vector<T>& list);
};

template <class T>
void Util::Shuffle(std::span<T> items) {
  if (items.size() < 2) return;
  platform::RandomSource* random = platform::GetServices().random;
  if (!random) {
    core::LogError("Util.Shuffle():: no random source, order kept");
    return;
  }
  for (size_t i = items.size() - 1; i > 0; --i) {
    // Never i itself, so no item stays.
    const size_t j = static_cast<size_t>(random->Range(0, static_cast<int>(i)));
    using std::swap;
    swap(items[i], items[j]);
  }
}

template <class T>
void Util::ShuffleSeed(std::vector<T>& list) {
  std::minstd_rand generator(1);
  for (size_t i = list.size() > 0 ? list.size() - 1 : 0; i > 0; --i) {
    const size_t j = static_cast<size_t>(generator() % i);
    using std::swap;
    swap(list[i], list[j]);
  }
}
