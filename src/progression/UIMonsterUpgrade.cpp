/*
 * Runs the stage row, which reads its level from the player's stage and not from GetLevel. A
 * purchase and a stage gained by hunting refresh the row in the same way, but only the purchase
 * pays the cost, plays the sound and notifies the battle.
 */
#include "progression/UIMonsterUpgrade.h"

#include "battle/Game.h"
#include "data/MyInfo.h"
#include "data/Upgrade.h"
#include "framework/PopupManager.h"
#include "framework/SoundManager.h"
#include "progression/UIUpgradeManager.h"

void UIMonsterUpgrade::UpdateInfo() {
  if (!myInfo || !upgrade) return;
  WriteLevel(Strings::Get().Stage, myInfo->Monster());
  WritePrice(myInfo->Monster() >= upgrade->maxLevel);
}

void UIMonsterUpgrade::UpdateButtonLabel() {
  if (myInfo && upgrade) SetButtonFor(myInfo->Monster(), upgrade->maxLevel, true);
}

void UIMonsterUpgrade::OnClickUpgradeButton() {
  if (type == ButtonType::Complete || !myInfo || !upgrade) return;
  if (!HasEnoughGold()) {
    ShowMessage(Strings::Get().NotEnoughGold);
    return;
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayLocal("Upgrade", false);
  // The cost must be read before LevelUp moves the upgrade to the new stage, or the player would
  // pay the following price.
  myInfo->LevelUpMonster(upgrade->cost);
  upgrade->LevelUp(myInfo->Monster());
  UpdateInfo();
  UpdateDescription();
  UpdateButtonLabel();
  if (upgradeManager) upgradeManager->UpdateGold();
  if (Game* game = GetGame()) game->UpgradeMonsterComplete();
  if (PopupManager* popups = PopupManager::Instance()) popups->Shake();
}

void UIMonsterUpgrade::UpdateMonsterUpgradeInfo() {
  if (type == ButtonType::Complete || !myInfo || !upgrade) return;
  // The upgrade has to follow the stage before the texts are written, since they read from it.
  upgrade->LevelUp(myInfo->Monster());
  UpdateInfo();
  UpdateDescription();
  UpdateButtonLabel();
}
