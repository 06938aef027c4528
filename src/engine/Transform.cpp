#include "engine/Transform.h"

#include <bit>

#include "core/Trig.h"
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

}  // namespace

void Transform::SetLocalPosition(Vector3 local) {
  if (Same(local, localPosition)) return;
  localPosition = local;
  Changed();
}

void Transform::SetLocalScale(Vector3 local) {
  if (Same(local, localScale)) return;
  localScale = local;
  Changed();
}

void Transform::SetLocalRotation(float localDegrees) {
  if (Same(localDegrees, localRotation)) return;
  localRotation = localDegrees;
  Changed();
}

void Transform::Changed() {
  if (stale) return;
  stale = true;
  for (size_t i = 0, n = owner->ChildCount(); i < n; ++i) owner->Child(i)->GetTransform().Changed();
}

// The kept values are composed exactly as a walk up the chain would compose them, in the same
// order of float operations, so keeping them changes no result.
void Transform::Refresh() const {
  if (!stale) return;
  const Transform* parent = ParentOf(*this);
  if (parent) parent->Refresh();
  Compose(parent);
  stale = false;
}

void Transform::Compose(const Transform* parent) const {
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
  // An object that moves without turning keeps the pair it has.
  if (worldRotation != 0 && worldRotation != turnedBy) {
    core::SinCos(worldRotation * Deg2Rad, sine, cosine);
    turnedBy = worldRotation;
  }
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
  SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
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
  SetLocalRotation(parent ? worldDegrees - parent->Rotation() : worldDegrees);
}

}  // namespace engine
