/*
 * Checks that a manager class has one registered instance, made or found on first access,
 * initialised once and disposed once. A small counting manager records its Init and Dispose calls,
 * and the tests reach it through Instance, through scene objects carrying it, and through
 * destruction or quitting. Registered lets them look at the registration without creating a new
 * instance as a side effect.
 */
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "backend/headless/HeadlessRunner.h"
#include "framework/ManagerSingleton.h"

namespace {

class CountingManager : public ManagerSingleton<CountingManager> {
 public:
  ENGINE_NAMED_COMPONENT(CountingManager)
  void Init() override { ++inits; }
  void Dispose() override { ++disposals; }
  int inits = 0;
  // Static because it is read after the instance is gone. It therefore carries over between tests
  // and is reset in SetUp.
  static inline int disposals = 0;
};

class ManagerSingletonTest : public ::testing::Test {
 protected:
  void SetUp() override { CountingManager::disposals = 0; }
  // Declared before the runner, which is constructed with it and, by member order, destroyed
  // first.
  engine::Scene scene;
  backend::HeadlessRunner runner{scene};
  LogCapture log;
};

TEST_F(ManagerSingletonTest, FirstAccessMakesOneAndInitsItOnce) {
  CountingManager* first = CountingManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(log.Contains("ManagerSingleton::No instance of CountingManager, a temporary one is created."));
  CountingManager* second = CountingManager::Instance();
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->inits, 1) << "neither the second access nor the object's own creation step inits again";
  EXPECT_EQ(log.Count("No instance of"), 1);
  EXPECT_EQ(first->GetObject()->Name(), "CountingManager");
}

TEST_F(ManagerSingletonTest, SceneObjectRegistersOnCreationAndDuplicatesStayIdle) {
  auto* real = scene.CreateObject("Manager")->AddComponent<CountingManager>();
  auto* duplicate = scene.CreateObject("Duplicate")->AddComponent<CountingManager>();
  EXPECT_EQ(CountingManager::Instance(), real);
  EXPECT_EQ(real->inits, 1);
  EXPECT_EQ(duplicate->inits, 0);
  EXPECT_TRUE(real->GetObject()->IsPersistent());
  EXPECT_FALSE(duplicate->GetObject()->IsPersistent());
  EXPECT_FALSE(log.Contains("No instance of"));
}

TEST_F(ManagerSingletonTest, HiddenObjectIsFoundAndInitedBeforeItWakes) {
  engine::SceneObject* o = scene.CreateObject("Manager");
  // Hidden before the component is added, so that the access below has to find an instance that is
  // not awake yet. Waking it afterwards must not initialise it a second time.
  o->SetActive(false);
  auto* m = o->AddComponent<CountingManager>();
  EXPECT_EQ(CountingManager::Instance(), m);
  o->SetActive(true);
  EXPECT_EQ(m->inits, 1);
}

TEST_F(ManagerSingletonTest, DestroyingAnyInstanceDisposesTheRegisteredOneOnce) {
  // A handle is kept instead of a pointer because the object is destroyed below; resolving the
  // handle then gives null.
  const engine::ObjectHandle registered = CountingManager::Instance()->GetObject()->Handle();
  auto* duplicate = scene.CreateObject("Duplicate")->AddComponent<CountingManager>();
  // Only the duplicate is destroyed, yet the registered instance is disposed, unregistered and
  // loses its object too.
  scene.Destroy(duplicate->GetObject());
  runner.Frame();
  EXPECT_EQ(CountingManager::disposals, 1);
  EXPECT_EQ(CountingManager::Registered(), nullptr);
  EXPECT_TRUE(log.Contains("ManagerSingleton::OnDestroy():: instance=CountingManager (CountingManager)"));
  EXPECT_EQ(scene.Resolve(registered), nullptr) << "the registered instance's object goes too";
  runner.Frame();
  EXPECT_EQ(CountingManager::disposals, 1);
}

TEST_F(ManagerSingletonTest, QuitDisposesOnceThenDestructionFindsNothing) {
  CountingManager::Instance();
  // Disposal happens within the quit call; no frame is run before the checks.
  scene.ApplicationQuit();
  EXPECT_EQ(CountingManager::disposals, 1);
  EXPECT_EQ(CountingManager::Registered(), nullptr);
}

// A plain test without the fixture, so no scene or runner exists. The access must return null and
// log instead of crashing.
TEST(ManagerSingletonNoScene, AccessWithoutASceneLogsTheProblem) {
  LogCapture log;
  EXPECT_EQ(CountingManager::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("ManagerSingleton::Problem during the creation of CountingManager"));
}

}  // namespace
