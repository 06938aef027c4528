// Item drops through the battle: the monster's hits and kill and the space monster's hits roll
// through the battle's item manager, collected items pay through the battle, and the result
// popup lists the kill's drops. Seeded, so the rolls repeat.
#include <map>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "core/Format.h"
#include "data/Item.h"
#include "data/ItemManager.h"
#include "data/ItemType.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace {

using core::Decimal;

constexpr const char* GamePath = "Canvas2d/3_Game/Game";

class DropTest : public BattleFixture {
 protected:
  void BootDrops(const std::function<void(LocalData&)>& player = {}) {
    Boot(player);
    goItems = game.Find(std::string(GamePath) + "/Items");
    ASSERT_NE(goItems, nullptr);
    ASSERT_NE(battle->itemManager, nullptr);
    ASSERT_EQ(battle->itemManager->GetObject(), goItems);
    battle->autoAttack->duration = 1000;  // only the test's shots hit
  }

  /// Items under the item manager not being destroyed, in the order they were made.
  std::vector<Item*> Dropped() const {
    std::vector<Item*> found;
    for (size_t i = 0; i < goItems->ChildCount(); ++i) {
      engine::SceneObject* o = goItems->Child(i);
      if (Item* item = o->IsDestroyed() ? nullptr : o->GetComponent<Item>()) found.push_back(item);
    }
    return found;
  }

  /// `count` hits of zero gold, twenty at a time; the types dropped, by count. (Within five
  /// seconds, so no item has collected itself and gone.)
  std::map<int, int> HitMany(int count) {
    std::map<int, int> seen;
    size_t known = Dropped().size();
    for (int i = 0; i < count; i += 20) {
      for (int k = 0; k < 20; ++k) ShotAtMonster(Decimal());
      // A frame without shots between, so the pooled shots part from the monster before
      // they are sent from its middle again.
      game.Frame();
      game.Frame();
      const std::vector<Item*> items = Dropped();
      for (size_t n = known; n < items.size(); ++n) ++seen[items[n]->Type()];
      known = items.size();
    }
    return seen;
  }

  engine::SceneObject* goItems = nullptr;
};

TEST_F(DropTest, AKillReleasesPouchAndStonesFirstAFifthOfASecondApartAndTheResultListsThem) {
  BootDrops();
  info->SetHealthPoint(Decimal::FromInt32(1));
  ShotAtMonster(Decimal::FromInt32(1));
  ASSERT_TRUE(RunUntil([&] { return info->HealthPoint().IsZero(); }, 1));

  const std::vector<ItemData>& list = battle->GetDropList();
  ASSERT_GE(list.size(), 3u);
  ASSERT_LE(list.size(), 7u);
  EXPECT_EQ(&list, &battle->itemManager->GetAllItems());
  // Released one by one: the time (from the kill) each item appeared.
  std::vector<double> appeared;
  double elapsed = 0;
  while (appeared.size() < list.size() && elapsed < 3) {
    game.Frame();
    elapsed += GameHarness::DefaultStep;
    while (Dropped().size() > appeared.size()) appeared.push_back(elapsed);
  }
  const std::vector<Item*> items = Dropped();
  ASSERT_EQ(items.size(), list.size());
  const int first[] = {1, 2, 3};
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->Type(), list[i].type) << i;
    if (i < 3) {
      EXPECT_EQ(items[i]->Type(), first[i]) << i;
    }
    EXPECT_EQ(items[i]->Gold(), i == 0 ? list[0].value : 0u) << i;
    if (i > 0) {
      EXPECT_NEAR(appeared[i] - appeared[i - 1], ItemManager::ReleaseInterval, 1.5 / 60) << i;
    }
  }
  EXPECT_GT(list[0].value, 0u);

  ASSERT_TRUE(RunUntil([&] { return game.IsShown("Canvas2d/4_Popup/Popups/Result"); }, 4));
  EXPECT_EQ(game.Find("Canvas2d/4_Popup/Popups/Result/Text_Gold")->GetComponent<engine::Text>()->text,
            core::Format("{0:N0}", list[0].value));
  engine::SceneObject* icons = game.Find("Canvas2d/4_Popup/Popups/Result/Items");
  size_t shown = 0;
  for (size_t i = 0; i < icons->ChildCount(); ++i) shown += icons->Child(i)->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shown, list.size() - 1);
}

TEST_F(DropTest, CollectedItemsPayThroughTheBattle) {
  BootDrops();
  battle->itemManager->CreateItem(static_cast<int>(ItemType::GoldPouch), 500);
  battle->itemManager->CreateItem(static_cast<int>(ItemType::PowerStone), 0);
  battle->itemManager->CreateItem(static_cast<int>(ItemType::Crystal), 0);
  const Decimal gold = info->Gold();
  const int crystals = info->Crystal();
  for (Item* item : Dropped()) item->OnClickItemButton();
  EXPECT_EQ(info->Gold(), gold + Decimal::FromInt32(500));
  EXPECT_TRUE(battle->isSave);
  EXPECT_EQ(info->PowerStone(), 1);
  EXPECT_EQ(game.Find(std::string(GamePath) + "/Items_Bar/Bt_Item1/Count")->GetComponent<engine::Text>()->text, "1");
  EXPECT_EQ(info->GetItems(static_cast<int>(ItemType::Crystal)), 1);
  EXPECT_EQ(info->Crystal(), crystals);
  EXPECT_TRUE(battle->icons[static_cast<size_t>(Game::IconType::Items)]->ActiveSelf());
}

TEST_F(DropTest, AnOrdinaryHitDropsOnlyPouchesAndStones) {
  BootDrops();
  info->SetHealthPoint(Decimal::FromUInt64(1000000000000ULL));
  const std::map<int, int> seen = HitMany(3000);
  int total = 0;
  for (const auto& [type, n] : seen) {
    EXPECT_GE(type, 1) << type;
    EXPECT_LE(type, 3) << type;
    total += n;
  }
  EXPECT_GT(total, 15);  // about 1.2 % of 3,000 hits
  EXPECT_TRUE(battle->GetDropList().empty());
}

TEST_F(DropTest, ASpaceMonsterHitNeverDropsMetal) {
  BootDrops([](LocalData& d) { d.Crystal = 1; });
  battle->OnClickCrystalButton();
  ASSERT_TRUE(RunUntil([&] { return battle->mode == Game::PlayMode::BossMonster; }, 1));
  const Decimal health = info->HealthPoint();
  const std::map<int, int> seen = HitMany(3000);
  int materials = 0;
  for (const auto& [type, n] : seen) {
    EXPECT_NE(type, static_cast<int>(ItemType::Metal));
    if (type > static_cast<int>(ItemType::Metal)) materials += n;
  }
  EXPECT_GT(materials, 10);  // the space monster's own table: materials on a hit
  EXPECT_EQ(info->HealthPoint(), health);
  EXPECT_EQ(battle->mode, Game::PlayMode::BossMonster);
}

}  // namespace
