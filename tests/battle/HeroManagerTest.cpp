/*
 * Boots the battle with chosen hero numbers and checks how the manager turns them into placed
 * heroes, each with a shot pool under its own object. BootHeroes puts the numbers into the saved
 * record before the boot, so those heroes come from the record, while CreateHero adds one during
 * play. The checks compare the manager's list with the hero objects, the pools and the record,
 * which have to agree.
 */
#include <string>

#include "battle/HeroFixture.h"
#include "battle/HeroMagic.h"
#include "data/PrefsSerializer.h"
#include "framework/ObjectPoolManager.h"

namespace {

using HeroManagerTest = HeroFixture;

TEST_F(HeroManagerTest, PlacesEveryHeroAtItsOwnPlaceWithItsOwnPoolOfFiveShots) {
  // The numbers are out of order on purpose of the check: heroList keeps the order of the record,
  // while place and pool go by the hero's number.
  BootHeroes({3, 10, 1, 2, 4, 5, 6, 7, 8, 9});
  ASSERT_EQ(manager->heroList.size(), 10u);
  EXPECT_EQ(manager->heroList[0]->Number(), 3);
  EXPECT_EQ(manager->heroList[1]->Number(), 10);
  for (int n = 1; n <= 10; ++n) {
    Hero* hero = manager->FindHero(n);
    ASSERT_NE(hero, nullptr) << n;
    engine::SceneObject* o = hero->GetObject();
    EXPECT_EQ(o->Name(), std::to_string(n));
    EXPECT_EQ(o->Parent(), manager->GetObject());
    // Heroes count from 1 and posList from 0, so hero 3 reads entry 2.
    const auto& place = HeroManager::posList[static_cast<size_t>(n - 1)];
    EXPECT_EQ(hero->selfPosition, (engine::Vector2{place[0], place[1]})) << n;
    EXPECT_EQ(o->GetTransform().LocalScale(), engine::Vector3::One());
    ObjectPool* pool = ObjectPoolManager::Instance().GetPool(static_cast<PoolType>(n));
    ASSERT_NE(pool, nullptr) << n;
    EXPECT_EQ(pool->objectList.size(), 5u);
    EXPECT_EQ(pool->parent, o->Find("MagicPool"));
    EXPECT_EQ(pool->game, battle);
    EXPECT_NE(dynamic_cast<HeroMagic*>(pool->list.back().behaviour), nullptr);
  }
  EXPECT_EQ(manager->FindHero(3)->GetObject()->GetTransform().LocalPosition(), (engine::Vector3{-160, -81, 0}));
  EXPECT_EQ(manager->FindHero(10)->GetObject()->GetTransform().LocalPosition(), (engine::Vector3{-576, 51, 0}));
}

TEST_F(HeroManagerTest, ACreatedHeroIsRecordedOnceAndPlaced) {
  BootHeroes({1});
  manager->CreateHero(4, true);
  EXPECT_TRUE(info->ContainHero(4));
  // Loading through the serializer reads the stored copy, so a hero added in memory but never
  // saved fails here.
  EXPECT_TRUE(PrefsSerializer::Load<LocalData>(MyInfo::LocalDataKey)->Heroes.Contains(4));
  ASSERT_EQ(manager->heroList.size(), 2u);
  EXPECT_EQ(manager->heroList[1]->GetObject()->GetTransform().LocalPosition(), (engine::Vector3{-275, -66, 0}));

  // Heroes already present, added or booted, and numbers just outside 1 to 10 leave both the list
  // and the record at two.
  manager->CreateHero(4, true);
  manager->CreateHero(1, true);
  manager->CreateHero(0, true);
  manager->CreateHero(11, true);
  EXPECT_EQ(manager->heroList.size(), 2u);
  EXPECT_EQ(info->GetHeroes().Count(), 2);
}

TEST_F(HeroManagerTest, ASavedListNamingAHeroTwicePlacesItOnce) {
  BootHeroes({2, 2});
  EXPECT_EQ(manager->heroList.size(), 1u);
}

TEST_F(HeroManagerTest, TheFireSwitchesReachEveryHero) {
  BootHeroes({1, 5});
  manager->SetAutomaticFire();
  for (Hero* hero : manager->heroList) {
    EXPECT_TRUE(hero->isAutomaticFire);
    EXPECT_EQ(hero->timer, 0);
    EXPECT_EQ(hero->automaticFireTimer, 0);
  }
  // The two fire modes exclude each other: turning super fire on clears the automatic fire set
  // above.
  manager->SetSuperAutoFire(true);
  for (Hero* hero : manager->heroList) {
    EXPECT_TRUE(hero->isSuperAutoFire);
    EXPECT_FALSE(hero->isAutomaticFire);
  }
  manager->SetSuperAutoFire(false);
  for (Hero* hero : manager->heroList) EXPECT_FALSE(hero->isSuperAutoFire);
}

TEST_F(HeroManagerTest, LeavingTheBattleFieldTakesTheHeroesAlong) {
  BootHeroes({1, 2});
  engine::SceneObject* first = manager->heroList[0]->GetObject();
  // The handle is taken while the hero still lives; the raw pointer must not be used once the
  // object is destroyed.
  const engine::ObjectHandle handle = first->Handle();
  game.scene->Destroy(manager->GetObject());
  game.Frame();
  EXPECT_EQ(game.scene->Resolve(handle), nullptr);
  EXPECT_EQ(HeroManager::Registered(), nullptr);
}

}  // namespace
