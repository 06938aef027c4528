/*
 * Produces repeatable random numbers: a seed is spread over four state words, and each draw
 * advances them, so the same seed and the same order of calls give the same results.
 */
#include "platform/RandomSource.h"

namespace platform {
namespace {

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// k must lie between 1 and 63, since shifting a 64-bit value by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

RandomSource::RandomSource(uint64_t seed) { Seed(seed); }

void RandomSource::Seed(uint64_t seed) {
  // SplitMix advances `seed` itself, so each word gets a different value.
  for (auto& s : state) s = SplitMix(seed);
}

// xoshiro256**
uint64_t RandomSource::Next() {
  const uint64_t result = Rotl(state[1] * 5, 7) * 9;
  const uint64_t t = state[1] << 17;
  state[2] ^= state[0];
  state[3] ^= state[1];
  state[1] ^= state[2];
  state[0] ^= state[3];
  state[2] ^= t;
  state[3] = Rotl(state[3], 45);
  return result;
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, because the difference of two ints can overflow an int. Range(-3, 4) gives a
  // span of 7, remainders 0 to 6 and results -3 to 3.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

float RandomSource::Value() {
  // 24 random bits over 2^24 - 1 reach both 0 and 1.
  return static_cast<float>(Next() >> 40) / 16777215.0f;
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace platform
