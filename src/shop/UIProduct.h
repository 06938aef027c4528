#pragma once
#include <string_view>

#include "shop/UIOffer.h"

/// One offer of the ruby shop: how many rubies it buys and the price as the store writes it.
class UIProduct : public UIOffer {
 public:
  ENGINE_COMPONENT(UIProduct)

  void Set(int rubies, std::string_view priceString);
};
