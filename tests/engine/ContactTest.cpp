#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "backend/headless/HeadlessRunner.h"
#include "engine/Collider2D.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Counts the calls it hears, so a test can tell a new contact from a lasting one.
class Toucher : public Behaviour {
 public:
  ENGINE_COMPONENT(Toucher)
  int enters = 0, stays = 0;
  // Makes the object deactivate itself inside its own enter call, in the middle of the contacts
  // being handed out.
  bool hideOnEnter = false;
  void OnTriggerEnter2D(Collider2D&) override {
    ++enters;
    if (hideOnEnter) GetObject()->SetActive(false);
  }
  void OnTriggerStay2D(Collider2D&) override { ++stays; }
};

// Plain pointers to things that live in the scene; they are good only while the scene lives and
// the object has not been destroyed.
struct Body {
  SceneObject* object;
  Toucher* toucher;
  Collider2D* collider;
};

// Radius and size keep their defaults, so the tests steer overlap by distance alone: a circle and
// a box 0.8 apart touch, and 5 apart they do not.
Body MakeBody(Scene& scene, const char* name, Vector3 at, int layer, Collider2D::Shape shape = Collider2D::Shape::Circle) {
  SceneObject* o = scene.CreateObject(name);
  o->GetTransform().SetLocalPosition(at);
  auto* c = o->AddComponent<Collider2D>();
  c->shape = shape;
  c->layer = layer;
  return {o, o->AddComponent<Toucher>(), c};
}

// The first frame brings the enter and the next two a stay each. A frame is run while the shot is
// away at 5, because the contact has to be seen as ended before the return can count as a second
// enter.
TEST(ContactTest, EnterOnceThenStayWhileOverlapping) {
  Scene scene;
  backend::HeadlessRunner runner(scene);
  Body shot = MakeBody(scene, "Shot", {0, 0, 0}, 1);
  Body monster = MakeBody(scene, "Monster", {0.8f, 0, 0}, 2, Collider2D::Shape::Box);
  runner.Frame();
  EXPECT_EQ(shot.toucher->enters, 1);
  EXPECT_EQ(monster.toucher->enters, 1);
  runner.Frame();
  runner.Frame();
  EXPECT_EQ(shot.toucher->enters, 1);
  EXPECT_EQ(shot.toucher->stays, 2);
  shot.object->GetTransform().SetLocalPosition({5, 0, 0});
  runner.Frame();
  shot.object->GetTransform().SetLocalPosition({0, 0, 0});
  runner.Frame();
  EXPECT_EQ(shot.toucher->enters, 2) << "leaving and coming back is a new contact";
}

TEST(ContactTest, LayersThatDoNotMeetNeverTouch) {
  Scene scene;
  backend::HeadlessRunner runner(scene);
  // Layers meet unless they are told not to, so without this line the two circles, 0.1 apart,
  // would touch.
  scene.Physics().SetLayersMeet(1, 1, false);
  Body a = MakeBody(scene, "A", {0, 0, 0}, 1);
  Body b = MakeBody(scene, "B", {0.1f, 0, 0}, 1);
  runner.Frame();
  EXPECT_EQ(a.toucher->enters + b.toucher->enters, 0);
}

// The shot hides itself when it hears the contact, yet the monster must still get its own call for
// the same contact.
TEST(ContactTest, BothSidesHearAContactEvenWhenOneHidesItself) {
  Scene scene;
  backend::HeadlessRunner runner(scene);
  Body shot = MakeBody(scene, "Shot", {0, 0, 0}, 1);
  shot.toucher->hideOnEnter = true;
  Body monster = MakeBody(scene, "Monster", {0.2f, 0, 0}, 2);
  runner.Frame();
  EXPECT_EQ(shot.toucher->enters, 1);
  EXPECT_EQ(monster.toucher->enters, 1) << "a shot returned to its pool in its own hook still hits the monster";
  // The monster goes while the shot is hidden. When the shot is shown again, the ended contact
  // must neither come back nor count as new, so its enters stay at 1.
  scene.Destroy(monster.object);
  runner.Frame();
  shot.object->SetActive(true);
  runner.Frame();
  EXPECT_EQ(shot.toucher->enters, 1);
}

