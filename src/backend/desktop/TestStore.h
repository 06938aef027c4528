#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/AnswerQueue.h"
#include "platform/StoreService.h"
#include "platform/SystemService.h"

namespace platform {
class PrefsStore;
}

namespace backend {

class ServiceScreen;

/// The desktop's store, behaving like the phone stores' test modes: it sells the game's ruby
/// products at prices in the player's currency (won on a Korean system, dollars otherwise),
/// and a purchase opens a confirmation dialog in the game's window (product, price, Buy and
/// Cancel). Buy completes the purchase through the same ProcessPurchase a phone store uses;
/// Cancel and the back key answer UserCancelled. A bought purchase is written down before it
/// is handed over and crossed out once the game completes it, so one left unfinished by a
/// quit is handed over again at the next start, and exactly once.
class TestStore : public platform::StoreService,
                  public platform::StoreController,
                  public platform::AppleExtensions {
 public:
  static constexpr const char* FileName = "teststore.dat";
  static constexpr const char* DialogTemplate = "Prefabs/Desktop/StoreDialog";

  /// `templateFile` holds the dialog's template; `folder` is where unfinished purchases are
  /// kept ("" keeps them in memory, for a run that must not touch the disk).
  TestStore(std::string templateFile, platform::SystemLanguage language, const std::string& folder);
  ~TestStore() override;

  void Initialize(platform::StoreListener& listener, const std::vector<platform::ProductDefinition>& products) override;
  void RemoveListener(platform::StoreListener& listener) override;
  void Poll() override { answers.Poll(); }

  const std::vector<platform::Product>& Products() const override { return products; }
  const platform::Product* WithId(const std::string& productId) const override;
  void InitiatePurchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const std::string& productId) override;

  void RestoreTransactions(std::function<void(bool)> callback) override;
  void RegisterPurchaseDeferredListener(std::function<void(const platform::Product&)> listener) override;

  /// The store's price of a product in the language's currency ("$9.99", "₩12,000"); empty for
  /// a product the store does not sell.
  static std::string PriceText(const std::string& productId, platform::SystemLanguage language);
  bool IsDialogOpen() const { return dialog != nullptr; }
  /// Purchases bought but not yet completed by the game, by product id.
  std::vector<std::string> Unfinished() const;

 private:
  struct Purchase {
    long long number;
    std::string productId;
  };

  void Fail(const std::string& productId, platform::PurchaseFailureReason reason);
  void Buy();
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
};

}  // namespace backend
