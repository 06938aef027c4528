// The game's half of bench/side_by_side.sh: the same operand pairs and the same two records
// as bench/runtime/SideBySide.cs, timed through our Decimal, formatting and record code.
//
//   side_by_side pairs FILE   writes the operand pairs (one "a b" line each)
//   side_by_side run FILE     times every operation over them and the save and load of the
//                             two records; prints "name nanoseconds-per-operation checksum"
//
// The checksums cover every result (bits, texts, stored texts), so the two sides must print
// the same ones: a difference in a result shows up next to the timing it belongs to.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "MixedOperands.h"
#include "core/Decimal.h"
#include "core/Format.h"
#include "core/Log.h"
#include "data/LocalData.h"
#include "data/LocalDataEx.h"
#include "data/PrefsSerializer.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Services.h"

using core::Decimal;

namespace {

constexpr size_t PairCount = 10000;
constexpr const char* DataKey = "com.quillory.orvalith.myinfo";
constexpr const char* DataExKey = "com.quillory.orvalith.myinfoex";

// ---- operands

int WritePairs(const char* path) {
  std::ofstream out(path);
  for (const auto& [a, b] : bench::MixedPairs(PairCount)) out << a.ToString() << ' ' << b.ToString() << '\n';
  return out ? 0 : 1;
}

// ---- timing

uint64_t Mix(uint64_t hash, uint64_t value) {
  hash ^= value;
  return hash * 0x100000001B3ull;
}
uint64_t MixBits(uint64_t hash, const Decimal& d) {
  const uint32_t flags = (static_cast<uint32_t>(d.Scale()) << 16) | (d.IsNegative() ? 0x80000000u : 0u);
  hash = Mix(hash, d.Lo());
  hash = Mix(hash, d.Mid());
  hash = Mix(hash, d.Hi());
  return Mix(hash, flags);
}
uint64_t MixText(uint64_t hash, const std::string& text) {
  for (unsigned char c : text) hash = Mix(hash, c);
  return Mix(hash, 0xFF);
}

/// Runs pass() until at least 0.3 s and 5 passes have gone by and reports the fastest pass,
/// per operation; the first pass warms up and is not counted.
template <class Pass>
void Time(const char* name, size_t operations, Pass pass) {
  using Clock = std::chrono::steady_clock;
  uint64_t checksum = pass();
  double best = 1e300;
  const auto start = Clock::now();
  for (int round = 0; round < 5 || Clock::now() - start < std::chrono::milliseconds(300); ++round) {
    const auto t0 = Clock::now();
    checksum = pass();
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
    best = std::min(best, ns);
  }
  std::printf("%s %.2f %016llx\n", name, best / static_cast<double>(operations),
              static_cast<unsigned long long>(checksum));
}

template <class Op>
void TimeBinary(const char* name, const std::vector<std::pair<Decimal, Decimal>>& pairs, Op op) {
  Time(name, pairs.size(), [&] {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const auto& [a, b] : pairs) hash = MixBits(hash, op(a, b));
    return hash;
  });
}

// The mid-game player both sides build through the same calls.
LocalData Player() {
  LocalData record = LocalData::NewPlayer();
  record.Id = 7;
  record.CertKey = "1766457600";
  record.BgmSound = false;
  record.Story = false;
  record.Gold = *Decimal::Parse("123456789012.345");
  record.Touch = 42;
  record.PowerStone = 3;
  record.HeroStone = 2;
  record.Crystal = 17;
  record.Ruby = 140;
  const int levels[] = {57, 20, 3, 2, 0, 1, 0, 5, 0, 1, 0};
  for (int i = 0; i < 11; ++i) record.Levels.Set(i, levels[i]);
  for (int hero : {1, 3, 4, 7, 2, 9}) record.Heroes.Add(hero);
  for (int item = 4; item <= 10; ++item) record.Items.Set(item, 3 * item);
  record.Items.Set(6, 0);
  record.Monster = 250;
  return record;
}

LocalDataEx PlayerEx() {
  LocalDataEx record = LocalDataEx::NewPlayer();
  record.AutoFire = 57;
  const bool flags[] = {false, true, false, true, false};
  for (int i = 0; i < 5; ++i) record.Flags.Set(i, flags[i]);
  const uint8_t grades[] = {2, 1, 0, 10, 0, 8, 0, 3, 0, 1, 20, 4};
  for (int i = 0; i < 12; ++i) record.Achievements.Set(i, grades[i]);
  return record;
}

int Run(const char* path) {
  std::ifstream in(path);
  std::vector<std::pair<Decimal, Decimal>> pairs;
  std::string a, b;
  while (in >> a >> b) pairs.emplace_back(*Decimal::Parse(a), *Decimal::Parse(b));
  if (pairs.empty()) {
    std::fprintf(stderr, "side_by_side: no operand pairs in %s\n", path);
    return 1;
  }
  core::SetLogEnabled(false);

  TimeBinary("add", pairs, [](const Decimal& x, const Decimal& y) { return x + y; });
  TimeBinary("subtract", pairs, [](const Decimal& x, const Decimal& y) { return x - y; });
  TimeBinary("multiply", pairs, [](const Decimal& x, const Decimal& y) { return x * y; });
  TimeBinary("divide", pairs, [](const Decimal& x, const Decimal& y) { return x / y; });
  Time("compare", pairs.size(), [&] {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const auto& [x, y] : pairs) hash = Mix(hash, static_cast<uint64_t>(Decimal::Compare(x, y) + 1));
    return hash;
  });
  Time("text", pairs.size(), [&] {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const auto& pair : pairs) hash = MixText(hash, pair.first.ToString());
    return hash;
  });
  std::string formatted;
  Time("N0", pairs.size(), [&] {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const auto& pair : pairs) {
      core::FormatTo(formatted, "{0:N0}", pair.first);
      hash = MixText(hash, formatted);
    }
    return hash;
  });

  platform::MemoryPrefsStore prefs;
  platform::GetServices().prefs = &prefs;
  const LocalData player = Player();
  const LocalDataEx playerEx = PlayerEx();
  constexpr size_t Records = 200;
  Time("save", Records, [&] {
    for (size_t i = 0; i < Records; ++i) {
      PrefsSerializer::Save(DataKey, player);
      PrefsSerializer::Save(DataExKey, playerEx);
    }
    return MixText(MixText(0xCBF29CE484222325ull, *prefs.GetString(DataKey)), *prefs.GetString(DataExKey));
  });
  Time("load", Records, [&] {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (size_t i = 0; i < Records; ++i) {
      const auto data = PrefsSerializer::Load<LocalData>(DataKey);
      const auto dataEx = PrefsSerializer::Load<LocalDataEx>(DataExKey);
      hash = Mix(hash, static_cast<uint64_t>(data ? data->Monster : -1));
      hash = Mix(hash, static_cast<uint64_t>(dataEx ? dataEx->AutoFire : -1));
    }
    return hash;
  });
  platform::GetServices().prefs = nullptr;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[1] : "";
  if (mode == "pairs") return WritePairs(argv[2]);
  if (mode == "run") return Run(argv[2]);
  std::fprintf(stderr, "usage: side_by_side pairs FILE | run FILE\n");
  return 2;
}
