#pragma once
#include <cstdint>

#include "engine/Math.h"

namespace engine {

class SceneObject;

/// Position, scale and rotation of an object relative to its parent. Rotation is in degrees
/// about the screen normal. World values are composed through the parent chain and kept: each
/// transform remembers the local values and the parent's world state it composed them from, and
/// composes again only when one of them has changed since.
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

  /// Position and lossy scale in world terms at once (one check of the chain).
  void PositionAndScale(Vector3& position, Vector3& scale) const;

  Vector3 TransformPoint(Vector3 local) const;
  /// The same, with the lossy scale too (one check of the chain).
  Vector3 TransformPoint(Vector3 local, Vector3& lossyScale) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  SceneObject* GetObject() const { return owner; }

 private:
  friend class SceneObject;
  /// Brings the kept world state up to date with the chain.
  void Refresh() const;
  /// Composes this transform's world state again if its parent's (up to date) or a local value
  /// has changed since.
  void Compose(const Transform* parent) const;
  /// `v` turned by the kept world rotation.
  Vector3 Turn(Vector3 v) const;

  SceneObject* owner;

  // The kept world state and what it was composed from.
  mutable Vector3 worldPosition{}, worldScale{1, 1, 1};
  mutable float worldRotation = 0, cosine = 1, sine = 0;
  mutable Vector3 keptPosition{}, keptScale{};
  mutable float keptRotation = 0;
  mutable const Transform* keptParent = nullptr;
  mutable uint64_t keptParentVersion = 0;
  mutable uint64_t version = 0;  // 0: never composed; unique across all transforms
};

}  // namespace engine
