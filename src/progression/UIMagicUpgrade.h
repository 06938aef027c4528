#pragma once
#include "progression/UIUpgrade.h"

/// The magic row: each level pays more gold per shot and brings the next magic look, shown by the
/// new-magic presentation; past the last look a look from 30 to 109 is drawn and kept.
class UIMagicUpgrade : public UIUpgrade {
 public:
  ENGINE_COMPONENT(UIMagicUpgrade)

  void UpdateDescription() override;
  void OnClickUpgradeButton() override;
};
