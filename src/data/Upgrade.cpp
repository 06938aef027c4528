/*
 * Holds the level bookkeeping shared by the upgrade kinds: Init() replays the steps below the
 * current level, LevelUp() adds one, and the base step changes nothing.
 */
#include "data/Upgrade.h"

// A maxProgress of 0 gives step 0 instead of a division by zero; 100 levels in 10 grades give 10.
Upgrade::Upgrade(int level, int maxLevel, int maxProgress, uint64_t cost)
    : level(level), maxLevel(maxLevel), maxProgress(maxProgress), cost(cost),
      step(maxProgress != 0 ? maxLevel / maxProgress : 0) {}

void Upgrade::Calculate(int) {}

void Upgrade::Init() {
  for (int l = 1; l < level; ++l) Calculate(l);
}

void Upgrade::LevelUp(int newLevel) {
  level = newLevel;
  if (level > 1) Calculate(level);
}

float Upgrade::GetPower() const { return 1.0f; }
