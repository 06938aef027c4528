/*
 * Connects the store's later answers to the player's rubies. Initialize sends the product list,
 * and OnInitialized keeps the controller and extensions that lookups, purchases and restores need;
 * until then those do nothing. PurchaseProduct only starts a purchase: the rubies are added in
 * ProcessPurchase, when the store reports back, and the screens are refreshed after that.
 */
#include "shop/IAPManager.h"

#include <vector>

#include "battle/Game.h"
#include "data/DataManager.h"
#include "framework/PopupManager.h"
#include "front/UILobby.h"
#include "platform/Services.h"
#include "shop/UIItemShop.h"
#include "shop/UIRubyShop.h"

void IAPManager::Start() {
  if (!storeController) Initialize();
}

void IAPManager::Dispose() {
  if (listeningTo) listeningTo->RemoveListener(*this);
  listeningTo = nullptr;
  storeController = nullptr;
  extensionProvider = nullptr;
}

void IAPManager::Initialize() {
  if (IsInitialized() || isInitializing) return;
  platform::StoreService* store = platform::GetServices().store;
  if (!store) return;
  std::vector<platform::ProductDefinition> products;
  for (const char* id : productIdList) products.push_back({id, platform::ProductType::Consumable});
  // Set before the call: a store that answered inside Initialize would clear the flag, and setting
  // it afterwards would leave it stuck at true.
  isInitializing = true;
  listeningTo = store;
  store->Initialize(*this, products);
}

void IAPManager::OnInitialized(platform::StoreController& controller, platform::AppleExtensions& extensions) {
  isInitializing = false;
  storeController = &controller;
  extensionProvider = &extensions;
  extensionProvider->RegisterPurchaseDeferredListener([this](const platform::Product& p) { OnDeffered(p); });
}

void IAPManager::OnInitializeFailed(platform::InitializationFailureReason reason) {
  // Clearing the flag lets a later Initialize try again; nothing here retries by itself.
  isInitializing = false;
  core::LogWarning(std::string("IAPManager.OnInitializeFailed():: ") + platform::ToString(reason));
}

const platform::Product* IAPManager::GetProduct(int index) const {
  if (!IsInitialized() || index < 0) return nullptr;
  const std::vector<platform::Product>& products = storeController->Products();
  // The pointer leads into the store's own list, so it is not the caller's to free or to keep past
  // Dispose.
  return static_cast<size_t>(index) < products.size() ? &products[static_cast<size_t>(index)] : nullptr;
}

void IAPManager::PurchaseProduct(const std::string& productId) {
  if (!IsInitialized()) return;
  const platform::Product* product = storeController->WithId(productId);
  if (product && product->availableToPurchase) storeController->InitiatePurchase(productId);
}

platform::PurchaseProcessingResult IAPManager::ProcessPurchase(const platform::Product& product) {
  for (int i = 0; i < ProductCount; ++i) {
    // The place in productIdList is also the index for GetRuby, so both must keep the same order:
    // "quillory_ruby30" is entry 2 and credits GetRuby(2). An unknown id credits nothing and is
    // still answered Complete.
    if (product.id != productIdList[i]) continue;
    DataManager* data = DataManager::Instance();
    if (data && data->myInfo) data->myInfo->AddRuby(UIRubyShop::GetRuby(i));
    if (PopupManager* popups = PopupManager::Instance()) {
      if (auto* shop = popups->GetPopup<UIRubyShop>(PopupType::RubyShop)) shop->UpdateRuby();
      if (auto* shop = popups->GetPopup<UIItemShop>(PopupType::ItemShop); shop && shop->IsShow()) shop->UpdateRuby();
    }
    if (UILobby* lobby = UIShop::ActiveLobby()) lobby->UpdateInfo();
    if (Game* game = UIShop::ActiveGame()) game->UpdateRuby();
    break;
  }
  return platform::PurchaseProcessingResult::Complete;
}

void IAPManager::OnPurchaseFailed(const platform::Product&, platform::PurchaseFailureReason) {}

void IAPManager::RestorePurchases() {
  if (!IsInitialized()) return;
  extensionProvider->RestoreTransactions([this](bool success) { OnTransactionsRestored(success); });
}

void IAPManager::OnTransactionsRestored(bool) {}

void IAPManager::OnDeffered(const platform::Product&) {}
