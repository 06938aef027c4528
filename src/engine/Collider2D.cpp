/*
 * Places circles and boxes in the world through their object's transform and tests pairs for
 * overlap. InWorld reduces a collider to plain numbers, which Overlap can compare against many
 * others without walking the transform chain again; Overlaps does both steps for a single pair.
 * Boxes take the scale but not the rotation, and neither layer nor enabled affects the result.
 */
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
  // A circle stays a circle under uneven scale by taking the larger axis: radius 0.5 at scale (2,
  // -3) gives 1.5.
  return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

Vector2 Collider2D::WorldHalfExtents() const {
  const Vector3 s = GetTransform().LossyScale();
  return {std::fabs(size.x * s.x) / 2, std::fabs(size.y * s.y) / 2};
}

// The same float operations as WorldCenter, WorldRadius and WorldHalfExtents, with one check
// of the transform chain.
Collider2D::World Collider2D::InWorld() const {
  const Transform& t = GetTransform();
  World w;
  Vector3 s;
  const Vector3 p = t.TransformPoint({offset.x, offset.y, 0}, s);
  w.center = {p.x, p.y};
  // Only the field belonging to the shape is filled; the other keeps its zero default.
  if (shape == Shape::Circle) w.radius = radius * std::max(std::fabs(s.x), std::fabs(s.y));
  else w.half = {std::fabs(size.x * s.x) / 2, std::fabs(size.y * s.y) / 2};
  return w;
}

bool Collider2D::Overlap(const Collider2D& a, const World& wa, const Collider2D& b, const World& wb) {
  if (a.shape == Shape::Circle && b.shape == Shape::Circle) {
    const float r = wa.radius + wb.radius;
    const Vector2 d = wa.center - wb.center;
    return d.x * d.x + d.y * d.y <= r * r;
  }
  if (a.shape == Shape::Box && b.shape == Shape::Box) {
    return std::fabs(wa.center.x - wb.center.x) <= wa.half.x + wb.half.x &&
           std::fabs(wa.center.y - wb.center.y) <= wa.half.y + wb.half.y;
  }
  const World& circle = a.shape == Shape::Circle ? wa : wb;
  const World& box = a.shape == Shape::Box ? wa : wb;
  const Vector2 c = circle.center, bc = box.center, h = box.half;
  // The box point nearest the circle's centre; a centre inside the box is its own nearest point,
  // at distance 0. With a box of half extents 1 at the origin and a circle of radius 2 at (3, 0),
  // the nearest point is (1, 0) and 4 <= 4 counts as touching.
  const float nx = std::clamp(c.x, bc.x - h.x, bc.x + h.x), ny = std::clamp(c.y, bc.y - h.y, bc.y + h.y);
  const float dx = c.x - nx, dy = c.y - ny, r = circle.radius;
  return dx * dx + dy * dy <= r * r;
}

bool Collider2D::Overlaps(const Collider2D& other) const { return Overlap(*this, InWorld(), other, other.InWorld()); }

}  // namespace engine
