/*
 * Checks which items the manager picks for each cause and when they appear. A kill only fills a
 * list, and later frames turn its entries into objects one at a time, while an attack places its
 * objects during the call itself. The tests therefore read GetAllItems for kills and count new
 * children for attacks. Chances and gold ranges are measured over many calls without running a
 * frame.
 */
#include <map>
#include <set>

#include "data/ItemFixture.h"
#include "data/ItemType.h"

namespace {

using CreateType = ItemManager::CreateType;
using ItemManagerTest = ItemFixture;

constexpr int Pouch = static_cast<int>(ItemType::GoldPouch);
constexpr int PowerStone = static_cast<int>(ItemType::PowerStone);
constexpr int HeroStone = static_cast<int>(ItemType::HeroStone);

// The list holds three certain entries plus up to four chance ones, hence 3 to 7. Nothing may
// stand in the scene until frames run.
TEST_F(ItemManagerTest, AKillReleasesPouchPowerStoneAndHeroStoneFirstAFifthOfASecondApart) {
  BootItems();
  items->Create(CreateType::MonsterDeath);
  const std::vector<ItemData> list = items->GetAllItems();
  ASSERT_GE(list.size(), 3u);
  ASSERT_LE(list.size(), 7u);
  EXPECT_EQ(list[0].type, Pouch);
  EXPECT_EQ(list[1].type, PowerStone);
  EXPECT_EQ(list[2].type, HeroStone);
  // 100 x 1.2 = 120, give or take a tenth, is the level 1 row of the pouch table below.
  EXPECT_GE(list[0].value, 108u);
  EXPECT_LE(list[0].value, 132u);
  for (size_t i = 1; i < list.size(); ++i) EXPECT_EQ(list[i].value, 0u) << i;
  EXPECT_TRUE(Dropped().empty());

  // One time is noted per new item, so two items released in the same frame would give a gap of 0
  // and fail.
  std::vector<double> appeared;
  double elapsed = 0;
  const int drops0 = game.PlayCount("ItemDrop");
  while (appeared.size() < list.size() && elapsed < 3) {
    game.Frame();
    elapsed += GameHarness::DefaultStep;
    while (Dropped().size() > appeared.size()) appeared.push_back(elapsed);
  }
  ASSERT_EQ(appeared.size(), list.size());
  // The tolerance of 0.03 s is just under two frames of 1/60 s.
  EXPECT_NEAR(appeared[0], 0.2, 0.03);
  for (size_t i = 1; i < appeared.size(); ++i) EXPECT_NEAR(appeared[i] - appeared[i - 1], 0.2, 0.03) << i;
  EXPECT_EQ(game.PlayCount("ItemDrop") - drops0, static_cast<int>(list.size()));

  const std::vector<Item*> dropped = Dropped();
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(dropped[i]->Type(), list[i].type) << i;
    EXPECT_EQ(dropped[i]->Gold(), i == 0 ? list[0].value : 0u) << i;
  }
  // The result popup reads the same list after the releases.
  EXPECT_EQ(items->GetAllItems().size(), list.size());
}

TEST_F(ItemManagerTest, ANewKillRestartsTheReleaseFromItsOwnList) {
  BootItems();
  items->Create(CreateType::MonsterDeath);
  // 0.25 s lies between the first release at 0.2 s and the second at 0.4 s.
  game.Run(0.25);
  ASSERT_EQ(Dropped().size(), 1u);
  items->Create(CreateType::MonsterDeath);
  const size_t second = items->GetAllItems().size();
  game.Run(3);
  // The one item already out stays, and the rest of the first list must never appear. Three
  // seconds cover the longest list: 7 x 0.2 = 1.4 s.
  EXPECT_EQ(Dropped().size(), 1 + second);
  EXPECT_EQ(items->count, static_cast<int>(second));
}

struct DropCase {
  const char* name;
  CreateType type;
  int calls;
  // Expected share of calls that yield each type, in per cent; any other type is a fault.
  std::map<int, double> percent;
};

