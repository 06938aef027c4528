#pragma once
#include <array>

#include "shop/UIShop.h"

class UIProduct;

/// The ruby shop: five offers of the store's products with their localised prices. A buy
/// button starts the store's purchase; rubies are credited when the store reports it complete
/// (IAPManager).
class UIRubyShop : public UIShop {
 public:
  ENGINE_COMPONENT(UIRubyShop)

  static constexpr int ProductCount = 5;
  /// Rubies credited per product, by product index.
  static constexpr std::array<int, ProductCount> rubies{10, 22, 36, 65, 140};

  /// Rubies credited for product `index`; 0 outside the table.
  static int GetRuby(int index);

  /// The buy button of offer `index`: the store's purchase, when the store has the product.
  void OnClickBuyButton(int index);
  /// The item-shop tab.
  void OnClickItemShopButton();

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::array<UIProduct*, ProductCount> productList{};
};
