#pragma once
#include "engine/Math.h"

namespace engine {

class SceneObject;

/// Position, scale and rotation of an object relative to its parent. Rotation is in degrees
/// about the screen normal. World values are composed through the parent chain.
class Transform {
 public:
  explicit Transform(SceneObject* owner) : owner(owner) {}

  Vector3 localPosition{};
  Vector3 localScale{1, 1, 1};
  float localRotation = 0;

  Vector3 Position() const;
  void SetPosition(Vector3 world);
  /// Scale in world terms (the product of the chain's scales).
  Vector3 LossyScale() const;
  /// Rotation in world terms, degrees.
  float Rotation() const;
  void SetRotation(float worldDegrees);

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  SceneObject* GetObject() const { return owner; }

 private:
  friend class SceneObject;
  SceneObject* owner;
};

}  // namespace engine
