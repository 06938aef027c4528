#pragma once
// Operand pairs spread as the game's own are: gold against powers and costs worked out in single
// precision, and gold against gold. Only about one pair in twenty shares a scale.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/Decimal.h"
#include "core/Log.h"

namespace bench {

/// Gold as the battle leaves it: a whole part of up to 16 digits and 0-28 decimals (at most 28
/// digits in all), now and then negative (a cost taken off).
inline core::Decimal GoldValue(std::mt19937_64& random) {
  const int scale = static_cast<int>(random() % 29);
  const int wholeDigits = 1 + static_cast<int>(random() % static_cast<uint64_t>(std::max(1, std::min(16, 28 - scale))));
  std::string text = random() % 10 == 0 ? "-" : "";
  for (int i = 0; i < wholeDigits; ++i) text += static_cast<char>('0' + (i == 0 ? 1 + random() % 9 : random() % 10));
  if (scale > 0) {
    text += '.';
    for (int i = 0; i < scale; ++i) text += static_cast<char>('0' + random() % 10);
  }
  return *core::Decimal::Parse(text);
}

/// A power, cost factor or percentage worked out in single precision and converted, as the
/// upgrade rules do: 0.001 to 1,000,000, spread evenly over the orders of magnitude.
inline core::Decimal PowerValue(std::mt19937_64& random) {
  std::uniform_real_distribution<double> exponent(std::log(0.001), std::log(1e6));
  return core::Decimal::FromFloat(static_cast<float>(std::exp(exponent(random))));
}

/// count pairs, the same for the same seed: three in four gold against a power, the rest gold
/// against gold. Pairs any operation of which saturates or divides by zero are left out (the
/// runtime throws there).
inline std::vector<std::pair<core::Decimal, core::Decimal>> MixedPairs(size_t count, uint64_t seed = 20251224) {
  struct Count {
    Count() { core::SetLogSink(&Count::Sink, this); }
    ~Count() { core::SetLogSink(nullptr); }
    static void Sink(core::LogLevel, std::string_view, void* user) { ++static_cast<Count*>(user)->lines; }
    int lines = 0;
  };
  std::mt19937_64 random(seed);
  std::vector<std::pair<core::Decimal, core::Decimal>> pairs;
  pairs.reserve(count);
  const bool logging = core::IsLogEnabled();
  core::SetLogEnabled(true);
  while (pairs.size() < count) {
    const core::Decimal a = GoldValue(random);
    const core::Decimal b = random() % 4 == 0 ? GoldValue(random) : PowerValue(random);
    Count logged;
    (void)(a + b), (void)(a - b), (void)(a * b), (void)(a / b);
    if (logged.lines == 0 && !b.IsZero()) pairs.emplace_back(a, b);
  }
  core::SetLogEnabled(logging);
  return pairs;
}

}  // namespace bench
