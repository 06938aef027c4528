#pragma once
#include <cstdint>
#include <string>

#include "core/Decimal.h"
#include "core/NetDictionary.h"
#include "core/NetList.h"

/// The first saved player record (key "com.quillory.orvalith.myinfo"). A default-made record
/// holds the new-player values.
struct LocalData {
  uint32_t Id = 0;
  /// Unix seconds of the last collected timed bonus as decimal digits; empty before the first.
  std::string CertKey;
  bool BgmSound = true;
  bool EffectSound = true;
  bool Story = true;
  core::Decimal Gold;
  int32_t Touch = 0;
  int32_t PowerStone = 0;
  int32_t HeroStone = 0;
  int32_t Crystal = 1;
  int32_t Ruby = 3;
  /// Upgrade levels by upgrade type; 11 entries, the last one unused.
  core::NetList<int32_t> Levels{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  /// Numbers (1-10) of the created heroes, in order of creation.
  core::NetList<int32_t> Heroes;
  /// Count per material item type.
  core::NetDictionary Items;
  int32_t Monster = 1;

  /// The new-player record, built the way the stored bytes of a first start show it (levels
  /// added one by one: capacity 16, version 11; empty hero list and item map).
  static LocalData NewPlayer() { return LocalData{}; }
};
