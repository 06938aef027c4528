#pragma once

/// The achievements. MagicUpgrade ... HerosStone count the levels of the upgrade kind with the
/// same number, MonsterHunting the hunted monsters, HeroCreating the created heroes; the last
/// five are one-time reports to the game service.
enum class AchievementId {
  MagicUpgrade = 0,
  MagicPower = 1,
  MagicCritical = 2,
  PowerStone = 3,
  MagicAutoFire = 4,
  WizardArousal = 5,
  WizardArousalUpgrade = 6,
  HeroesPower = 7,
  HeroesAutoFire = 8,
  HerosStone = 9,
  MonsterHunting = 10,
  HeroCreating = 11,
  ArousalCrystal = 12,
  SpaceMonsterHunting = 13,
  AutoFireItem = 14,
  FirstMonsterHunting = 15,
  FirstMagicUpgrade = 16,
};

/// What an achievement grade pays.
enum class RewardType {
  Gold = 0,
  PowerStone = 1,
  HeroStone = 2,
  AutoFire = 3,
  ArousalCrystal = 4,
};
