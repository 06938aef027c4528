/*
 * Formats the ruby count into BuyRuby and passes the price string on unchanged.
 */
#include "shop/UIProduct.h"

#include "core/Format.h"
#include "data/Strings.h"

void UIProduct::Set(int rubies, std::string_view priceString) {
  SetTexts(core::Format(Strings::Get().BuyRuby, rubies), priceString);
}
