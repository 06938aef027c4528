#include <cmath>

#include "battle/HeroFixture.h"
#include "battle/HeroMagic.h"
#include "engine/Image.h"
#include "framework/AssetLoader.h"
#include "framework/ObjectPoolManager.h"
#include "framework/PopupManager.h"

namespace {

using HeroTest = HeroFixture;

// A shot can leave only on a frame, so a measured time may lie a frame off the ideal one, and a
// gap between two shots is given up to two.
constexpr double Frame = GameHarness::DefaultStep;

TEST_F(HeroTest, FirstShotComesFourToSixSecondsInThenEverySixAndPaysTheHeroGold) {
  BootHeroes({1});
  // The health lost at the end must come from the hero's three shots alone.
  battle->autoAttack->level = -1;  // the wizard keeps still
  Hero* hero = manager->heroList[0];
  ASSERT_FLOAT_EQ(battle->heroAutoAttack->duration, 6);
  EXPECT_GE(hero->offsetTimer, 0);
  EXPECT_LE(hero->offsetTimer, 2);
  const core::Decimal health0 = info->HealthPoint();
  // 18.5 s hold three shots for every offset: with 0 they fall at 6, 12 and 18 s, with 2 at 4, 10
  // and 16 s, and the fourth is not due before 22 s.
  const std::vector<double> times = ShotTimes(18.5);
  ASSERT_EQ(times.size(), 3u);
  EXPECT_GE(times[0], 4 - Frame);
  EXPECT_LE(times[0], 6 + Frame);
  // The hero's clock starts at its offset instead of zero, so an offset of 1.5 brings the first
  // shot after 4.5 s.
  EXPECT_NEAR(times[0], 6 - hero->offsetTimer, 2 * Frame);
  EXPECT_NEAR(times[1] - times[0], 6, 2 * Frame);
  EXPECT_NEAR(times[2] - times[1], 6, 2 * Frame);
  // Each shot takes the hero's gold off the monster.
  const ObjectPool* pool = ObjectPoolManager::Instance().GetPool(PoolType::Hero1);
  // The last shot may still be in the air, and its gold comes off the monster only when it lands.
  ASSERT_TRUE(RunUntil([&] { return pool->IsAllRelease(); }, 3));
  const core::Decimal one = battle->GetGold(WizardType::Hero, false);
  EXPECT_GT(one, core::Decimal());
  EXPECT_EQ(health0 - info->HealthPoint(), one * core::Decimal::FromInt32(3));
}

TEST_F(HeroTest, AHeroStoneOfSixSecondsFiresAboutTwentyShotsThenReturnsToTheOwnPhase) {
  BootHeroes({2});
  Hero* hero = manager->heroList[0];
  ASSERT_FLOAT_EQ(battle->heroStonePower->duration, 6);
  manager->SetAutomaticFire();
  const std::vector<double> during = ShotTimes(6.0);
  // 6 s at 0.3 s apart make 20 shots; one more or less is allowed for frame rounding at the ends.
  EXPECT_GE(during.size(), 19u);
  EXPECT_LE(during.size(), 21u);
  EXPECT_NEAR(during[0], 0.3, 2 * Frame);
  for (size_t i = 1; i < during.size(); ++i) EXPECT_NEAR(during[i] - during[i - 1], 0.3, 2 * Frame) << i;
  EXPECT_FALSE(hero->isAutomaticFire);
  const std::vector<double> after = ShotTimes(6.5);
  ASSERT_FALSE(after.empty());
  // The stone hands the clock back at the hero's offset, so the wait is 6 s less the offset, as
  // after the boot, and fits the 6.5 s watched.
  EXPECT_NEAR(after[0], 6 - hero->offsetTimer, 3 * Frame);
}

TEST_F(HeroTest, SuperFireEveryTenthOfASecondCancelsHeroStoneFire) {
  BootHeroes({3});
  Hero* hero = manager->heroList[0];
  manager->SetAutomaticFire();
  game.Run(1);
  manager->SetSuperAutoFire(true);
  EXPECT_FALSE(hero->isAutomaticFire);
  const std::vector<double> super = ShotTimes(2);
  EXPECT_GE(super.size(), 19u);
  EXPECT_LE(super.size(), 21u);
  for (size_t i = 1; i < super.size(); ++i) EXPECT_NEAR(super[i] - super[i - 1], 0.1, 1.5 * Frame) << i;
  // Off again: the hero stone does not come back; the own rhythm starts over.
  manager->SetSuperAutoFire(false);
  // The next shot has to fall between 5.5 and 6.2 s, which fits a full wait of six seconds. Hero
  // stone fire, at 0.3 s, would have filled the first window with shots.
  EXPECT_TRUE(ShotTimes(5.5).empty());
  EXPECT_EQ(ShotTimes(0.7).size(), 1u);
}

TEST_F(HeroTest, HeroesStandStillWhileAPopupIsOpen) {
  // Hero 6 hovers, so its position shows whether movement stops; hero 1 supplies the fire clock to
  // watch.
  BootHeroes({6, 1});
  Hero* flier = manager->FindHero(6);
  ASSERT_TRUE(flier->isHover);
  const engine::Vector2 place = flier->selfPosition;
  float low = place.y, high = place.y;
  for (int i = 0; i < 60; ++i) {
    game.Frame();
    const engine::Vector3 p = flier->GetTransform().LocalPosition();
    EXPECT_EQ(p.x, place.x);
    low = std::min(low, p.y);
    high = std::max(high, p.y);
  }
  // One second of hovering must carry the hero more than one unit to either side of its place, yet
  // never beyond shakeLength.
  EXPECT_LT(low, place.y - 1);
  EXPECT_GT(high, place.y + 1);
  EXPECT_GE(low, place.y - flier->shakeLength);
  EXPECT_LE(high, place.y + flier->shakeLength);

  PopupManager::Instance()->Show(PopupType::Options, true, {});
  // Position and clock are read before another frame runs, so they can be compared for exact
  // equality afterwards.
  const engine::Vector3 held = flier->GetTransform().LocalPosition();
  const float timer = manager->FindHero(1)->timer;
  // Ten seconds exceed the six-second rhythm, so a clock that ran on under the popup would give
  // itself away with a shot.
  EXPECT_TRUE(ShotTimes(10).empty());
  EXPECT_EQ(flier->GetTransform().LocalPosition(), held);
  EXPECT_EQ(manager->FindHero(1)->timer, timer);

  PopupManager::Instance()->Hide();
  EXPECT_FALSE(ShotTimes(7).empty());
  EXPECT_NE(flier->GetTransform().LocalPosition(), held);
}

TEST_F(HeroTest, AnAttackShowsTheAttackingPictureForATenthOfASecond) {
  BootHeroes({3});
  battle->autoAttack->level = -1;  // the wizard keeps still
  Hero* hero = manager->heroList[0];
  // Pictures of their own for the two poses (the drawn heroes use one for both).
  hero->sprites = {"Hero_03_Rest", "Hero_03_Attack"};
  hero->heroImage->sprite = hero->sprites[0];
  // Frames of 1/64 s, a step a float adds exactly: the pose is timed to within one frame.
  constexpr double Step = 1.0 / 64.0;
  const int fired = game.PlayCount("HeroAttack");
  for (int i = 0; i < 10 * 64 && game.PlayCount("HeroAttack") == fired; ++i) game.Frame(Step);
  ASSERT_GT(game.PlayCount("HeroAttack"), fired);
  EXPECT_EQ(hero->heroImage->sprite, hero->sprites[1]) << "attacking on the frame it fires";
  double shown = 0;
  while (shown < 1 && hero->heroImage->sprite == hero->sprites[1]) {
    game.Frame(Step);
    shown += Step;
  }
  EXPECT_EQ(hero->heroImage->sprite, hero->sprites[0]) << "back at rest";
  EXPECT_GE(shown, 0.1 - Step);
  EXPECT_LE(shown, 0.1 + Step);
}

TEST_F(HeroTest, WithoutAMonsterHeroesFireNothingButKeepTheirRhythm) {
  BootHeroes({1});
  MonsterManager::Instance()->RemoveMonster();
  EXPECT_TRUE(ShotTimes(13).empty());
  // After 13 s a clock that merely grew would stand at 13 or more; below 6 means it still wraps at
  // each missed shot.
  EXPECT_LT(manager->heroList[0]->timer, 6);
}

TEST_F(HeroTest, ADisplayFigureFiresOnceASecondEvenUnderAPopupAndTakesItsShotsAlong) {
  BootHeroes({});
  engine::SceneObject* holder = goGame->CreateChild("Display");
  Hero* figure = AssetLoader::Instantiate<Hero>("Prefabs/Hero_05", holder);
  ASSERT_NE(figure, nullptr);
  figure->GetTransform().SetLocalPosition({-400, 26, 0});
  // Without a battle the figure's shots carry no gold, hang under its own magicStart and are
  // tracked by handle in magicList.
  figure->Init(nullptr, 5, false);
  PopupManager::Instance()->Show(PopupType::Options, true, {});
  const std::vector<double> times = ShotTimes(3.05);
  ASSERT_EQ(times.size(), 3u);
  EXPECT_NEAR(times[0], 1, 2 * Frame);
  EXPECT_NEAR(times[2] - times[1], 1, 2 * Frame);
  ASSERT_FALSE(figure->magicList.empty());
  engine::SceneObject* shot = game.scene->Resolve(figure->magicList.back());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->Parent(), figure->magicStart);
  EXPECT_TRUE(shot->GetComponent<HeroMagic>()->gold.IsZero());
  const engine::ObjectHandle last = figure->magicList.back();
  game.scene->Destroy(holder);
  game.Frame();
  EXPECT_EQ(game.scene->Resolve(last), nullptr);
}

