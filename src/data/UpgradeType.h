#pragma once

/// The upgrade kinds, by the index of their stored level (MagicUpgrade ... HeroStonePower);
/// CrystalArousal has no stored level and MonsterUpgrade takes its level from the stage.
enum class UpgradeType {
  MagicUpgrade = 0,
  MagicPower = 1,
  MagicCritical = 2,
  StonePower = 3,
  AutoAttack = 4,
  MagicArousal = 5,
  MagicArousalUpgrade = 6,
  HeroPower = 7,
  HeroUpgrade = 8,
  HeroStonePower = 9,
  CrystalArousal = 10,
  MonsterUpgrade = 11,
};
