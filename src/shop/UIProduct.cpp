#include "shop/UIProduct.h"

#include "core/Format.h"
#include "data/Strings.h"
#include "framework/Widgets.h"

void UIProduct::Awake() {
  buyRubyText = FindComponent<engine::Text>(GetObject(), "Text_ex");
  buyButtonText = FindComponent<engine::Text>(GetObject(), "Bt_Buy/Text");
  priceText = FindComponent<engine::Text>(GetObject(), "Text_money");
}

void UIProduct::Set(int rubies, std::string_view priceString) {
  if (!buyRubyText) Awake();
  const Strings& s = Strings::Get();
  SetText(buyRubyText, core::Format(s.BuyRuby, rubies));
  SetText(buyButtonText, s.Buy);
  SetText(priceText, priceString);
}
