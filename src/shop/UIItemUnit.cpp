#include "shop/UIItemUnit.h"

#include "core/Format.h"
#include "data/Strings.h"
#include "framework/Widgets.h"

void UIItemUnit::Awake() {
  buyItemText = FindComponent<engine::Text>(GetObject(), "Text_ex");
  buyButtonText = FindComponent<engine::Text>(GetObject(), "Bt_Buy/Text");
  priceText = FindComponent<engine::Text>(GetObject(), "Text_money");
}

void UIItemUnit::Set(int index, int rubies, uint64_t items) {
  if (!buyItemText) Awake();
  const Strings& s = Strings::Get();
  const std::string& offer = index <= 1 ? s.ArousalCrystal : index == 2 ? s.MoneyUnit1 : s.MoneyUnit2;
  SetText(buyItemText, core::Format(offer, items));
  SetText(buyButtonText, s.Buy);
  SetText(priceText, core::Format(s.UseRuby, rubies));
}
