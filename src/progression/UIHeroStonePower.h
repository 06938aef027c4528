#pragma once
#include "progression/UIUpgrade.h"

/// The hero stone row: one more second of the heroes' barrage per level, complete at level 10.
/// Needs a hero.
class UIHeroStonePower : public UIUpgrade {
 public:
  ENGINE_COMPONENT(UIHeroStonePower)

  /// The level at which the row is complete, for its price line and its button.
  static constexpr int completedLevel = 10;

  void UpdateInfo() override;
  void UpdateDescription() override;
  void UpdateButtonLabel() override;
  void OnClickUpgradeButton() override;

 protected:
  void Update() override;
};
