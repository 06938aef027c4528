/*
 * Looks up the source on each call, so one wired later replaces the fallback.
 */
#include "battle/BattleMath.h"

#include "platform/Services.h"

platform::RandomSource& BattleMath::Random() {
  if (platform::RandomSource* r = platform::GetServices().random) return *r;
  static platform::RandomSource fallback;
  return fallback;
}
