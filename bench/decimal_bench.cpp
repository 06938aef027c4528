/*
 * Times single Decimal operations: arithmetic and comparison over mixed operand pairs, a running
 * same-scale sum, text output and conversion from float. Operands are prepared before the timed
 * loops, and results go through DoNotOptimize so the compiler cannot drop the work.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "MixedOperands.h"
#include "core/Decimal.h"

using core::Decimal;

namespace {

std::vector<Decimal> Operands() {
  // The long entries sit at integer limits: the third has the digits of 2^96 - 1, the sixth is
  // 2^64 - 1. Each text must parse, since the result is dereferenced unchecked.
  const char* texts[] = {"1234567.89", "0.5", "79228162514264337.593543950335", "3", "-42.125", "18446744073709551615",
                         "0.0000001", "987654321.0123456789"};
  std::vector<Decimal> values;
  for (const char* t : texts) values.push_back(*Decimal::Parse(t));
  return values;
}

// 10,000 pairs of the game's own spread (bench/MixedOperands.h), walked in order.
template <class Op>
void RunPairs(benchmark::State& state, Op op) {
  // Each lambda instantiates its own copy, built on first use; the default seed makes all copies
  // equal, so the operators meet the same operands.
  static const auto pairs = bench::MixedPairs(10000);
  size_t i = 0;
  for (auto _ : state) {
    const auto& [a, b] = pairs[i];
    benchmark::DoNotOptimize(op(a, b));
    if (++i == pairs.size()) i = 0;
  }
}

void BM_AddSameScale(benchmark::State& state) {
  Decimal gold = Decimal::FromUInt64(1000);
  const Decimal hit = Decimal::FromUInt64(12345);
  for (auto _ : state) {
    gold += hit;
    benchmark::DoNotOptimize(gold);
  }
}
BENCHMARK(BM_AddSameScale);

void BM_AddMixed(benchmark::State& state) { RunPairs(state, [](const Decimal& a, const Decimal& b) { return a + b; }); }
BENCHMARK(BM_AddMixed);

void BM_SubtractMixed(benchmark::State& state) {
  RunPairs(state, [](const Decimal& a, const Decimal& b) { return a - b; });
}
BENCHMARK(BM_SubtractMixed);

void BM_MultiplyMixed(benchmark::State& state) { RunPairs(state, [](const Decimal& a, const Decimal& b) { return a * b; }); }
BENCHMARK(BM_MultiplyMixed);

// No divisor is zero: MixedPairs drops such pairs.
void BM_DivideMixed(benchmark::State& state) { RunPairs(state, [](const Decimal& a, const Decimal& b) { return a / b; }); }
BENCHMARK(BM_DivideMixed);

void BM_CompareMixed(benchmark::State& state) {
  RunPairs(state, [](const Decimal& a, const Decimal& b) { return Decimal::Compare(a, b); });
}
BENCHMARK(BM_CompareMixed);

void BM_ToString(benchmark::State& state) {
  const std::vector<Decimal> values = Operands();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(values[i++ % values.size()].ToString());
}
BENCHMARK(BM_ToString);

void BM_FromFloat(benchmark::State& state) {
  float f = 0.8053066f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Decimal::FromFloat(f));
    // Varies the input until f reaches 16777216 (2^24), where adding 1 rounds back to the same
    // float.
    f += 1.0f;
  }
}
BENCHMARK(BM_FromFloat);

}  // namespace

BENCHMARK_MAIN();
