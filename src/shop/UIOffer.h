#pragma once
#include <string_view>

#include "engine/Behaviour.h"

namespace engine {
class Text;
}

/// One offer card of a shop: the text of what it gives (child "Text_ex"), its buy button's
/// label (child "Text" of "Bt_Buy") and its price (child "Text_money").
class UIOffer : public engine::Behaviour {
 protected:
  void Awake() override;
  /// The offer's text and price; the button reads Strings' Buy.
  void SetTexts(std::string_view offer, std::string_view price);

 private:
  engine::Text* offerText = nullptr;
  engine::Text* buyButtonText = nullptr;
  engine::Text* priceText = nullptr;
};
