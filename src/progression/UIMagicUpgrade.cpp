/*
 * Carries out what follows the purchase of a magic level: the look is chosen, the battle's magic
 * is made again, the presentation is shown and the level is reported. Nothing of this happens
 * unless BuyIfPossible returns true.
 */
#include "progression/UIMagicUpgrade.h"

#include "battle/BattleMath.h"
#include "battle/Game.h"
#include "data/DataManager.h"
#include "data/MyInfo.h"
#include "data/Upgrades.h"
#include "framework/PopupManager.h"
#include "progression/UIComplete.h"

namespace {
// Past the last look, the magic wears one of these looks (the last one excepted).
constexpr int FirstDrawnLook = 30, LastDrawnLook = 109;
constexpr int FirstMagicUpgradeFlag = 4;
}  // namespace

void UIMagicUpgrade::UpdateDescription() {
  if (const auto* bullet = dynamic_cast<const MagicBullet*>(upgrade)) WriteDescription(bullet->gold);
}

void UIMagicUpgrade::OnClickUpgradeButton() {
  if (!BuyIfPossible(true, {}) || !myInfo) return;
  const int level = myInfo->GetLevel(static_cast<int>(UpgradeType::MagicUpgrade));
  // There are 110 looks, so level 110 still has its own and level 111 is the first to draw one.
  if (level > DataManager::TotalMagicCount) {
    myInfo->SetAutoFire(BattleMath::Random().Range(FirstDrawnLook, LastDrawnLook + 1));
    myInfo->SaveEx();
  }
  Game* game = GetGame();
  if (game) {
    // Comes after the drawn look is stored, so that the new magic can wear it.
    game->RecreateMagic();
    game->ShowIcon(Game::IconType::Magics, true);
  }
  if (PopupManager* popups = PopupManager::Instance()) {
    popups->Show(PopupType::Complete);
    if (auto* complete = popups->GetPopup<UIComplete>(PopupType::Complete)) complete->Set(true, 0, nullptr);
  }
  // The presentation needs no battle, but the reports below go through it.
  if (!game) return;
  game->ReportMagicLevel(level);
  // Sent until the service once confirms it, which clears the flag.
  if (myInfo->GetFlag(FirstMagicUpgradeFlag))
    game->ReportAchievement(AchievementId::FirstMagicUpgrade, 100, FirstMagicUpgradeFlag);
}
