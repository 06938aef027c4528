#pragma once
#include "progression/UIUpgrade.h"

/// The magic critical row: critical shots and their strength; the first level starts the arousal
/// gauge.
class UIMagicCritical : public UIUpgrade {
 public:
  ENGINE_COMPONENT(UIMagicCritical)

  void UpdateDescription() override;
  void OnClickUpgradeButton() override;
};
