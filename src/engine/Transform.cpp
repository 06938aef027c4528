#include "engine/Transform.h"

#include <bit>

#include "engine/SceneObject.h"

namespace engine {
namespace {

const Transform* ParentOf(const Transform& t) {
  SceneObject* parent = t.GetObject()->Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

// Bit for bit, so a changed sign of zero or a NaN also counts as a change.
bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool Same(Vector3 a, Vector3 b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }

uint64_t lastVersion = 0;

}  // namespace

// The kept values are composed exactly as a walk up the chain would compose them, in the same
// order of float operations, so keeping them changes no result. The chain is checked from its
// root down, without recursion for chains of usual depth.
void Transform::Refresh() const {
  constexpr int Most = 32;
  const Transform* chain[Most];
  int n = 0;
  const Transform* above = this;
  while (above && n < Most) {
    chain[n++] = above;
    above = ParentOf(*above);
  }
  if (above) above->Refresh();  // deeper than Most: the rest of the chain first
  for (int i = n - 1; i >= 0; --i) chain[i]->Compose(i + 1 < n ? chain[i + 1] : above);
}

void Transform::Compose(const Transform* parent) const {
  if (version != 0 && parent == keptParent && (!parent || parent->version == keptParentVersion) &&
      Same(localPosition, keptPosition) && Same(localScale, keptScale) && Same(localRotation, keptRotation))
    return;
  if (parent) {
    const Vector3 s = parent->worldScale;
    worldPosition = parent->worldPosition +
                    parent->Turn({localPosition.x * s.x, localPosition.y * s.y, localPosition.z * s.z});
    worldScale = {s.x * localScale.x, s.y * localScale.y, s.z * localScale.z};
    worldRotation = parent->worldRotation + localRotation;
  } else {
    worldPosition = localPosition;
    worldScale = localScale;
    worldRotation = localRotation;
  }
  // sin(-x) is -sin(x) and cos(-x) is cos(x) exactly, so the turn back (InverseTransformPoint)
  // uses the same pair.
  if (worldRotation != 0) {
    const float r = worldRotation * Deg2Rad;
    cosine = std::cos(r);
    sine = std::sin(r);
  }
  keptPosition = localPosition;
  keptScale = localScale;
  keptRotation = localRotation;
  keptParent = parent;
  keptParentVersion = parent ? parent->version : 0;
  version = ++lastVersion;
}

Vector3 Transform::Turn(Vector3 v) const {
  if (worldRotation == 0) return v;
  return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine, v.z};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Refresh();
  const Vector3 s = worldScale;
  return worldPosition + Turn({local.x * s.x, local.y * s.y, local.z * s.z});
}

Vector3 Transform::TransformPoint(Vector3 local, Vector3& lossyScale) const {
  Refresh();
  lossyScale = worldScale;
  const Vector3 s = worldScale;
  return worldPosition + Turn({local.x * s.x, local.y * s.y, local.z * s.z});
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Refresh();
  const Vector3 s = worldScale;
  const Vector3 v = world - worldPosition;
  // The turn by -worldRotation, written with the kept pair: x c - y (-s) is x c + y s exactly.
  const Vector3 d = worldRotation == 0 ? v : Vector3{v.x * cosine + v.y * sine, v.y * cosine - v.x * sine, v.z};
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

Vector3 Transform::Position() const {
  Refresh();
  return worldPosition;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* parent = ParentOf(*this);
  localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

void Transform::PositionAndScale(Vector3& position, Vector3& scale) const {
  Refresh();
  position = worldPosition;
  scale = worldScale;
}

Vector3 Transform::LossyScale() const {
  Refresh();
  return worldScale;
}

float Transform::Rotation() const {
  Refresh();
  return worldRotation;
}

void Transform::SetRotation(float worldDegrees) {
  const Transform* parent = ParentOf(*this);
  localRotation = parent ? worldDegrees - parent->Rotation() : worldDegrees;
}

}  // namespace engine
