#pragma once
#include <array>
#include <string>

#include "framework/ManagerSingleton.h"
#include "platform/StoreService.h"

/// The game's bridge to the phone's store: five consumable ruby products. It starts the store
/// before its first frame, starts purchases for the ruby shop, and credits the rubies when the
/// store reports a purchase complete, refreshing whichever screen shows them. The store's
/// answers arrive on the frame, from the engine's poll of the services.
class IAPManager : public ManagerSingleton<IAPManager>, public platform::StoreListener {
 public:
  ENGINE_NAMED_COMPONENT(IAPManager)

  static constexpr int ProductCount = 5;
  static constexpr std::array<const char*, ProductCount> productIdList{
      "quillory_ruby10", "quillory_ruby20", "quillory_ruby30", "quillory_ruby50", "quillory_ruby100"};

  void Dispose() override;

  /// Starts the store with the five products, unless it is initialised or answering already.
  void Initialize();
  bool IsInitialized() const { return storeController && extensionProvider; }
  /// The index-th product the store holds, or nullptr (not initialised, or no such product).
  const platform::Product* GetProduct(int index) const;
  /// Starts the store's purchase of a product it holds and sells; otherwise nothing.
  void PurchaseProduct(const std::string& productId);
  /// The App Store's restore of unfinished purchases (bound in the scene, if at all).
  void RestorePurchases();
  void OnTransactionsRestored(bool success);
  /// A purchase waiting for approval: nothing to do until it completes.
  void OnDeffered(const platform::Product& product);

  void OnInitialized(platform::StoreController& controller, platform::AppleExtensions& extensions) override;
  void OnInitializeFailed(platform::InitializationFailureReason reason) override;
  /// Credits the product's rubies; every purchase is answered Complete so it can be bought again.
  platform::PurchaseProcessingResult ProcessPurchase(const platform::Product& product) override;
  /// Nothing is shown: the store's own dialog told the player.
  void OnPurchaseFailed(const platform::Product& product, platform::PurchaseFailureReason reason) override;

 protected:
  void Start() override;

 private:
  platform::StoreController* storeController = nullptr;
  platform::AppleExtensions* extensionProvider = nullptr;
  platform::StoreService* listeningTo = nullptr;
  bool isInitializing = false;
};
