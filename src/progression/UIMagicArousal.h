#pragma once
#include "progression/UIUpgrade.h"

/// The arousal row: fewer taps fill the arousal gauge. Needs a magic critical level.
class UIMagicArousal : public UIUpgrade {
 public:
  ENGINE_COMPONENT(UIMagicArousal)

  void UpdateDescription() override;
  void UpdateButtonLabel() override;
  void OnClickUpgradeButton() override;
  /// Rewrites the description with the arousal seconds `duration` (from the next row).
  void UpdateDuration(float duration);

 protected:
  void Update() override;
};
