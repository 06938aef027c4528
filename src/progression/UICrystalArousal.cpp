#include "progression/UICrystalArousal.h"

#include "battle/Game.h"
#include "framework/Widgets.h"
#include "platform/AdsService.h"
#include "platform/Services.h"

void UICrystalArousal::UpdateInfo() {
  SetText(levelText, "");
  SetText(goldText, Strings::Get().CrystalArousal);
}

void UICrystalArousal::OnClickUpgradeButton() {
  // Without a video service nothing shows, as when no video is ready.
  if (platform::AdsService* ads = platform::GetServices().ads)
    ads->ShowRewardedVideo("rewardedVideo", [this] { OnRewardAds(); }, [this] { OnError(); });
}

void UICrystalArousal::OnRewardAds() {
  if (Game* game = GetGame()) game->AddCrystal();
}

void UICrystalArousal::OnError() {}
