#pragma once
#include <array>
#include <cstdint>

#include "shop/UIShop.h"

class UIItemUnit;

/// The item shop: five fixed offers that turn rubies into arousal crystals or large amounts of
/// gold. It stays open after a purchase and refreshes the screen under it.
class UIItemShop : public UIShop {
 public:
  ENGINE_COMPONENT(UIItemShop)

  static constexpr int ItemCount = 5;
  /// Price of each offer in rubies.
  static constexpr std::array<int, ItemCount> rubys{1, 5, 10, 50, 100};
  /// Crystals granted by offers 0 and 1; the figure in the text of the gold offers.
  static constexpr std::array<uint64_t, ItemCount> items{5, 25, 5, 3, 6};
  /// Gold granted by offers 2, 3 and 4.
  static constexpr std::array<uint64_t, 3> golds{50000000000ULL, 300000000000ULL, 600000000000ULL};

  /// The ruby-shop tab.
  void OnClickRubyShopButton();
  /// The buy button of offer `index`; too few rubies shows a notice and buys nothing.
  void OnClickBuyButton(int index);

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::array<UIItemUnit*, ItemCount> units{};
};