// A pair of layers is set both ways at once, whichever way round it is named and whichever
// collider the scene made first.
TEST(ContactTest, ALayerPairIsSetBothWays) {
  struct Setting {
    int a, b;
    bool meet;
  };
  struct Case {
    const char* what;
    std::vector<Setting> settings;
    bool meet;
  };
  const Case cases[] = {
      {"turned off", {{1, 2, false}}, false},
      {"turned off, then on named the other way", {{1, 2, false}, {2, 1, true}}, true},
  };
  for (const Case& c : cases) {
    // Runs each case with either layer's collider made first, because the order of creation must
    // not decide which way round the pair is looked up.
    for (const bool secondLayerFirst : {false, true}) {
      Scene scene;
      backend::HeadlessRunner runner(scene);
      for (const Setting& s : c.settings) scene.Physics().SetLayersMeet(s.a, s.b, s.meet);
      EXPECT_EQ(scene.Physics().LayersMeet(1, 2), c.meet) << c.what;
      EXPECT_EQ(scene.Physics().LayersMeet(2, 1), c.meet) << c.what;
      // Layers 1 and 3 are not named in the settings, so changing one pair must leave this one
      // meeting.
      EXPECT_TRUE(scene.Physics().LayersMeet(1, 3)) << c.what;
      Body first = MakeBody(scene, "First", {0, 0, 0}, secondLayerFirst ? 2 : 1);
      Body second = MakeBody(scene, "Second", {0.1f, 0, 0}, secondLayerFirst ? 1 : 2);
      // All three circles lie within 0.2 of each other and overlap, so only the layers decide who
      // hears what. The third meets both others in each case and always counts 2.
      Body third = MakeBody(scene, "Third", {0.2f, 0, 0}, 3);
      runner.Frame();
      const int expected = c.meet ? 2 : 1;  // each other (when they meet) and the third
      EXPECT_EQ(first.toucher->enters, expected) << c.what << "; layer 2 first: " << secondLayerFirst;
      EXPECT_EQ(second.toucher->enters, expected) << c.what << "; layer 2 first: " << secondLayerFirst;
      EXPECT_EQ(third.toucher->enters, 2) << c.what;
    }
  }
}

// Two colliders of one object overlap by construction; an object never touches itself.
TEST(ContactTest, CollidersOfOneObjectNeverTouchEachOther) {
  Scene scene;
  backend::HeadlessRunner runner(scene);
  Body body = MakeBody(scene, "Body", {0, 0, 0}, 1);
  auto* second = body.object->AddComponent<Collider2D>();
  second->shape = Collider2D::Shape::Box;
  // Layer 1 meets itself by default, so the zero below comes from both colliders belonging to one
  // object and not from the layer settings.
  second->layer = 1;
  runner.Frame();
  runner.Frame();
  EXPECT_EQ(body.toucher->enters + body.toucher->stays, 0);
  Body other = MakeBody(scene, "Other", {0.3f, 0, 0}, 1);
  runner.Frame();
  EXPECT_EQ(other.toucher->enters, 2) << "one contact with each of the first object's colliders";
  // The toucher hears for both colliders of its object, so one neighbour gives it two enters.
  EXPECT_EQ(body.toucher->enters, 2);
}

}  // namespace

