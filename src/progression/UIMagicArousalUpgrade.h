#pragma once
#include "progression/UIUpgrade.h"

/// The arousal duration row: one more second of arousal per level, shown in the arousal row too.
/// Needs a magic critical level.
class UIMagicArousalUpgrade : public UIUpgrade {
 public:
  ENGINE_COMPONENT(UIMagicArousalUpgrade)

  void UpdateDescription() override;
  void UpdateButtonLabel() override;
  void OnClickUpgradeButton() override;

 protected:
  void Update() override;
};
