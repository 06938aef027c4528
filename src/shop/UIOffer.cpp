#include "shop/UIOffer.h"

#include "data/Strings.h"
#include "framework/Widgets.h"

void UIOffer::Awake() {
  offerText = FindComponent<engine::Text>(GetObject(), "Text_ex");
  buyButtonText = FindComponent<engine::Text>(GetObject(), "Bt_Buy/Text");
  priceText = FindComponent<engine::Text>(GetObject(), "Text_money");
}

void UIOffer::SetTexts(std::string_view offer, std::string_view price) {
  // The shop may fill its offers before they were ever shown.
  if (!offerText) Awake();
  SetText(offerText, offer);
  SetText(buyButtonText, Strings::Get().Buy);
  SetText(priceText, price);
}
