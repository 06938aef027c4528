#pragma once
#include <cstdint>

namespace platform {

/// The one seedable random source every roll of the game goes through.
/// Integer ranges exclude their maximum; float ranges include both ends.
class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 0x5eed);
  void Seed(uint64_t seed);
  /// Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// Single-precision number in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  /// Single-precision number in [0, 1].
  float Value();
  uint64_t Next();

 private:
  uint64_t state[4];
};

}  // namespace platform
