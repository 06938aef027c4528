#include "engine/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"

namespace engine {

Vector2 Collider2D::WorldCenter() const {
  const Vector3 p = GetTransform().TransformPoint({offset.x, offset.y, 0});
  return {p.x, p.y};
}

float Collider2D::WorldRadius() const {
  const Vector3 s = GetTransform().LossyScale();
  return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

Vector2 Collider2D::WorldHalfExtents() const {
  const Vector3 s = GetTransform().LossyScale();
  return {std::fabs(size.x * s.x) / 2, std::fabs(size.y * s.y) / 2};
}

bool Collider2D::Overlaps(const Collider2D& other) const {
  const Vector2 a = WorldCenter(), b = other.WorldCenter();
  if (shape == Shape::Circle && other.shape == Shape::Circle) {
    const float r = WorldRadius() + other.WorldRadius();
    const Vector2 d = a - b;
    return d.x * d.x + d.y * d.y <= r * r;
  }
  if (shape == Shape::Box && other.shape == Shape::Box) {
    const Vector2 ha = WorldHalfExtents(), hb = other.WorldHalfExtents();
    return std::fabs(a.x - b.x) <= ha.x + hb.x && std::fabs(a.y - b.y) <= ha.y + hb.y;
  }
  const Collider2D& circle = shape == Shape::Circle ? *this : other;
  const Collider2D& box = shape == Shape::Box ? *this : other;
  const Vector2 c = circle.WorldCenter(), bc = box.WorldCenter(), h = box.WorldHalfExtents();
  const float nx = std::clamp(c.x, bc.x - h.x, bc.x + h.x), ny = std::clamp(c.y, bc.y - h.y, bc.y + h.y);
  const float dx = c.x - nx, dy = c.y - ny, r = circle.WorldRadius();
  return dx * dx + dy * dy <= r * r;
}

}  // namespace engine
