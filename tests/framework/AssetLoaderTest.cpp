/*
 * Checks how templates registered under a path are looked up and copied into the scene. The
 * constructor registers two templates, each carrying a Marker, and the tests compare what loading
 * and instantiating return with the number of root objects in the scene. Lookups leave that number
 * alone, while each copy made from a path adds one.
 */
#include <gtest/gtest.h>

#include "backend/headless/HeadlessRunner.h"
#include "framework/AssetLoader.h"
#include "framework/PoolBehaviour.h"

namespace {

class Marker : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(Marker)
};

class AssetLoaderTest : public ::testing::Test {
 protected:
  AssetLoaderTest() {
    auto score = engine::SceneObject::CreateDetached("Score");
    score->AddComponent<Marker>();
    // The Marker has to be added before this line, because the move gives the template away and
    // leaves the local pointer empty.
    engine::Resources::Get().AddTemplate("Prefabs/Score", std::move(score));
    engine::Resources::Get().AddTemplate("Prefabs/Monster_01", engine::SceneObject::CreateDetached("Monster"))
        ->AddComponent<Marker>();
  }
  // The resource registry is reached through a global accessor and outlives the fixture, so
  // templates left in it would reach later tests.
  ~AssetLoaderTest() override { engine::Resources::Get().Clear(); }
  engine::Scene scene;
  backend::HeadlessRunner runner{scene};
};

TEST_F(AssetLoaderTest, LoadGivesTheTemplateItselfAndInstantiateANewCopyEachTime) {
  const engine::SceneObject* templ = AssetLoader::Load("Prefabs/Score");
  ASSERT_NE(templ, nullptr);
  EXPECT_EQ(templ->GetScene(), nullptr) << "uncopied";
  EXPECT_EQ(scene.RootCount(), 0u);

  Marker* a = AssetLoader::Instantiate<Marker>("Prefabs/Monster_01");
  Marker* b = AssetLoader::Instantiate<Marker>("Prefabs/Monster_01");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->GetObject()->GetScene(), &scene);
  EXPECT_EQ(scene.RootCount(), 2u);
  Marker* c = AssetLoader::Instantiate(*a);
  EXPECT_NE(c, a);
}

TEST_F(AssetLoaderTest, MissingOrOtherKindsGiveNothing) {
  EXPECT_EQ(AssetLoader::Load("Prefabs/Nothing"), nullptr);
  EXPECT_EQ(AssetLoader::LoadTemplate<Marker>("Prefabs/Nothing"), nullptr);
  // The path exists here, but its object has no PoolBehaviour, so the typed lookup gives null just
  // as a missing path does.
  EXPECT_EQ(AssetLoader::LoadTemplate<PoolBehaviour>("Prefabs/Score"), nullptr) << "a template without a T";
  EXPECT_NE(AssetLoader::LoadTemplate<Marker>("Prefabs/Score"), nullptr);
  EXPECT_EQ(AssetLoader::Instantiate<Marker>("Prefabs/Nothing"), nullptr);
  EXPECT_EQ(scene.RootCount(), 0u);
}

}  // namespace
