/*
 * Fills the hero power row from its upgrade's power and makes its button, gold tracking and
 * purchase depend on HasHero.
 */
#include "progression/UIHeroPower.h"

#include "data/MyInfo.h"
#include "data/Upgrade.h"

void UIHeroPower::UpdateDescription() {
  if (upgrade) WriteDescription(upgrade->power);
}

void UIHeroPower::UpdateButtonLabel() {
  if (myInfo && upgrade) SetButtonFor(myInfo->GetLevel(index), upgrade->maxLevel, HasHero());
}

void UIHeroPower::Update() { FollowGold(HasHero()); }

void UIHeroPower::OnClickUpgradeButton() { BuyIfPossible(HasHero(), Strings::Get().NotHero); }
