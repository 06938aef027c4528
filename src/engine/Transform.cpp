#include "engine/Transform.h"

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

}  // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector3 s = LossyScale();
  return Position() + Rotate({local.x * s.x, local.y * s.y, local.z * s.z}, Rotation());
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector3 s = LossyScale();
  const Vector3 d = Rotate(world - Position(), -Rotation());
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

Vector3 Transform::Position() const {
  const Transform* parent = ParentOf(*this);
  return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* parent = ParentOf(*this);
  localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

Vector3 Transform::LossyScale() const {
  const Transform* parent = ParentOf(*this);
  if (!parent) return localScale;
  const Vector3 p = parent->LossyScale();
  return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

float Transform::Rotation() const {
  const Transform* parent = ParentOf(*this);
  return parent ? parent->Rotation() + localRotation : localRotation;
}

void Transform::SetRotation(float worldDegrees) {
  const Transform* parent = ParentOf(*this);
  localRotation = parent ? worldDegrees - parent->Rotation() : worldDegrees;
}

}  // namespace engine
