/*
 * Turns an offer's index into a text template, so that index 2 takes MoneyUnit1 and index 4
 * MoneyUnit2, then formats amount and price.
 */
#include "shop/UIItemUnit.h"

#include "core/Format.h"
#include "data/Strings.h"

void UIItemUnit::Set(int index, int rubies, uint64_t items) {
  const Strings& s = Strings::Get();
  const std::string& offer = index <= 1 ? s.ArousalCrystal : index == 2 ? s.MoneyUnit1 : s.MoneyUnit2;
  SetTexts(core::Format(offer, items), core::Format(s.UseRuby, rubies));
}
