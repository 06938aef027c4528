#pragma once
#include <map>
#include <string>
#include <vector>

#include "backend/headless/ScriptedAnswer.h"
#include "platform/AnswerQueue.h"
#include "platform/StoreService.h"

namespace backend {

/// A store for tests that answers as its script says. Products get the prices of `prices`
/// (an id without one is not for sale); purchases answer Succeed (completed), Fail (payment
/// declined), Cancel (the player cancelled) or Never. Purchases in `unfinished` are handed
/// over again right after initialisation, as after a restart, until the game completes them;
/// each hand-over carries a transaction id of its own ("scripted-1", "scripted-2", ...).
class ScriptedStore : public platform::StoreService,
                      public platform::StoreController,
                      public platform::AppleExtensions {
 public:
  ScriptedStore();

  void Initialize(platform::StoreListener& listener, const std::vector<platform::ProductDefinition>& products) override;
  void RemoveListener(platform::StoreListener& listener) override;
  void Poll() override { answers.Poll(); }

  const std::vector<platform::Product>& Products() const override { return products; }
  const platform::Product* WithId(const std::string& productId) const override;
  void InitiatePurchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const platform::Product& product) override;

  void RestoreTransactions(std::function<void(bool)> callback) override;
  void RegisterPurchaseDeferredListener(std::function<void(const platform::Product&)> listener) override;

  std::map<std::string, std::string> prices;
  AnswerScript initialize;
  AnswerScript purchase;
  std::vector<std::string> unfinished;

  // What the game asked for.
  int initializeCalls = 0;
  std::vector<std::string> purchases;
  /// Purchases the game answered Complete (or confirmed later).
  std::vector<std::string> consumed;
  int restoreCalls = 0;

 private:
  void Complete(const platform::Product& product);

  int transactions = 0;
  platform::StoreListener* listener = nullptr;
  std::vector<platform::Product> products;
  platform::AnswerQueue answers;
};

}  // namespace backend
