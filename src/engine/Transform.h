#pragma once
#include "engine/Math.h"

namespace engine {

class SceneObject;

/// Position, scale and rotation of an object relative to its parent. Rotation is in degrees
/// about the screen normal. World values are composed through the parent chain and kept until
/// a local value of this transform or of one above it changes, or the object moves to another
/// parent: a change marks the transform and everything below it stale, and a stale transform
/// composes again from its parent when a world value is asked for.
class Transform {
 public:
  explicit Transform(SceneObject* owner) : owner(owner) {}

  const Vector3& LocalPosition() const { return localPosition; }
  void SetLocalPosition(Vector3 local);
  const Vector3& LocalScale() const { return localScale; }
  void SetLocalScale(Vector3 local);
  /// Degrees relative to the parent.
  float LocalRotation() const { return localRotation; }
  void SetLocalRotation(float localDegrees);

  Vector3 Position() const;
  void SetPosition(Vector3 world);
  /// Scale in world terms (the product of the chain's scales).
  Vector3 LossyScale() const;
  /// Rotation in world terms, degrees.
  float Rotation() const;
  void SetRotation(float worldDegrees);

  /// Position and lossy scale in world terms at once (one check of the chain).
  void PositionAndScale(Vector3& position, Vector3& scale) const;

  Vector3 TransformPoint(Vector3 local) const;
  /// The same, with the lossy scale too (one check of the chain).
  Vector3 TransformPoint(Vector3 local, Vector3& lossyScale) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  SceneObject* GetObject() const { return owner; }

 private:
  friend class SceneObject;
  friend class Scene;
  /// Marks this transform and everything below it stale. Below a stale transform everything is
  /// stale already, so the walk stops there.
  void Changed();
  /// Brings the kept world state up to date with the chain.
  void Refresh() const;
  /// Composes this transform's world state from its parent's (up to date) and its local values.
  void Compose(const Transform* parent) const;
  /// `v` turned by the kept world rotation.
  Vector3 Turn(Vector3 v) const;

  SceneObject* owner;
  Vector3 localPosition{};
  Vector3 localScale{1, 1, 1};
  float localRotation = 0;

  // The kept world state.
  mutable Vector3 worldPosition{}, worldScale{1, 1, 1};
  mutable float worldRotation = 0, cosine = 1, sine = 0;
  mutable float turnedBy = 0;  // the world rotation `cosine` and `sine` belong to
  mutable bool stale = true;
};

}  // namespace engine
