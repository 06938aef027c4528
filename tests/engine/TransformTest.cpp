// Kept world values must be exactly what composing the chain afresh gives, after any change of
// a local value anywhere up the chain or of a parent.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "core/Trig.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// The chain composed afresh, as it was before world values were kept.
Vector3 Turned(Vector3 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * Deg2Rad, c = core::Cos(r), s = core::Sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
float RotationOf(const SceneObject& o) {
  return o.Parent() ? RotationOf(*o.Parent()) + o.GetTransform().LocalRotation() : o.GetTransform().LocalRotation();
}
Vector3 ScaleOf(const SceneObject& o) {
  const Vector3 l = o.GetTransform().LocalScale();
  if (!o.Parent()) return l;
  const Vector3 p = ScaleOf(*o.Parent());
  return {p.x * l.x, p.y * l.y, p.z * l.z};
}
Vector3 PositionOf(const SceneObject& o) {
  const Vector3 l = o.GetTransform().LocalPosition();
  if (!o.Parent()) return l;
  const Vector3 s = ScaleOf(*o.Parent());
  return PositionOf(*o.Parent()) + Turned({l.x * s.x, l.y * s.y, l.z * s.z}, RotationOf(*o.Parent()));
}

// Stricter than ==, which holds 0.0 and -0.0 equal: here the two differ, and a NaN equals itself
// if its bits are the same.
bool Bitwise(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool Bitwise(Vector3 a, Vector3 b) { return Bitwise(a.x, b.x) && Bitwise(a.y, b.y) && Bitwise(a.z, b.z); }

TEST(TransformTest, KeptWorldValuesAreTheChainComposedAfresh) {
  Scene scene;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> any(-3, 3);
  std::uniform_int_distribution<int> pick(0, 1 << 20);
  std::vector<SceneObject*> objects{scene.CreateObject("Root")};
  // The parent is drawn from the objects made so far, which gives one random tree of 40 objects
  // with branches of differing depth.
  for (int i = 1; i < 40; ++i) objects.push_back(objects[static_cast<size_t>(pick(rng)) % objects.size()]->CreateChild("O"));
  // A failed ASSERT leaves only this lambda, so later rounds still run; the round number in the
  // message tells which change broke the values first.
  auto check = [&](int round) {
    for (SceneObject* o : objects) {
      const Transform& t = o->GetTransform();
      ASSERT_TRUE(Bitwise(t.Position(), PositionOf(*o))) << round;
      ASSERT_TRUE(Bitwise(t.LossyScale(), ScaleOf(*o))) << round;
      ASSERT_TRUE(Bitwise(t.Rotation(), RotationOf(*o))) << round;
      const Vector3 p{any(rng), any(rng), 0};
      const Vector3 s = ScaleOf(*o);
      ASSERT_TRUE(Bitwise(t.TransformPoint(p), PositionOf(*o) + Turned({p.x * s.x, p.y * s.y, p.z * s.z}, RotationOf(*o))));
      const Vector3 d = Turned(p - PositionOf(*o), -RotationOf(*o));
      // An axis with scale 0 cannot be undone and comes back as 0 instead of an infinity or NaN.
      const Vector3 back{s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
      ASSERT_TRUE(Bitwise(t.InverseTransformPoint(p), back)) << round;
    }
  };
  for (int round = 0; round < 300; ++round) {
    SceneObject* o = objects[static_cast<size_t>(pick(rng)) % objects.size()];
    Transform& t = o->GetTransform();
    switch (pick(rng) % 7) {
      case 0: t.SetLocalPosition({any(rng), any(rng), any(rng)}); break;
      case 1: t.SetLocalPosition({any(rng), t.LocalPosition().y, t.LocalPosition().z}); break;
      case 2: t.SetLocalScale({t.LocalScale().x, any(rng), t.LocalScale().z}); break;
      // About a third of the draws give exactly 0, to reach the unturned path in Turned(); the
      // rest lie between -180 and 180 degrees.
      case 3: t.SetLocalRotation(pick(rng) % 3 == 0 ? 0.0f : any(rng) * 60); break;
      case 4: t.SetPosition({any(rng), any(rng), 0}); break;
      // -0.0f equals 0.0f under == but has other bits, so a setter that skips equal values could
      // leave the kept position out of step.
      case 5: t.SetLocalPosition({t.LocalPosition().x, -0.0f, t.LocalPosition().z}); break;
      case 6: {
        SceneObject* parent = objects[static_cast<size_t>(pick(rng)) % objects.size()];
        // The drawn parent may be the object itself or one of its descendants.
        o->SetParent(parent, pick(rng) % 2 == 0);  // refused when it would go under itself
        break;
      }
    }
    check(round);
  }
}

// Objects whose world values were read before they came under their parent: a template copied
// into the scene, a detached object adopted, and a child taken from under a parent that moved.
TEST(TransformTest, ObjectsJoiningAParentTakeItsPlace) {
  Scene scene;
  SceneObject* parent = scene.CreateObject("Parent");
  parent->GetTransform().SetLocalPosition({2, 3, 0});
  parent->GetTransform().SetLocalScale({2, 2, 1});
  parent->GetTransform().SetLocalRotation(90);
  // The read matters as much as the check: it makes the transform work out its world value, so a
  // stale one would show up later.
  ASSERT_TRUE(Bitwise(parent->GetTransform().Position(), Vector3{2, 3, 0}));

  auto detached = std::make_unique<SceneObject>("Detached");
  detached->GetTransform().SetLocalPosition({1, 0, 0});
  ASSERT_TRUE(Bitwise(detached->GetTransform().Position(), Vector3{1, 0, 0}));
  // Ownership moves to the parent and detached is null afterwards, so the returned pointer is used
  // from here on.
  SceneObject* adopted = parent->AddChild(std::move(detached));
  EXPECT_TRUE(Bitwise(adopted->GetTransform().Position(), PositionOf(*adopted)));

  SceneObject* copy = scene.Instantiate(*adopted, parent);
  EXPECT_TRUE(Bitwise(copy->GetTransform().Position(), PositionOf(*copy)));

  SceneObject* grandchild = adopted->CreateChild("Grandchild");
  grandchild->GetTransform().SetLocalPosition({0, 1, 0});
  ASSERT_TRUE(Bitwise(grandchild->GetTransform().Position(), PositionOf(*grandchild)));
  parent->GetTransform().SetLocalRotation(-45);  // two levels up
  EXPECT_TRUE(Bitwise(grandchild->GetTransform().Position(), PositionOf(*grandchild)));
  grandchild->SetParent(nullptr);
  // Detaching with the default argument keeps the local values, so the local (0, 1, 0) becomes the
  // world position.
  EXPECT_TRUE(Bitwise(grandchild->GetTransform().Position(), Vector3{0, 1, 0}));
}

}  // namespace
