/*
 * Describes the magic power row by the power value of its upgrade.
 */
#include "progression/UIMagicPower.h"

#include "data/Upgrade.h"

void UIMagicPower::UpdateDescription() {
  if (upgrade) WriteDescription(upgrade->power);
}
