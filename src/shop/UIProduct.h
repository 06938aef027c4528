#pragma once
#include <string_view>

#include "engine/Behaviour.h"

namespace engine {
class Text;
}

/// One offer of the ruby shop: how many rubies it buys, the buy button's label and the price as
/// the store writes it.
class UIProduct : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(UIProduct)

  void Set(int rubies, std::string_view priceString);

 protected:
  void Awake() override;

 private:
  engine::Text* buyRubyText = nullptr;
  engine::Text* buyButtonText = nullptr;
  engine::Text* priceText = nullptr;
};
