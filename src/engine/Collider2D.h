#pragma once
#include <cstdint>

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

  /// The shape in world terms: its centre and, for a circle, its radius; for a box, its half
  /// extents. Worked out once per physics step for every collider.
  struct World {
    Vector2 center;
    float radius = 0;
    Vector2 half;
  };
  World InWorld() const;
  /// Whether two shapes placed in the world overlap (touching counts).
  static bool Overlap(const Collider2D& a, const World& wa, const Collider2D& b, const World& wb);

  /// World centre and, for a circle, world radius; for a box, world half extents.
  Vector2 WorldCenter() const;
  float WorldRadius() const;
  Vector2 WorldHalfExtents() const;
  bool Overlaps(const Collider2D& other) const;

 private:
  friend class Physics2D;
  int32_t physicsIndex = -1;  // in the scene's physics while registered there
};

}  // namespace engine
