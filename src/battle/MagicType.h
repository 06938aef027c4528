#pragma once

/// The kind of a shot; it decides the look of its score number.
enum class MagicType {
  Normal = 0,
  Critical = 1,
  PowerStone = 2,
  HeroStone = 3,
  SuperPowerStone = 4,
  ArousalCrystal = 5,
};

/// Who fires a shot.
enum class WizardType {
  Doctor = 0,
  Hero = 1,
};