// Frames of 1/8 s add up to the stone's six seconds exactly: the stone ends on that frame and
// the hero goes back to its own rhythm instead of falling silent.
TEST_F(HeroTest, AHeroStoneEndsWhenFrameTimesAddUpToItsDurationExactly) {
  BootHeroes({4});
  Hero* hero = manager->heroList[0];
  ASSERT_FLOAT_EQ(battle->heroStonePower->duration, 6);
  // 0.125 is a power of two, so 48 frames sum to 6 with no rounding error. Steps of 1/60 s could
  // end slightly to one side and miss the case of equality.
  constexpr double Step = 0.125;
  auto fired = [&](double seconds) {
    const int before = game.PlayCount("HeroAttack");
    for (int i = 0; i < static_cast<int>(seconds / Step); ++i) game.Frame(Step);
    return game.PlayCount("HeroAttack") - before;
  };
  manager->SetAutomaticFire();
  // Two frames give 0.25 s, short of the 0.3 s needed, so each shot waits for the third; 48 frames
  // then make 16 shots.
  EXPECT_EQ(fired(6), 16);  // every third frame: 0.375 s apart
  EXPECT_FALSE(hero->isAutomaticFire);
  // Exact equality shows that the frame ending the stone adds none of its own time to the restored
  // clock.
  EXPECT_EQ(hero->timer, hero->offsetTimer);
  EXPECT_GE(fired(6), 1) << "the hero fires again at its own rhythm";
}

}  // namespace
