#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/ManagerSingleton.h"
#include "platform/StoreService.h"

/// The game's bridge to the phone's store: five consumable ruby products. It starts the store
/// before its first frame, starts purchases for the ruby shop, and credits the rubies when the
/// store reports a purchase complete, refreshing whichever screen shows them and telling the
/// player. A purchase is answered Pending and confirmed to the store only once the save that
/// holds its rubies is on the disk, so a crash in between cannot lose them: the store hands
/// the purchase over again at the next start. The same save keeps the purchase's transaction
/// id, so a purchase handed over again after its rubies were saved is confirmed without
/// crediting them twice. The store's answers arrive on the frame, from the engine's poll of
/// the services.
class IAPManager : public ManagerSingleton<IAPManager>, public platform::StoreListener {
 public:
  ENGINE_NAMED_COMPONENT(IAPManager)

  static constexpr int ProductCount = 5;
  /// The preference-store key of the transaction ids already credited, newest last; saved in
  /// the same write as the rubies.
  static constexpr const char* CreditedKey = "com.quillory.orvalith.purchases";
  /// How many credited transaction ids are kept.
  static constexpr size_t CreditedKept = 32;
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
  /// Credits the product's rubies (unless this transaction was credited already) and answers
  /// Pending; the purchase is confirmed once the save holding the rubies is written. A
  /// product the game does not sell credits nothing and is answered Complete.
  platform::PurchaseProcessingResult ProcessPurchase(const platform::Product& product) override;
  /// Purchases credited and waiting for their save before they are confirmed.
  size_t AwaitingConfirmation() const { return awaiting.size(); }
  /// Nothing is shown: the store's own dialog told the player.
  void OnPurchaseFailed(const platform::Product& product, platform::PurchaseFailureReason reason) override;

 protected:
  void Start() override;
  /// Confirms the purchases whose save is written.
  void Update() override;

 private:
  struct Awaiting {
    platform::Product product;
    uint64_t saveTicket;
  };

  static bool IsCredited(const std::string& transactionId);
  static void KeepCredited(const std::string& transactionId);

  platform::StoreController* storeController = nullptr;
  platform::AppleExtensions* extensionProvider = nullptr;
  platform::StoreService* listeningTo = nullptr;
  bool isInitializing = false;
  std::vector<Awaiting> awaiting;
};
