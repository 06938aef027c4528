/*
 * Passes a fixed clip name to the sound manager, and does nothing without one.
 */
#include "battle/UIStarEffect.h"

#include "framework/SoundManager.h"

void UIStarEffect::OnPlayStarSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayLocal("AFG3200", false);
}
