/*
 * Describes the critical row by its power and switches the battle's critical upgrade on once a
 * purchase has gone through.
 */
#include "progression/UIMagicCritical.h"

#include "battle/Game.h"
#include "data/Upgrade.h"

void UIMagicCritical::UpdateDescription() {
  if (upgrade) WriteDescription(upgrade->power);
}

void UIMagicCritical::OnClickUpgradeButton() {
  if (!BuyIfPossible(true, {})) return;
  // Critical shots start the arousal gauge.
  if (Game* game = GetGame()) game->SetMagicCriticalUpgrade(true);
}
