#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The phone's in-app purchase service, shaped like the stores' own SDKs: the game hands over
// its product ids and types and a listener; the store answers on a later frame with a
// controller (the products with their localised prices, purchases) and the App Store
// extension (restore, deferred purchases). Every answer reaches the listener on the game's
// frame, from the service's Poll, never from another thread.

enum class ProductType { Consumable, NonConsumable, Subscription };

/// A product the game asks the store for.
struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
};

/// A product as the store knows it.
struct Product {
  std::string id;
  ProductType type = ProductType::Consumable;
  /// The price as the store writes it in the player's currency ("$0.99", "₩1,200").
  std::string localizedPriceString;
  std::string localizedTitle;
  bool availableToPurchase = false;
  /// The purchase's own id, unique at the store, when the product is handed over in
  /// ProcessPurchase (the same again when an unfinished purchase is handed over after a
  /// restart); empty otherwise.
  std::string transactionId;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown
};

/// What the game answers for a completed purchase: Complete lets the store consume it at
/// once; Pending keeps it until ConfirmPendingPurchase (and hands it over again, with the same
/// transaction id, at the next start until then).
enum class PurchaseProcessingResult { Complete, Pending };

/// The store's products and purchases, handed over once initialisation succeeds.
class StoreController {
 public:
  virtual ~StoreController() = default;
  /// The products in the order the game defined them.
  virtual const std::vector<Product>& Products() const = 0;
  /// The product with this id, or nullptr.
  virtual const Product* WithId(const std::string& productId) const = 0;
  /// Starts the store's own purchase dialog; the answer is ProcessPurchase or OnPurchaseFailed.
  virtual void InitiatePurchase(const std::string& productId) = 0;
  /// Completes a purchase the game answered with Pending: the product as ProcessPurchase
  /// handed it over (its transaction id names the purchase).
  virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

/// The App Store's extension; elsewhere it answers at once and does nothing.
class AppleExtensions {
 public:
  virtual ~AppleExtensions() = default;
  /// Hands unfinished purchases over again through ProcessPurchase; `callback` says whether
  /// the request went through.
  virtual void RestoreTransactions(std::function<void(bool)> callback) = 0;
  /// Called with a purchase that waits for approval (Ask to Buy).
  virtual void RegisterPurchaseDeferredListener(std::function<void(const Product&)> listener) = 0;
};

/// What the game hears from the store.
class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized(StoreController& controller, AppleExtensions& extensions) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  /// Once per completed purchase, also for one left unfinished by an earlier run (answered
  /// right after OnInitialized).
  virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
  /// A purchase that failed or that the player cancelled (UserCancelled).
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class StoreService {
 public:
  virtual ~StoreService() = default;
  /// Starts initialisation with the game's products; the answer goes to `listener`.
  virtual void Initialize(StoreListener& listener, const std::vector<ProductDefinition>& products) = 0;
  /// The listener hears nothing more (it is going away), nor do the callbacks handed over
  /// through the controller and the extension; answers still on their way are dropped.
  virtual void RemoveListener(StoreListener& listener) = 0;
  /// Delivers the answers that are due; the engine calls it once per frame (PollServices).
  virtual void Poll() = 0;
};

const char* ToString(PurchaseFailureReason reason);
const char* ToString(InitializationFailureReason reason);

}  // namespace platform
