#pragma once
#include <cstdint>

#include "shop/UIOffer.h"

/// One offer of the item shop: what it grants and its price in rubies.
class UIItemUnit : public UIOffer {
 public:
  ENGINE_COMPONENT(UIItemUnit)

  /// Offers 0 and 1 grant crystals, 2 tens of billions of gold, 3 and above hundreds of
  /// billions; `items` fills the offer's text.
  void Set(int index, int rubies, uint64_t items);
};
