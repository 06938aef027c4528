#pragma once
#include "data/StringKeys.h"

/// The texts of one language: one UTF-8 text per key and the five look-up tables. Built once
/// and never changed; every pointer stays valid for the life of the process.
struct StringTable {
  static constexpr int UpgradeCount = 12;
  static constexpr int MagicCount = 110;
  static constexpr int MonsterCount = 150;
  static constexpr int HeroCount = 10;
  static constexpr int ItemCount = 10;

#define ORVALITH_STRING_FIELD(key) const char* key = "";
  ORVALITH_STRING_KEYS(ORVALITH_STRING_FIELD)
#undef ORVALITH_STRING_FIELD

  /// Row = upgrade type, column 0 = title, column 1 = description (a format).
  const char* Upgrades[UpgradeCount][2] = {};
  /// Index = magic look number - 1.
  const char* MagicNames[MagicCount] = {};
  /// Index = monster kind 0-149: five entries per family.
  const char* MonsterNames[MonsterCount] = {};
  /// Index = hero number - 1.
  const char* HeroNames[HeroCount] = {};
  /// Index = item type - 1.
  const char* ItemNames[ItemCount] = {};
};
