/*
 * Shows the store's products as ruby offers and hands a buy click to IAPManager. One index selects
 * the card, the ruby count and the store product, so the three must keep the same order. No rubies
 * are added here.
 */
#include "shop/UIRubyShop.h"

#include "core/Format.h"
#include "framework/Widgets.h"
#include "platform/StoreService.h"
#include "shop/IAPManager.h"
#include "shop/UIProduct.h"

void UIRubyShop::Awake() {
  UIShop::Awake();
  for (int i = 0; i < ProductCount; ++i)
    productList[i] = FindComponent<UIProduct>(GetObject(), core::Format("RubyShop/Ruby_{0:00}", i + 1));
}

// The bounds are checked before the read: 0 gives 10 and 4 gives 140, while -1 or 5 gives 0.
int UIRubyShop::GetRuby(int index) { return index >= 0 && index < ProductCount ? rubies[index] : 0; }

void UIRubyShop::Start() {
  SetTabLabels();
  UpdateRuby();
  UpdateGold();
  IAPManager* iap = IAPManager::Instance();
  if (!iap) return;
  iap->Initialize();
  // Offers the store has not answered for keep their template texts until the next start.
  for (int i = 0; i < ProductCount; ++i)
    if (const platform::Product* product = iap->GetProduct(i); product && productList[i])
      productList[i]->Set(rubies[i], product->localizedPriceString);
}

void UIRubyShop::OnClickBuyButton(int index) {
  IAPManager* iap = IAPManager::Instance();
  if (!iap) return;
  if (const platform::Product* product = iap->GetProduct(index)) iap->PurchaseProduct(product->id);
}

void UIRubyShop::OnClickItemShopButton() { SwitchTo(PopupType::ItemShop); }
