/*
 * Fills the row's description with the current duration of its upgrade.
 */
#include "progression/UIStonePower.h"

#include "data/Upgrade.h"

void UIStonePower::UpdateDescription() {
  if (upgrade) WriteDescription(upgrade->duration);
}
