// Heroes, drops, boost buttons and the upgrade popup allocate nothing per frame and per shot
// once warm.
#include "core/AllocationCounter.h"

#include "battle/HeroFixture.h"
#include "data/BonusItem.h"
#include "data/BoostButtonObject.h"
#include "data/ItemFixture.h"
#include "data/ItemType.h"
#include "data/PlayerFixture.h"
#include "data/StoneItem.h"
#include "framework/ObjectPoolManager.h"
#include "progression/UpgradeFixture.h"

namespace {

using HeroAllocationTest = HeroFixture;
using ItemAllocationTest = ItemFixture;
using ButtonAllocationTest = PlayerFixture;
using UpgradeAllocationTest = UpgradeFixture;
using SaveAllocationTest = PlayerFixture;

TEST_F(HeroAllocationTest, FiringHeroesAllocateNothingOnceTheirPoolsAreWarm) {
  BootHeroes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  // Hero hits may drop items, whose first copies and whose pay (stones save the player record)
  // allocate; this checks the shots, score numbers and sparks alone.
  battle->itemManager = nullptr;
  battle->heroAutoAttack->duration = 0.5f;
  game.Run(3);
  manager->SetSuperAutoFire(true);
  game.Run(6);  // the score pool reaches the size ten heroes at full rate need
  const int fired = game.PlayCount("HeroAttack");
  // The test's own record of played sounds must not count.
  game.runner->audio.events.reserve(game.runner->audio.events.size() + 10000);
  const int64_t before = core::AllocationCounter::Count();
  game.Run(2);
  manager->SetSuperAutoFire(false);
  manager->SetAutomaticFire();
  game.Run(2);
  EXPECT_EQ(core::AllocationCounter::Count() - before, 0);
  EXPECT_GT(game.PlayCount("HeroAttack") - fired, 200);
}

TEST_F(ItemAllocationTest, AHitThatDropsNothingAllocatesNothing) {
  BootItems();
  int quiet = 0;
  for (int i = 0; i < 2000; ++i) {
    const size_t children = goItems->ChildCount();
    const int64_t before = core::AllocationCounter::Count();
    items->Create(ItemManager::CreateType::MonsterAttack);
    if (goItems->ChildCount() != children) continue;
    ++quiet;
    ASSERT_EQ(core::AllocationCounter::Count() - before, 0) << i;
  }
  EXPECT_GT(quiet, 1900);
}

TEST_F(ItemAllocationTest, FlyingRestingAndCollectedItemsAllocateNothingPerFrame) {
  BootItems();
  for (int type = 1; type <= 10; ++type) items->CreateItem(type, 500);
  game.Run(0.1);
  game.runner->audio.events.reserve(game.runner->audio.events.size() + 1000);
  long before = core::AllocationCounter::Count();
  game.Run(2);
  EXPECT_EQ(core::AllocationCounter::Count() - before, 0);
  for (Item* item : Dropped()) item->OnClickItemButton();
  before = core::AllocationCounter::Count();
  game.Run(0.5);
  EXPECT_EQ(core::AllocationCounter::Count() - before, 0);
}

TEST_F(ItemAllocationTest, KeptItemsDropFlyRestAndGoBackWithoutAllocating) {
  BootItems();
  // The first drops copy their templates; once collected they are kept for the next ones.
  // (Sixteen seconds: the battle's delayed save of the pouch's gold has run too.)
  for (int type = 1; type <= 10; ++type) items->CreateItem(type, 500);
  game.Run(16);
  for (int type = 1; type <= 10; ++type) ASSERT_EQ(items->IdleCount(type), 1u) << type;
  game.runner->audio.events.reserve(game.runner->audio.events.size() + 1000);

  long before = core::AllocationCounter::Count();
  for (int type = 1; type <= 10; ++type) items->CreateItem(type, 500);
  game.Run(5);  // flight, bounce and half the rest
  EXPECT_EQ(core::AllocationCounter::Count() - before, 0);
  ASSERT_EQ(Dropped().size(), 10u);
  // Paying a stone or material saves the player record, which is not the item's doing.
  for (Item* item : Dropped()) item->OnClickItemButton();
  before = core::AllocationCounter::Count();
  game.Run(1.1);
  EXPECT_EQ(core::AllocationCounter::Count() - before, 0);
  EXPECT_TRUE(Dropped().empty());
  for (int type = 1; type <= 10; ++type) EXPECT_EQ(items->IdleCount(type), 1u) << type;
}

TEST_F(ItemAllocationTest, APouchLeftAloneAllocatesNothingFromDropToReturnOnceKept) {
  BootItems();
  for (int n = 0; n < 3; ++n) items->CreateItem(static_cast<int>(ItemType::GoldPouch), 500);
  game.Run(16);
  ASSERT_EQ(items->IdleCount(static_cast<int>(ItemType::GoldPouch)), 3u);
  game.runner->audio.events.reserve(game.runner->audio.events.size() + 1000);
  const core::Decimal gold = info->Gold();
  const int64_t before = core::AllocationCounter::Count();
  for (int n = 0; n < 3; ++n) items->CreateItem(static_cast<int>(ItemType::GoldPouch), 500);
  // Rests ten seconds, pays through the battle, jumps and goes back (the delayed save of the
  // gold, three seconds after, is not the item's doing).
  game.Run(12.5);
  EXPECT_EQ(core::AllocationCounter::Count() - before, 0);
  EXPECT_EQ(info->Gold() - gold, core::Decimal::FromInt32(1500));
  EXPECT_EQ(items->IdleCount(static_cast<int>(ItemType::GoldPouch)), 3u);
}

TEST_F(ButtonAllocationTest, RunningClocksAllocateNothingPerFrame) {
  Start();
  StoneItem* stone = MakeBoostButton<StoneItem>(*scene, true);
  stone->Init(4);
  stone->UseItem(3, 60, true);
  BonusItem* bonus = MakeBoostButton<BonusItem>(*scene, true);
  bonus->Init();
  bonus->StartTimer();
  stone->UpdateTimer(59.9f);
  bonus->UpdateTimer();
  const int64_t before = core::AllocationCounter::Count();
  float left = 60;
  for (int i = 0; i < 300; ++i) {
    left -= 1.0f / 60;
    system.now += 1.0 / 60;
    stone->UpdateTimer(left);
    bonus->UpdateTimer();
    runner->Frame(1.0 / 60);
  }
  EXPECT_EQ(core::AllocationCounter::Count() - before, 0);
}

TEST_F(UpgradeAllocationTest, ReopeningThePopupAndItsFramesAllocateNothing) {
  Boot([](LocalData& d) { d.Gold = core::Decimal::FromInt32(5000); });
  OpenUpgrades();  // the rows are made
  CloseUpgrades();
  OpenUpgrades();
  game.Run(0.5);
  CloseUpgrades();
  game.runner->audio.events.reserve(game.runner->audio.events.size() + 1000);

  for (int i = 0; i < 3; ++i) {
    const int64_t before = core::AllocationCounter::Count();
    OpenUpgrades();
    game.Run(0.5);  // the buttons follow the gold every frame
    CloseUpgrades();
    EXPECT_EQ(core::AllocationCounter::Count() - before, 0) << i;
  }
  // Gold that comes in while the popup is shown rewrites its gold line, without allocating.
  OpenUpgrades();
  const int64_t before = core::AllocationCounter::Count();
  for (int i = 0; i < 100; ++i) battle->AddGold(uint64_t{1234567});
  game.Frame();
  EXPECT_EQ(core::AllocationCounter::Count() - before, 0);
}

// Every pickup of a stone or a material saves the player record at once; once the record has
// been written, writing it again costs no allocation.
TEST_F(SaveAllocationTest, SavingThePlayersRecordsAllocatesNothingOnceWarm) {
  Start();
  MyInfo* info = DataManager::Instance()->myInfo.get();
  info->AddItem(static_cast<int>(ItemType::Metal));
  info->SaveFlag(1, false);
  info->SetGold(*core::Decimal::Parse("123456789012345678901234.56"));
  info->Save();
  const int64_t before = core::AllocationCounter::Count();
  for (int i = 0; i < 20; ++i) {
    info->AddGold(core::Decimal::FromInt32(i * 1000 + 7));
    info->AddPowerStone(1);
    info->AddHeroStone(1);
    info->AddItem(static_cast<int>(ItemType::Metal));
    info->SaveFlag(1, i % 2 == 0);
    info->Save();
  }
  EXPECT_EQ(core::AllocationCounter::Count() - before, 0);
  const std::optional<LocalData> stored = Stored();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Gold, info->Gold());
  EXPECT_EQ(stored->PowerStone, info->PowerStone());
}

}  // namespace
