#include "backend/web/TextureLedger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

using backend::TextureLedger;

TEST(TextureLedger, UploadsOnceAndDropsTheLeastRecentlyUsedPastItsBound) {
  TextureLedger ledger(300);
  std::vector<uint32_t> dropped;
  ledger.BeginFrame(true);
  const TextureLedger::Use a = ledger.Take(1, 100), b = ledger.Take(2, 100), c = ledger.Take(3, 100);
  EXPECT_TRUE(a.upload && b.upload && c.upload);
  EXPECT_NE(a.texture, 0u) << "0 is the page's white texture";
  EXPECT_EQ(std::set<uint32_t>({a.texture, b.texture, c.texture}).size(), 3u);
  ledger.EndFrame(dropped);
  EXPECT_TRUE(dropped.empty());

  ledger.BeginFrame(true);
  const TextureLedger::Use again = ledger.Take(1, 100);
  EXPECT_FALSE(again.upload) << "held by the page: not handed over again";
  EXPECT_EQ(again.texture, a.texture);
  ledger.Take(3, 100);
  const TextureLedger::Use d = ledger.Take(4, 100);  // past the bound now: 400 bytes
  ledger.EndFrame(dropped);
  EXPECT_EQ(dropped, std::vector<uint32_t>{b.texture}) << "the one not used lately goes";
  EXPECT_EQ(ledger.Bytes(), 300u);

  // Dropped and shown again: a new number, uploaded anew.
  dropped.clear();
  ledger.BeginFrame(true);
  const TextureLedger::Use back = ledger.Take(2, 100);
  EXPECT_TRUE(back.upload);
  EXPECT_GT(back.texture, d.texture) << "numbers are never reused";
  ledger.EndFrame(dropped);
  EXPECT_EQ(dropped, std::vector<uint32_t>{a.texture});
}

TEST(TextureLedger, NeverDropsWhatTheFrameDrawsEvenPastItsBound) {
  TextureLedger ledger(150);
  std::vector<uint32_t> dropped;
  ledger.BeginFrame(true);
  for (uint64_t key = 1; key <= 4; ++key) ledger.Take(key, 100);
  ledger.EndFrame(dropped);
  EXPECT_TRUE(dropped.empty());
  EXPECT_EQ(ledger.Count(), 4u);
  // The next frame draws one of them: the other three go.
  ledger.BeginFrame(true);
  ledger.Take(2, 100);
  ledger.EndFrame(dropped);
  EXPECT_EQ(dropped.size(), 3u);
  EXPECT_EQ(ledger.Count(), 1u);
}

TEST(TextureLedger, AFrameThePageNeverDrewUploadsNothing) {
  TextureLedger ledger(1000);
  std::vector<uint32_t> dropped;
  ledger.BeginFrame(true);
  const TextureLedger::Use kept = ledger.Take(1, 100, {12, 8, 2, {}});
  ledger.EndFrame(dropped);
  ledger.BeginFrame(true);  // the page drew that one
  ledger.Take(1, 100);
  const TextureLedger::Use lost = ledger.Take(2, 100);
  ledger.EndFrame(dropped);
  ledger.BeginFrame(false);  // ... but not this one
  TextureLedger::Shape shape;
  EXPECT_TRUE(ledger.Held(1, shape));
  EXPECT_EQ(shape.width, 12);
  EXPECT_EQ(shape.extra, 2);
  EXPECT_FALSE(ledger.Held(2, shape)) << "its upload never reached the page";
  const TextureLedger::Use again = ledger.Take(2, 100);
  EXPECT_TRUE(again.upload);
  EXPECT_NE(again.texture, lost.texture);
  EXPECT_EQ(ledger.Take(1, 100).texture, kept.texture);
  EXPECT_EQ(ledger.Bytes(), 200u);
}

}  // namespace
