/*
 * Exercises two kinds of object pool: one that reuses released objects and grows when it runs out,
 * and a ring that reuses its objects in turn. The fixture supplies a hidden-in-no-scene template
 * and a parent object, the tests create pools through the shared manager, and then compare the
 * full object list with the list of free ones. Names are numbers given in order of creation, so
 * they show which object was handed out.
 */
#include <gtest/gtest.h>

#include "backend/headless/HeadlessRunner.h"
#include "framework/ObjectPoolManager.h"

namespace {

class Pooled : public PoolBehaviour {
 public:
  ENGINE_COMPONENT(Pooled)
  void Init(ObjectPool* pool) override {
    // The base step still runs; the override only adds a count, which lets the tests see that
    // reuse does not initialise an object again.
    PoolBehaviour::Init(pool);
    ++inits;
  }
  int inits = 0;
};

class ObjectPoolTest : public ::testing::Test {
 protected:
  ObjectPoolTest() {
    templ = engine::SceneObject::CreateDetached("Shot");
    templ->AddComponent<Pooled>();
    parent = scene.CreateObject("MagicPool");
  }
  // The pool manager outlives the fixture. Its pools are cleaned up here, while the scene and the
  // template they refer to still exist.
  ~ObjectPoolTest() override { ObjectPoolManager::Instance().CleanUp(); }

  std::vector<std::string> Names(const ObjectPool& pool) {
    std::vector<std::string> names;
    for (const auto& p : pool.objectList) names.push_back(p.object->Name());
    return names;
  }

  engine::Scene scene;
  backend::HeadlessRunner runner{scene};
  // The fixture keeps ownership and pools get a bare pointer. A pool can still create objects when
  // it grows, so the template has to live as long as the pools.
  std::unique_ptr<engine::SceneObject> templ;
  engine::SceneObject* parent;
};

TEST_F(ObjectPoolTest, MakesMinSizeHiddenObjectsAndHandsOutTheLastMadeFirst) {
  ObjectPool* pool = ObjectPoolManager::Instance().CreatePool<Pooled>(nullptr, PoolType::Magic, templ.get(), parent, 40, 80);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->objectList.size(), 40u);
  // Nothing has been handed out yet, so the list of free objects is as long as the list of all
  // objects.
  EXPECT_EQ(pool->list.size(), 40u);
  EXPECT_TRUE(pool->IsAllRelease());
  EXPECT_EQ(Names(*pool).front(), "1");
  EXPECT_EQ(Names(*pool).back(), "40");
  for (const auto& p : pool->objectList) {
    EXPECT_FALSE(p.object->ActiveSelf());
    EXPECT_EQ(p.object->Parent(), parent);
    EXPECT_EQ(static_cast<Pooled*>(p.behaviour)->inits, 1);
  }
  Pooled* first = ObjectPoolManager::Instance().Spawn<Pooled>(PoolType::Magic);
  ASSERT_NE(first, nullptr);
  // Free objects work as a stack: 1 to 40 were added in order, so 40 comes off first.
  EXPECT_EQ(first->GetObject()->Name(), "40");
  EXPECT_TRUE(first->GetObject()->ActiveSelf());

  first->Release();
  EXPECT_FALSE(first->GetObject()->ActiveSelf());
  EXPECT_EQ(ObjectPoolManager::Instance().Spawn<Pooled>(PoolType::Magic), first) << "the last released is reused first";
}

TEST_F(ObjectPoolTest, GrowsPastMinSizeWithoutLimit) {
  ObjectPool* pool = ObjectPoolManager::Instance().CreatePool<Pooled>(nullptr, PoolType::Score, templ.get(), parent, 40, 80);
  std::vector<Pooled*> out;
  // The first 40 calls empty the free list; the 41st finds nothing there and makes object 41,
  // already active.
  for (int i = 0; i < 41; ++i) out.push_back(pool->Get<Pooled>());
  EXPECT_EQ(out.back()->GetObject()->Name(), "41");
  EXPECT_TRUE(out.back()->GetObject()->ActiveSelf());
  EXPECT_EQ(pool->objectList.size(), 41u);
  EXPECT_TRUE(pool->list.empty());
  EXPECT_FALSE(pool->IsAllRelease());
  // Releasing 40 of the 41 is not enough for IsAllRelease; the last one out decides.
  for (int i = 0; i < 40; ++i) out[static_cast<size_t>(i)]->Release();
  EXPECT_FALSE(pool->IsAllRelease());
  out.back()->Release();
  EXPECT_TRUE(pool->IsAllRelease());
}

TEST_F(ObjectPoolTest, RingReusesTheOldestWhetherOrNotReleased) {
  ObjectPool* ring = ObjectPoolManager::Instance().CreatePoolEx<Pooled>(nullptr, PoolType::Spark, templ.get(), parent, 40, 60);
  // The ring keeps no free list, and its objects are taken in turn from the full list.
  EXPECT_TRUE(ring->list.empty());
  Pooled* first = ring->Get<Pooled>();
  // Starts at 1 because the first object is already taken; 39 more calls complete the round of 40,
  // and the next call wraps to the start.
  for (int i = 1; i < 40; ++i) ring->Get<Pooled>();
  EXPECT_EQ(ring->Get<Pooled>(), first) << "the 41st spark takes over the first";
  EXPECT_EQ(ring->objectList.size(), 40u);
  first->Release();
  EXPECT_FALSE(first->GetObject()->ActiveSelf());
  // Only one object was released, and the other 39 still count as in use.
  EXPECT_FALSE(ring->IsAllRelease());
  EXPECT_EQ(first->inits, 1);
}

TEST_F(ObjectPoolTest, RecreateDestroysEverythingAndRenamesFromOne) {
  ObjectPool* pool = ObjectPoolManager::Instance().CreatePool<Pooled>(nullptr, PoolType::Magic, templ.get(), parent, 3, 6);
  Pooled* inUse = pool->Get<Pooled>();
  // Taken before Recreate, because the pointer must not be used once the object is destroyed.
  const engine::ObjectHandle old = inUse->GetObject()->Handle();
  auto other = engine::SceneObject::CreateDetached("Other");
  other->AddComponent<Pooled>();
  // One object is in use and two are free; all three are replaced, and numbering starts at 1
  // again.
  pool->Recreate<Pooled>(other.get());
  runner.Frame();
  EXPECT_EQ(scene.Resolve(old), nullptr);
  EXPECT_EQ(Names(*pool), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(pool->list.size(), 3u);
  // Three and not six: the old objects have left the parent too.
  EXPECT_EQ(parent->ChildCount(), 3u);
}

TEST_F(ObjectPoolTest, OnePoolPerTypeAndNothingForUnknownTypes) {
  auto& registry = ObjectPoolManager::Instance();
  EXPECT_NE(registry.CreatePool<Pooled>(nullptr, PoolType::Hero3, templ.get(), parent, 5, 10), nullptr);
  // The type is already taken, so the second call returns null and the first pool stays.
  EXPECT_EQ(registry.CreatePool<Pooled>(nullptr, PoolType::Hero3, templ.get(), parent, 5, 10), nullptr);
  EXPECT_EQ(parent->ChildCount(), 5u) << "a refused pool makes no objects";
  EXPECT_EQ(registry.GetPool(PoolType::Hero4), nullptr);
  EXPECT_EQ(registry.Spawn<Pooled>(PoolType::Hero4), nullptr);
}

}  // namespace
