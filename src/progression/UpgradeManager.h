#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

/// A stand-alone cost label, apart from the upgrade popup: every frame it writes the item's
/// name, count, cost and click power into its text and tints its own image by whether the
/// slider beside it is full. Nothing in the game creates it or changes its numbers; a scene
/// that places it sets them.
///
/// The engine has no slider widget and no scene of the game places this label, so the
/// slider's value (0-100) is a setting of its own here, `sliderValue`.
class UpgradeManager : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(UpgradeManager)

  /// The label's text; the child "Text" when the scene names none.
  engine::Text* itemInfo = nullptr;
  int32_t cost = 0;
  int32_t count = 0;
  int32_t clickPower = 0;
  std::string itemName;
  engine::Color standard = engine::Color::White();
  engine::Color affordable = engine::Color::White();
  float baseCost = 0;
  float sliderValue = 0;

  /// Does nothing.
  void PurchasedUpgrade() {}

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Image* image = nullptr;
};
