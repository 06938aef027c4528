/*
 * Follows single shots across an empty battlefield, from Move to their return to the pool. Curved,
 * straight and hero shots are taken from pools and stepped frame by frame, and their position,
 * rotation, size and picture are read along the way. A shot ends by flying past x = 9 or by
 * running out of flight time, and must go back to its pool exactly once whichever comes first.
 */
#include <algorithm>
#include <set>

#include "battle/BattleFixture.h"
#include "battle/CurvedMagic.h"
#include "battle/HeroMagic.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "framework/AssetLoader.h"

namespace {

using core::Decimal;

// Shots flown with no monster on the field, so nothing cuts a flight short.
class ShotFlight : public BattleFixture {
 protected:
  void SetUp() override {
    Boot();
    MonsterManager::Instance()->RemoveMonster();
    game.Frame();
  }

  /// A pool of `path` under the battle's magic pool object.
  template <class T>
  std::unique_ptr<ObjectPool> MakePool(const char* path) {
    auto pool = std::make_unique<ObjectPool>(battle, AssetLoader::Load(path), battle->MagicPoolObject(), 2, 4);
    pool->Create<T>();
    return pool;
  }

  // IsAllRelease alone does not show a shot that was put back twice. The set drops repeated
  // objects, so its size falls below the list's when one is entered twice; such a shot could later
  // be handed to two users at once.
  static bool FreeOnce(const ObjectPool& pool) {
    std::set<engine::SceneObject*> unique;
    for (const auto& p : pool.list) unique.insert(p.object);
    return unique.size() == pool.list.size() && pool.IsAllRelease();
  }
};

TEST_F(ShotFlight, ACurvedShotPassesItsTargetAfterOneSecondAndGoesBackOnce) {
  auto pool = MakePool<CurvedMagic>("Prefabs/Magic_03");
  CurvedMagic* shot = pool->Get<CurvedMagic>();
  ASSERT_NE(shot, nullptr);
  shot->Move({0, 0, 0}, {0, 2, 0}, Decimal::FromInt32(5), false, MagicType::Normal, 0.2f, 0);
  // One second is progress 1 on the curve, the target itself; after that the shot flies on along
  // the same curve.
  game.Run(1.0);
  const engine::Vector3 p = shot->GetTransform().Position();
  EXPECT_NEAR(p.x, shot->targetPosition.x, 2e-3f);
  EXPECT_NEAR(p.y, shot->targetPosition.y, 2e-3f);
  game.Run(3.1);
  EXPECT_FALSE(shot->GetObject()->ActiveSelf());
  EXPECT_TRUE(FreeOnce(*pool));

  // The flight time runs out in the frame in which the shot also passes x = 9.
  shot = pool->Get<CurvedMagic>();
  shot->Move({0, 0, 0}, {0, 2, 0}, Decimal(), false, MagicType::Normal, 0.2f, 0);
  // Move chooses a path of its own, so the fixed one is written in afterwards.
  shot->startPosition = {0, 0, 0};
  shot->targetPosition = {2.3f, 0, 0};
  shot->vBezier = {1.154f, 0, 0};
  // On this path x = 2.308t - 0.008t^2. The first frame brings t to about 3.917 and x to 8.92, so
  // the shot still flies; the next brings t to about 4.017 and x to 9.14, and both endings fall
  // due together.
  shot->timer = 3.9f;
  game.Frame();
  ASSERT_TRUE(shot->GetObject()->ActiveSelf());
  game.Frame(0.1);
  EXPECT_FALSE(shot->GetObject()->ActiveSelf());
  EXPECT_TRUE(FreeOnce(*pool));
}

TEST_F(ShotFlight, AStraightShotPastItsTargetFliesLevelUntilBeyondNine) {
  Magic* shot = battle->MagicPool()->Get<Magic>();
  shot->Move({0, 0, 0}, {0, 1, 0}, Decimal(), false, MagicType::Normal, 0.2f, 0);
  ASSERT_TRUE(RunUntil([&] { return shot->GetTransform().Position().x > shot->targetPosition.x; }, 3));
  game.Frame();
  EXPECT_FLOAT_EQ(shot->GetTransform().Rotation(), 0);
  float lastX = 0;
  // The position is noted only while the shot is active, so lastX keeps the last place it was seen
  // in flight.
  ASSERT_TRUE(RunUntil([&] {
    if (!shot->GetObject()->ActiveSelf()) return true;
    lastX = shot->GetTransform().Position().x;
    return false;
  }, 3));
  // At 7.5 units a second a frame covers 0.125, so the last place seen must lie within one such
  // step of 9.
  EXPECT_GT(lastX, 9 - 7.5f / 60 - 1e-3f);
  EXPECT_LE(lastX, 9.0f);
  EXPECT_TRUE(battle->MagicPool()->IsAllRelease());
}

TEST_F(ShotFlight, ShotSizesAreCappedAndTheCriticalMarkerSitsOnTheShot) {
  Magic* magic = battle->MagicPool()->Get<Magic>();
  magic->rectMagic->sizeDelta = {200, 100};
  magic->Move({0, 0, 0}, {0, 1, 0}, Decimal(), true, MagicType::Critical, 0.5f, 0);
  EXPECT_EQ(magic->goCritical->GetTransform().LocalPosition(), (engine::Vector3{0, 35, 0}));
  EXPECT_TRUE(magic->goCritical->ActiveSelf());
  // The same shot is moved again without going back to the pool, so Move itself has to hide the
  // critical marker left from before.
  magic->Move({0, 0, 0}, {0, 1, 0}, Decimal(), false, MagicType::Normal, 1.2f, 0);
  // A size of 1.2 is asked for both times: this shot is held at 1.0, the hero's below at 0.6.
  EXPECT_FLOAT_EQ(magic->rectMagic->GetTransform().LocalScale().x, 1.0f);
  EXPECT_FALSE(magic->goCritical->ActiveSelf());

  auto heroPool = MakePool<HeroMagic>("Prefabs/HeroMagic_01");
  HeroMagic* hero = heroPool->Get<HeroMagic>();
  hero->Move({0, -3, 0}, {1, 2, 0}, Decimal(), MagicType::Normal, 1.2f);
  EXPECT_FLOAT_EQ(hero->rectMagic->GetTransform().LocalScale().x, 0.6f);
  // Short of its target, a hero shot steeper than 45 degrees flies level.
  game.Frame();
  EXPECT_FLOAT_EQ(hero->GetTransform().Rotation(), 0);
}

TEST_F(ShotFlight, OnlyAShotWithTwoPicturesAlternates) {
  for (size_t count : {1u, 2u, 3u}) {
    Magic* shot = battle->MagicPool()->Get<Magic>();
    static const std::vector<std::string> pictures{"A", "B", "C"};
    shot->sprites.assign(pictures.begin(), pictures.begin() + static_cast<std::ptrdiff_t>(count));
    shot->magicImage->sprite = pictures[0];
    // The frames reach 0.1, 0.2 and 0.4 s. Two pictures swap at 0.2 and swap back at 0.4, while
    // one or three stay on the first throughout.
    game.Frame(0.1);
    EXPECT_EQ(shot->magicImage->sprite, "A") << count;
    game.Frame(0.1);
    EXPECT_EQ(shot->magicImage->sprite, count == 2 ? "B" : "A") << count;
    game.Frame(0.2);
    EXPECT_EQ(shot->magicImage->sprite, "A") << count;
    shot->Release();
  }
}

}  // namespace
