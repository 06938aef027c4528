#pragma once
#include "progression/UIUpgrade.h"

/// The stage row: its level is the current stage, and buying it replaces the monster at once with
/// the next stage's.
class UIMonsterUpgrade : public UIUpgrade {
 public:
  ENGINE_COMPONENT(UIMonsterUpgrade)

  void UpdateInfo() override;
  void UpdateButtonLabel() override;
  void OnClickUpgradeButton() override;
  /// The stage moved on by a hunt: price and texts follow it, unless the row is complete.
  void UpdateMonsterUpgradeInfo();
};
