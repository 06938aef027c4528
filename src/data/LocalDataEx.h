#pragma once
#include <cstdint>
#include <vector>

#include "core/NetList.h"

/// The second saved player record (key "com.quillory.orvalith.myinfoex"). A default-made record
/// holds the new-player values.
struct LocalDataEx {
  /// Magic look shown while the magic level is above 110.
  int32_t AutoFire = 1;
  /// One per one-time achievement; true while the game service has not confirmed it. 5 entries.
  core::NetList<bool> Flags{true, true, true, true, true};
  /// Collected grade per achievement; 12 entries.
  core::NetList<uint8_t> Achievements = core::NetList<uint8_t>::FromArray(std::vector<uint8_t>(12, 0));

  /// The new-player record, built the way the stored bytes of a first start show it (flags added
  /// one by one: capacity 8, version 5; grades made from a 12-entry array: capacity 12, version 0).
  static LocalDataEx NewPlayer() { return LocalDataEx{}; }
};
