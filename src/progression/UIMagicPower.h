#pragma once
#include "progression/UIUpgrade.h"

/// The magic power row: a stronger and bigger wizard shot.
class UIMagicPower : public UIUpgrade {
 public:
  ENGINE_COMPONENT(UIMagicPower)

  void UpdateDescription() override;
};
