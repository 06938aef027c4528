#pragma once
#include "progression/UIUpgrade.h"

/// The arousal crystal row: its button always offers a rewarded video, which pays ten arousal
/// crystals.
class UICrystalArousal : public UIUpgrade {
 public:
  ENGINE_COMPONENT(UICrystalArousal)

  void UpdateInfo() override;
  void OnClickUpgradeButton() override;
  /// The video was watched to the end.
  void OnRewardAds();
  /// The video failed or was left: nothing.
  void OnError();
};
