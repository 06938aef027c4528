/*
 * Pins down the bookkeeping of a growable list and an insertion-ordered integer dictionary, not
 * just their contents: capacity, version counter and hash table size must match a given growth
 * pattern. One half of the tests builds collections by adding, so that growth and versions can be
 * followed step by step. The other half goes through Restore, which takes stored contents and
 * counters as they are and gives an empty result when they contradict each other.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/NetDictionary.h"
#include "core/NetList.h"

namespace {

TEST(NetList, AddGrowsCapacityByDoublingFromFourAndCountsVersions) {
  core::NetList<int32_t> list;
  EXPECT_EQ(list.Capacity(), 0);
  // The first add allocates four slots. After that a full list doubles: the fifth add moves 4 to 8
  // and the ninth moves 8 to 16.
  const int expectedCapacity[] = {4, 4, 4, 4, 8, 8, 8, 8, 16};
  for (int i = 0; i < 9; ++i) {
    list.Add(i * 10);
    EXPECT_EQ(list.Capacity(), expectedCapacity[i]);
    EXPECT_EQ(list.Count(), i + 1);
    EXPECT_EQ(list.Version(), i + 1);
  }
  // An overwrite counts as a change, so nine adds and one Set make version 10. The two refused
  // indexes leave it there.
  EXPECT_TRUE(list.Set(2, 7));
  EXPECT_EQ(list.Version(), 10);
  EXPECT_FALSE(list.Set(9, 1));
  EXPECT_FALSE(list.Set(-1, 1));
  EXPECT_EQ(list.Version(), 10);
  EXPECT_EQ(list[2], 7);
  // Index 9 is just past the count but inside the 16 slots; reading it gives zero instead of
  // failing.
  EXPECT_EQ(list[9], 0);
  EXPECT_TRUE(list.Contains(80));
  EXPECT_FALSE(list.Contains(90));
  std::vector<int32_t> seen;
  for (int32_t v : list) seen.push_back(v);
  EXPECT_EQ(seen, list.ToVector());
  EXPECT_EQ(list.Backing().size(), 16u);
  EXPECT_EQ(list.Backing()[9], 0);
}

TEST(NetList, InitializerAddsAndArrayConstructionDoesNot) {
  // The initializer behaves like five adds, so capacity goes 4, then 8, and the version ends at 5.
  // FromArray takes the array's length as its capacity and starts at version 0.
  const core::NetList<bool> added{true, false, true, true, true};
  EXPECT_EQ(added.Capacity(), 8);
  EXPECT_EQ(added.Version(), 5);
  EXPECT_FALSE(added[1]);
  const auto fromArray = core::NetList<uint8_t>::FromArray(std::vector<uint8_t>(12, 0));
  EXPECT_EQ(fromArray.Capacity(), 12);
  EXPECT_EQ(fromArray.Count(), 12);
  EXPECT_EQ(fromArray.Version(), 0);
}

TEST(NetList, RestoreKeepsTheStoredStateAndRefusesACountBeyondTheArray) {
  auto restored = core::NetList<int32_t>::Restore({1, 3, 0, 0}, 2, 2);
  ASSERT_TRUE(restored);
  EXPECT_EQ(*restored, (core::NetList<int32_t>{1, 3}));
  EXPECT_EQ(restored->Capacity(), 4);
  // Two of the four stored slots are spare, so the third value fits without growth and only the
  // version moves, from 2 to 3.
  restored->Add(5);
  EXPECT_EQ(restored->Capacity(), 4);
  EXPECT_EQ(restored->Version(), 3);
  EXPECT_FALSE((core::NetList<int32_t>::Restore({1, 2}, 3, 0)));
  EXPECT_FALSE((core::NetList<int32_t>::Restore({1, 2}, -1, 0)));
  // The version wraps like the runtime's counter.
  auto wrapping = core::NetList<int32_t>::Restore({0}, 1, INT32_MAX);
  wrapping->Set(0, 1);
  EXPECT_EQ(wrapping->Version(), INT32_MIN);
}

TEST(NetDictionary, KeepsInsertionOrderVersionAndTheRuntimesTableSizes) {
  core::NetDictionary items;
  EXPECT_EQ(items.HashSize(), 0);
  // Growth takes the next table size at or above twice the old one: the fourth key turns 3 into 7
  // (from 6), the eighth turns 7 into 17 (from 14).
  const int32_t sizes[] = {3, 3, 3, 7, 7, 7, 7, 17};
  for (int i = 0; i < 8; ++i) {
    items.Set(10 - i, i);
    EXPECT_EQ(items.HashSize(), sizes[i]) << i;
  }
  // Key 10 went in first. Setting it again raises the version to 9 but keeps its place at the
  // front and adds no entry.
  items.Set(10, 99);
  EXPECT_EQ(items.Version(), 9);
  EXPECT_EQ(items.Count(), 8);
  EXPECT_EQ(items.Entries().front().key, 10);
  EXPECT_EQ(items.Entries().front().value, 99);
  EXPECT_EQ(items.Entries().back().key, 3);
  EXPECT_EQ(items.Get(4), 6);
  EXPECT_EQ(items.Get(42), 0);
  EXPECT_FALSE(items.TryGet(42));
  EXPECT_TRUE(items.ContainsKey(3));

  core::NetDictionary big;
  std::vector<int32_t> chain;
  for (int i = 0; i < 5000; ++i) {
    big.Set(i, i);
    if (chain.empty() || chain.back() != big.HashSize()) chain.push_back(big.HashSize());
  }
  EXPECT_EQ(chain, (std::vector<int32_t>{3, 7, 17, 37, 89, 197, 431, 919, 1931, 4049, 8419}));
  // 5 is prime itself, yet the answer is 7: small sizes come from a list that skips some primes.
  EXPECT_EQ(core::NetDictionary::PrimeAtLeast(5), 7);
  EXPECT_EQ(core::NetDictionary::PrimeAtLeast(7199370), 7199371);
}

TEST(NetDictionary, RestoreKeepsTheStoredSizeAndRefusesInconsistentState) {
  const std::vector<core::NetDictionary::Entry> entries = {{4, 5}, {6, 2}, {7, 0}, {5, 1}};
  auto restored = core::NetDictionary::Restore(entries, 4, 7);
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->Entries(), entries);
  EXPECT_EQ(restored->Version(), 4);
  EXPECT_EQ(restored->HashSize(), 7);
  // A stored size is rounded up to a table size, and grows while the entries go in if too small,
  // as the runtime does when it reads one.
  EXPECT_EQ(core::NetDictionary::Restore(entries, 4, 1)->HashSize(), 7);
  // Size 3 is full after three entries, so the fourth grows it to 7; size 5 is rounded up to 7
  // before any entry goes in.
  EXPECT_EQ(core::NetDictionary::Restore(entries, 4, 3)->HashSize(), 7);
  EXPECT_EQ(core::NetDictionary::Restore(entries, 4, 5)->HashSize(), 7);
  EXPECT_EQ(core::NetDictionary::Restore(entries, 4, 100000000)->HashSize(), 100000007);
  EXPECT_FALSE(core::NetDictionary::Restore({{1, 1}, {1, 2}}, 2, 3));
  EXPECT_FALSE(core::NetDictionary::Restore(entries, 4, -3));
  // Size 0 is refused for four entries but accepted for none.
  EXPECT_FALSE(core::NetDictionary::Restore(entries, 4, 0));
  EXPECT_TRUE(core::NetDictionary::Restore({}, 0, 0));
  EXPECT_EQ(core::NetDictionary::Restore({}, 9, 1)->HashSize(), 3);
}

}  // namespace
