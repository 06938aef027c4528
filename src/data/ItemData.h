#pragma once
#include <cstdint>

/// One entry of a kill's drop list: an ItemType value and, for a gold pouch, its gold.
struct ItemData {
  int32_t type = 0;
  uint64_t value = 0;
};
