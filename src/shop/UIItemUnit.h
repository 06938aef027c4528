#pragma once
#include <cstdint>

#include "engine/Behaviour.h"

namespace engine {
class Text;
}

/// One offer of the item shop: what it grants, the buy button's label and its price in rubies.
class UIItemUnit : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(UIItemUnit)

  /// Offers 0 and 1 grant crystals, 2 tens of billions of gold, 3 and above hundreds of
  /// billions; `items` fills the offer's text.
  void Set(int index, int rubies, uint64_t items);

 protected:
  void Awake() override;

 private:
  engine::Text* buyItemText = nullptr;
  engine::Text* buyButtonText = nullptr;
  engine::Text* priceText = nullptr;
};
