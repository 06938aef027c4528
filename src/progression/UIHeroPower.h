#pragma once
#include "progression/UIUpgrade.h"

/// The hero power row: stronger hero shots. Needs a hero.
class UIHeroPower : public UIUpgrade {
 public:
  ENGINE_COMPONENT(UIHeroPower)

  void UpdateDescription() override;
  void UpdateButtonLabel() override;
  void OnClickUpgradeButton() override;

 protected:
  void Update() override;
};
