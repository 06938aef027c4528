#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

/// A trigger shape on an object: a circle or an axis-aligned box, in the object's local units
/// and scaled with it. Two colliders touch only when their layers are set to meet
/// (Physics2D::SetLayersMeet).
class Collider2D : public Component {
 public:
  ENGINE_COMPONENT(Collider2D)

  enum class Shape { Circle, Box };

  Shape shape = Shape::Circle;
  Vector2 offset;
  float radius = 0.5f;
  Vector2 size{1, 1};
  int layer = 0;
  bool enabled = true;

  /// World centre and, for a circle, world radius; for a box, world half extents.
  Vector2 WorldCenter() const;
  float WorldRadius() const;
  Vector2 WorldHalfExtents() const;
  bool Overlaps(const Collider2D& other) const;
};

}  // namespace engine
