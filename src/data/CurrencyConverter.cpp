/*
 * Turns an amount into short display text; the member function only forwards to the static one,
 * which reads no object state.
 */
#include "data/CurrencyConverter.h"

#include "core/Format.h"

CurrencyConverter* CurrencyConverter::instance = nullptr;

CurrencyConverter::CurrencyConverter() {
  if (!instance) instance = this;
}

CurrencyConverter::~CurrencyConverter() {
  if (instance == this) instance = nullptr;
}

std::string CurrencyConverter::GetCurrencyIntoString(float valueToConvert, bool currencyPerSec,
                                                     bool currencyPerClick) const {
  return FormatCurrency(valueToConvert, currencyPerSec, currencyPerClick);
}

// 12500 becomes "12.500 K"; amounts under 1000, negative ones included, are not scaled. Both flags
// together append " gps gpc", in that order.
std::string CurrencyConverter::FormatCurrency(float valueToConvert, bool currencyPerSec, bool currencyPerClick) {
  std::string text;
  if (valueToConvert >= 1000000.0f)
    text = core::Format("{0:f3}", valueToConvert / 1000000.0f) + " Mil";
  else if (valueToConvert >= 1000.0f)
    text = core::Format("{0:f3}", valueToConvert / 1000.0f) + " K";
  else
    text = core::Format("{0}", valueToConvert);
  if (currencyPerSec) text += " gps";
  if (currencyPerClick) text += " gpc";
  return text;
}
