#include "engine/Transform.h"

#include <bit>

#include "engine/SceneObject.h"

namespace engine {
namespace {

Vector3 Rotate(Vector3 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * Deg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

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
// order of float operations, so keeping them changes no result.
void Transform::Refresh() const {
  const Transform* parent = ParentOf(*this);
  if (parent) parent->Refresh();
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

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Refresh();
  const Vector3 s = worldScale;
  const Vector3 d = Rotate(world - worldPosition, -worldRotation);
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
