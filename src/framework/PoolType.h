#pragma once

/// The object pools of the battle, by what they hold.
enum class PoolType {
  Magic = 0,
  Hero1, Hero2, Hero3, Hero4, Hero5, Hero6, Hero7, Hero8, Hero9, Hero10,
  Score = 11,
  Spark = 12,
};
