#include "shop/IAPManager.h"

#include <vector>

#include "battle/Game.h"
#include "core/Format.h"
#include "data/DataManager.h"
#include "data/Strings.h"
#include "framework/PopupManager.h"
#include "framework/UIToast.h"
#include "front/UILobby.h"
#include "platform/PrefsStore.h"
#include "platform/Services.h"
#include "shop/UIItemShop.h"
#include "shop/UIRubyShop.h"

void IAPManager::Start() {
  if (!storeController) Initialize();
}

void IAPManager::Dispose() {
  // Purchases still waiting for their save are handed over again at the next start.
  awaiting.clear();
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
  int index = -1;
  for (int i = 0; i < ProductCount && index < 0; ++i)
    if (product.id == productIdList[i]) index = i;
  if (index < 0) return platform::PurchaseProcessingResult::Complete;
  if (!product.transactionId.empty() && IsCredited(product.transactionId)) {
    core::Log("IAPManager.ProcessPurchase():: " + product.transactionId + " was credited before; confirming it");
  } else {
    DataManager* data = DataManager::Instance();
    if (data && data->myInfo) data->myInfo->AddRuby(UIRubyShop::GetRuby(index));
    if (!product.transactionId.empty()) KeepCredited(product.transactionId);
    if (PopupManager* popups = PopupManager::Instance()) {
      if (auto* shop = popups->GetPopup<UIRubyShop>(PopupType::RubyShop)) shop->UpdateRuby();
      if (auto* shop = popups->GetPopup<UIItemShop>(PopupType::ItemShop); shop && shop->IsShow()) shop->UpdateRuby();
    }
    if (UILobby* lobby = UIShop::ActiveLobby()) lobby->UpdateInfo();
    if (Game* game = UIShop::ActiveGame()) game->UpdateRuby();
    UIToast::Show(core::Format(Strings::Get().ToastRubiesCredited, UIRubyShop::GetRuby(index)));
  }
  platform::PrefsStore* prefs = platform::GetServices().prefs;
  awaiting.push_back({product, prefs ? prefs->SaveTicket() : 0});
  return platform::PurchaseProcessingResult::Pending;
}

void IAPManager::Update() {
  if (awaiting.empty() || !storeController) return;
  platform::PrefsStore* prefs = platform::GetServices().prefs;
  for (size_t i = 0; i < awaiting.size();) {
    if (prefs && !prefs->IsSaved(awaiting[i].saveTicket)) {
      ++i;
      continue;
    }
    const platform::Product product = awaiting[i].product;
    awaiting.erase(awaiting.begin() + static_cast<std::ptrdiff_t>(i));
    storeController->ConfirmPendingPurchase(product);
  }
}

bool IAPManager::IsCredited(const std::string& transactionId) {
  platform::PrefsStore* prefs = platform::GetServices().prefs;
  const std::string kept = prefs ? prefs->GetString(CreditedKey).value_or("") : "";
  size_t pos = 0;
  while (pos < kept.size()) {
    size_t end = kept.find('\n', pos);
    if (end == std::string::npos) end = kept.size();
    if (kept.compare(pos, end - pos, transactionId) == 0) return true;
    pos = end + 1;
  }
  return false;
}

void IAPManager::KeepCredited(const std::string& transactionId) {
  platform::PrefsStore* prefs = platform::GetServices().prefs;
  if (!prefs) return;
  std::vector<std::string> ids;
  const std::string kept = prefs->GetString(CreditedKey).value_or("");
  size_t pos = 0;
  while (pos < kept.size()) {
    size_t end = kept.find('\n', pos);
    if (end == std::string::npos) end = kept.size();
    if (end > pos) ids.push_back(kept.substr(pos, end - pos));
    pos = end + 1;
  }
  ids.push_back(transactionId);
  const size_t first = ids.size() > CreditedKept ? ids.size() - CreditedKept : 0;
  std::string text;
  for (size_t i = first; i < ids.size(); ++i) text += ids[i] + "\n";
  prefs->SetString(CreditedKey, text);
}

void IAPManager::OnPurchaseFailed(const platform::Product&, platform::PurchaseFailureReason) {}

void IAPManager::RestorePurchases() {
  if (!IsInitialized()) return;
  extensionProvider->RestoreTransactions([this](bool success) { OnTransactionsRestored(success); });
}

void IAPManager::OnTransactionsRestored(bool) {}

void IAPManager::OnDeffered(const platform::Product&) {}