class DropRollTest : public ItemFixture, public ::testing::WithParamInterface<DropCase> {};

// A kill's items are counted from its list, since no frame runs to release them.
TEST_P(DropRollTest, DropsOnlyItsKindsAtTheirChances) {
  BootItems();
  const DropCase& c = GetParam();
  std::map<int, int> seen;
  for (int i = 0; i < c.calls; ++i) {
    if (c.type == CreateType::MonsterDeath) {
      items->Create(c.type);
      for (const ItemData& d : items->GetAllItems()) ++seen[d.type];
    } else {
      // Children from this index on are the ones this call made.
      const size_t before = goItems->ChildCount();
      items->Create(c.type);
      for (size_t k = before; k < goItems->ChildCount(); ++k) ++seen[goItems->Child(k)->GetComponent<Item>()->Type()];
    }
  }
  for (const auto& [type, n] : seen) EXPECT_TRUE(c.percent.count(type)) << "type " << type << " dropped " << n;
  for (const auto& [type, p] : c.percent) {
    const double expected = c.calls * p / 100;
    // Half the expected count is allowed either way: 20000 calls at 0.2 % expect 40 and accept 20
    // to 60. A type never seen counts as 0 and fails.
    EXPECT_NEAR(seen[type], expected, expected / 2) << "type " << type;
  }
}

INSTANTIATE_TEST_SUITE_P(
    ByCause, DropRollTest,
    ::testing::Values(
        DropCase{"MonsterAttack", CreateType::MonsterAttack, 20000, {{1, 0.5}, {2, 0.5}, {3, 0.2}}},
        DropCase{"BossAttack", CreateType::BossAttack, 20000,
                 {{1, 0.5}, {2, 0.5}, {3, 0.5}, {5, 0.5}, {6, 0.5}, {7, 0.5}, {8, 0.2}, {9, 0.2}, {10, 0.2}}},
        DropCase{"MonsterDeath", CreateType::MonsterDeath, 2000,
                 {{1, 100}, {2, 100}, {3, 100}, {4, 30}, {5, 15}, {6, 30}, {7, 30}}}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

struct PouchCase {
  int level;
  uint64_t min, max;
};

class PouchGoldTest : public ItemFixture, public ::testing::WithParamInterface<PouchCase> {};

TEST_P(PouchGoldTest, HoldsAboutOneTenthAroundItsLevelsBase) {
  const PouchCase& c = GetParam();
  // The level is put in the record at boot, before any gold is drawn.
  BootItems([&](LocalData& record) { record.Levels.Set(0, c.level); });
  uint64_t low = UINT64_MAX, high = 0;
  for (int i = 0; i < 5000; ++i) {
    const uint64_t gold = items->GetGold();
    low = std::min(low, gold);
    high = std::max(high, gold);
  }
  EXPECT_GE(low, c.min);
  EXPECT_LE(high, c.max);
  // The whole spread is used.
  EXPECT_LE(low, c.min + 1);
  // Both ends must be reached to within 1, so a narrower spread fails as well as a wider one.
  EXPECT_GE(high, c.max - 1);
}

// Level 10: 1.2^10 x 100 = 619.17, give or take 61.92.
INSTANTIATE_TEST_SUITE_P(ByMagicLevel, PouchGoldTest,
                         ::testing::Values(PouchCase{0, 90, 110}, PouchCase{1, 108, 132}, PouchCase{10, 557, 681}));

// 0 and 11 lie just outside the types 1 to 10 that drop.
TEST_F(ItemManagerTest, AnUnknownItemTypeMakesNothing) {
  BootItems();
  items->CreateItem(0, 0);
  items->CreateItem(11, 0);
  EXPECT_EQ(goItems->ChildCount(), 0u);
  EXPECT_EQ(game.PlayCount("ItemDrop"), 0);
}

}  // namespace
