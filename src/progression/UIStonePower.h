#pragma once
#include "progression/UIUpgrade.h"

/// The power stone row: one more second of the power stone per level.
class UIStonePower : public UIUpgrade {
 public:
  ENGINE_COMPONENT(UIStonePower)

  void UpdateDescription() override;
};
