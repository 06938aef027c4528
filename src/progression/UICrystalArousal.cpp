/*
 * Gives the upgrade row a fixed label and makes its button play a rewarded video: success pays
 * crystals through the battle, failure changes nothing.
 */
#include "progression/UICrystalArousal.h"

#include "battle/Game.h"
#include "framework/Widgets.h"
#include "shop/AdsManager.h"

void UICrystalArousal::UpdateInfo() {
  SetText(levelText, "");
  SetText(goldText, Strings::Get().CrystalArousal);
}

void UICrystalArousal::OnClickUpgradeButton() {
  if (AdsManager* ads = AdsManager::Instance())
    ads->ShowAd(AdsManager::AdPlacement::rewardedVideo, [this] { OnRewardAds(); }, [this] { OnError(); });
}

void UICrystalArousal::OnRewardAds() {
  if (Game* game = GetGame()) game->AddCrystal();
}

void UICrystalArousal::OnError() {}
