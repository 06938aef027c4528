#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/AnswerQueue.h"
#include "platform/StoreService.h"
#include "platform/SystemService.h"

namespace platform {
class FileSystem;
class PrefsStore;
}

namespace backend {

class ServiceScreen;

/// The desktop's store, behaving like the phone stores' test modes: it sells the game's ruby
/// products at prices in the player's currency (won on a Korean system, dollars otherwise),
/// and a purchase opens a confirmation sheet over the paused game (the product's picture and
/// name, its price; Buy, Decline and Cancel). Buy completes the purchase through the same
/// ProcessPurchase a phone store uses; Decline plays a refused payment (the sheet says so, and
/// its closing answers PaymentDeclined); Cancel and the back key answer UserCancelled. A
/// bought purchase is written down with a transaction id of its own before it is handed over,
/// and crossed out once the game completes or confirms it, so one left unfinished by a quit or
/// a crash is handed over again at the next start, under the same id. Set to fail its
/// start-up, it answers the game's initialisation with PurchasingUnavailable.
class TestStore : public platform::StoreService,
                  public platform::StoreController,
                  public platform::AppleExtensions {
 public:
  static constexpr const char* FileName = "teststore.dat";
  static constexpr const char* DialogTemplate = "Prefabs/Desktop/StoreDialog";

  /// `templateFile` holds the dialog's template; `folder` of `files` (the operating system's
  /// when null) is where unfinished purchases are kept ("" keeps them in memory, for a run
  /// that must not touch the disk).
  TestStore(std::string templateFile, platform::SystemLanguage language, const std::string& folder,
            platform::FileSystem* files = nullptr);

  /// Every later initialisation fails, as a store that cannot be reached.
  void SetFailStartUp(bool fail) { isFailingStartUp = fail; }
  ~TestStore() override;

  void Initialize(platform::StoreListener& listener, const std::vector<platform::ProductDefinition>& products) override;
  void RemoveListener(platform::StoreListener& listener) override;
  void Poll() override { answers.Poll(); }

  const std::vector<platform::Product>& Products() const override { return products; }
  const platform::Product* WithId(const std::string& productId) const override;
  void InitiatePurchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const platform::Product& product) override;

  void RestoreTransactions(std::function<void(bool)> callback) override;
  void RegisterPurchaseDeferredListener(std::function<void(const platform::Product&)> listener) override;

  /// The store's price of a product in the language's currency ("$9.99", "₩12,000"); empty for
  /// a product the store does not sell.
  static std::string PriceText(const std::string& productId, platform::SystemLanguage language);
  /// The product's name as the store lists it ("22 Rubies", "루비 22개"); empty when not sold.
  static std::string TitleText(const std::string& productId, platform::SystemLanguage language);
  /// The picture the store shows for a product; empty when not sold.
  static std::string PictureName(const std::string& productId);
  bool IsDialogOpen() const { return dialog != nullptr; }
  /// Purchases bought but not yet completed by the game, by product id.
  std::vector<std::string> Unfinished() const;

 private:
  struct Purchase {
    long long number;
    std::string productId;
    std::string transactionId;
  };

  void Fail(const std::string& productId, platform::PurchaseFailureReason reason);
  void Buy();
  void Decline();
  void CancelDialog();
  /// Hands unfinished purchase `number` to the game; crossed out once the game completes it.
  void HandOver(long long number);
  std::vector<Purchase> ReadLedger() const;
  void WriteLedger(const std::vector<Purchase>& purchases);
  void Forget(long long number);

  std::string templateFile;
  platform::SystemLanguage language;
  std::unique_ptr<platform::PrefsStore> ledger;
  platform::StoreListener* listener = nullptr;
  std::vector<platform::Product> products;
  bool isInitialized = false;
  platform::AnswerQueue answers;
  ServiceScreen* dialog = nullptr;
  std::string dialogProduct;
  bool isDeclined = false;
  bool isFailingStartUp = false;
};

}  // namespace backend
