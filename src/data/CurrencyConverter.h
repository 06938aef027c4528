#pragma once
#include <string>

/// Writes amounts of gold as "1.500 K", "2.345 Mil" or "999", with " gps" (per second) and
/// " gpc" (per click) tags. The first converter made is the shared `instance`; later ones do
/// not replace it, and it is cleared when that converter goes.
class CurrencyConverter {
 public:
  static CurrencyConverter* instance;

  CurrencyConverter();
  ~CurrencyConverter();
  CurrencyConverter(const CurrencyConverter&) = delete;
  CurrencyConverter& operator=(const CurrencyConverter&) = delete;

  std::string GetCurrencyIntoString(float valueToConvert, bool currencyPerSec, bool currencyPerClick) const;

  /// The text itself; needs no converter.
  static std::string FormatCurrency(float valueToConvert, bool currencyPerSec, bool currencyPerClick);
};