namespace {

// Many colliders of several layers, moved about, must touch exactly the pairs a test of all
// pairs finds, heard in the order it finds them: by the first collider, then the second.
class Journal : public Behaviour {
 public:
  ENGINE_COMPONENT(Journal)
  std::vector<std::pair<const Collider2D*, const Collider2D*>>* heard = nullptr;
  // Enter and stay are noted alike, because the check of all pairs knows only that two colliders
  // overlap, not since when. Looking up its own collider by type is enough here, as each object
  // has one.
  void OnTriggerEnter2D(Collider2D& other) override { heard->push_back({GetObject()->GetComponent<Collider2D>(), &other}); }
  void OnTriggerStay2D(Collider2D& other) override { heard->push_back({GetObject()->GetComponent<Collider2D>(), &other}); }
};

// All journals write to one list, so the comparison covers the order across objects as well as the
// pairs. In each frame the expected list is worked out first, from the same positions and active
// states the runner will then see.
TEST(ContactTest, ManyCollidersTouchAsATestOfAllPairsWouldFindThem) {
  Scene scene;
  backend::HeadlessRunner runner(scene);
  // Layer 1 meets 2 (a big group and a small one) and 5 (two big groups), 3 meets itself, 4
  // meets nothing.
  for (int a = 0; a < 6; ++a)
    for (int b = 0; b < 6; ++b) scene.Physics().SetLayersMeet(a, b, false);
  scene.Physics().SetLayersMeet(1, 2, true);
  scene.Physics().SetLayersMeet(1, 5, true);
  scene.Physics().SetLayersMeet(3, 3, true);
  // A fixed seed gives the same run of numbers each time, so a failing frame can be met again.
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> place(-4, 4), size(0.05f, 0.8f);
  std::vector<std::pair<const Collider2D*, const Collider2D*>> heard, expected;
  std::vector<Collider2D*> colliders;
  SceneObject* holder = scene.CreateObject("Holder");
  // The uneven scale of the parent makes the overlap tests work with stretched positions and
  // shapes.
  holder->GetTransform().SetLocalScale({1.5f, 0.75f, 1});
  for (int i = 0; i < 160; ++i) {
    SceneObject* o = holder->CreateChild("C");
    auto* c = o->AddComponent<Collider2D>();
    constexpr int layers[5] = {1, 3, 5, 1, 4};
    // Every 23rd collider from 0 on goes to layer 2, which makes 7 of the 160: the small group.
    // Layer 1 stands twice in the table and so becomes the largest, with 60; layers 3, 4 and 5 get
    // 31 each.
    c->layer = i % 23 == 0 ? 2 : layers[i % 5];
    c->shape = i % 3 == 0 ? Collider2D::Shape::Box : Collider2D::Shape::Circle;
    o->AddComponent<Journal>()->heard = &heard;
    colliders.push_back(c);
  }
  for (int frame = 0; frame < 30; ++frame) {
    for (Collider2D* c : colliders) {
      c->GetTransform().SetLocalPosition({place(rng), place(rng), 0});
      c->radius = size(rng);
      c->size = {size(rng), size(rng)};
      // About one object in nine sits a frame out, so contacts also end and begin by hiding and
      // showing.
      c->GetObject()->SetActive(rng() % 9 != 0);
    }
    expected.clear();
    for (size_t i = 0; i < colliders.size(); ++i)
      for (size_t j = i + 1; j < colliders.size(); ++j) {
        Collider2D* a = colliders[i];
        Collider2D* b = colliders[j];
        if (!a->GetObject()->ActiveInHierarchy() || !b->GetObject()->ActiveInHierarchy()) continue;
        if (!scene.Physics().LayersMeet(a->layer, b->layer) || !a->Overlaps(*b)) continue;
        // For each pair the earlier collider hears first and the later one right after it; the
        // runner must call in this order too.
        expected.push_back({a, b});
        expected.push_back({b, a});
      }
    heard.clear();
    runner.Frame();
    ASSERT_EQ(heard, expected) << "frame " << frame;
  }
  // Looks at the last frame's list, so the test cannot pass merely because nothing touched. Each
  // pair stands in it twice, so this asks for more than ten pairs.
  EXPECT_GT(expected.size(), 20u);
}

// The physics passes over colliders of hidden objects by a flag the scene keeps for each; one
// shown again, or first shown under a parent, or made on a hidden object, touches as before.
TEST(ContactTest, ACollidersShownStateIsFollowedThroughEveryChange) {
  Scene scene;
  backend::HeadlessRunner runner(scene);
  scene.Physics().SetLayersMeet(1, 1, false);  // shots touch the monster only
  Body monster = MakeBody(scene, "Monster", {0, 0, 0}, 2);
  Body shot = MakeBody(scene, "Shot", {0.1f, 0, 0}, 1);
  runner.Frame();
  EXPECT_EQ(shot.toucher->enters, 1);
  shot.object->SetActive(false);
  runner.Frame();
  EXPECT_EQ(shot.toucher->stays, 0);
  shot.object->SetActive(true);
  runner.Frame();
  EXPECT_EQ(shot.toucher->enters, 2) << "shown again, a new contact";

  SceneObject* pool = scene.CreateObject("Pool");
  pool->SetActive(false);
  SceneObject* pooled = pool->CreateChild("Pooled");
  pooled->GetTransform().SetLocalPosition({-0.1f, 0, 0});
  pooled->AddComponent<Collider2D>()->layer = 1;
  auto* pooledToucher = pooled->AddComponent<Toucher>();
  runner.Frame();
  EXPECT_EQ(pooledToucher->enters, 0);
  pool->SetActive(true);
  runner.Frame();
  EXPECT_EQ(pooledToucher->enters, 1) << "shown with its parent";
  pooled->SetParent(nullptr);
  pool->SetActive(false);
  runner.Frame();
  EXPECT_EQ(pooledToucher->stays, 1) << "moved out from under the parent before it was hidden";
  pooled->SetParent(pool);
  runner.Frame();
  EXPECT_EQ(pooledToucher->stays, 1) << "moved under a hidden parent";
  scene.Destroy(monster.object);
  const int shotStays = shot.toucher->stays;
  runner.Frame();
  EXPECT_EQ(shot.toucher->stays, shotStays) << "a collider on its way out touches nothing";
}

}  // namespace
