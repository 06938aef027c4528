#include "backend/headless/ScriptedStore.h"

#include <algorithm>
#include <string>

namespace backend {

ScriptedStore::ScriptedStore()
    : prices{{"quillory_ruby10", "$0.99"},
             {"quillory_ruby20", "$1.99"},
             {"quillory_ruby30", "$2.99"},
             {"quillory_ruby50", "$4.99"},
             {"quillory_ruby100", "$9.99"}} {}

void ScriptedStore::Initialize(platform::StoreListener& l, const std::vector<platform::ProductDefinition>& defs) {
  ++initializeCalls;
  listener = &l;
  const ScriptedAnswer a = initialize.Take();
  if (a.kind == ScriptedAnswer::Kind::Never) return;
  answers.Push(
      [this, a, defs] {
        if (!listener) return;
        if (a.kind != ScriptedAnswer::Kind::Succeed) {
          listener->OnInitializeFailed(platform::InitializationFailureReason::PurchasingUnavailable);
          return;
        }
        products.clear();
        for (const auto& d : defs) {
          auto price = prices.find(d.id);
          products.push_back({d.id, d.type, price != prices.end() ? price->second : "", d.id, price != prices.end(), {}});
        }
        listener->OnInitialized(*this, *this);
        const std::vector<std::string> waiting = unfinished;
        for (const std::string& id : waiting)
          if (const platform::Product* p = WithId(id); p && listener) Complete(*p);
      },
      a.frames);
}

void ScriptedStore::RemoveListener(platform::StoreListener& l) {
  if (listener != &l) return;
  listener = nullptr;
  // Drops whatever is still queued, restore callbacks included, so none of it runs after the
  // listener has gone.
  answers.Clear();
}

const platform::Product* ScriptedStore::WithId(const std::string& productId) const {
  for (const auto& p : products)
    if (p.id == productId) return &p;
  return nullptr;
}

void ScriptedStore::Complete(const platform::Product& listed) {
  auto it = std::find(unfinished.begin(), unfinished.end(), listed.id);
  if (it == unfinished.end()) it = unfinished.insert(unfinished.end(), listed.id);
  platform::Product product = listed;
  product.transactionId = "scripted-" + std::to_string(++transactions);
  if (listener->ProcessPurchase(product) != platform::PurchaseProcessingResult::Complete) return;
  unfinished.erase(std::find(unfinished.begin(), unfinished.end(), product.id));
  consumed.push_back(product.id);
}

void ScriptedStore::InitiatePurchase(const std::string& productId) {
  purchases.push_back(productId);
  const ScriptedAnswer a = purchase.Take();
  if (a.kind == ScriptedAnswer::Kind::Never) return;
  answers.Push(
      [this, a, productId] {
        // Looked up when the answer is due, so a purchase asked for before the products arrived
        // can still succeed. An unknown id gets no answer.
        const platform::Product* p = WithId(productId);
        if (!listener || !p) return;
        switch (a.kind) {
          case ScriptedAnswer::Kind::Succeed: Complete(*p); break;
          case ScriptedAnswer::Kind::Fail:
            listener->OnPurchaseFailed(*p, platform::PurchaseFailureReason::PaymentDeclined);
            break;
          default: listener->OnPurchaseFailed(*p, platform::PurchaseFailureReason::UserCancelled); break;
        }
      },
      a.frames);
}

void ScriptedStore::ConfirmPendingPurchase(const platform::Product& product) {
  auto it = std::find(unfinished.begin(), unfinished.end(), product.id);
  if (it == unfinished.end()) return;
  unfinished.erase(it);
  consumed.push_back(product.id);
}

void ScriptedStore::RestoreTransactions(std::function<void(bool)> callback) {
  ++restoreCalls;
  answers.Push([callback] { if (callback) callback(true); });
}

void ScriptedStore::RegisterPurchaseDeferredListener(std::function<void(const platform::Product&)>) {}

}  // namespace backend
