/*
 * Resolves a user-interface rectangle from local size to world corners, which the hit test and the
 * canvas centre then build on.
 */
#include "engine/RectTransform.h"

#include "engine/SceneObject.h"

namespace engine {

Vector2 RectTransform::Size() const {
  // Equal anchors on both axes end the walk up the parents. If just one axis differs, the other
  // gets a factor of 0 below and keeps its sizeDelta.
  if (anchorMin == anchorMax) return sizeDelta;
  Vector2 parentSize{0, 0};
  if (SceneObject* parent = GetObject() ? GetObject()->Parent() : nullptr)
    if (auto* rect = parent->GetComponent<RectTransform>()) parentSize = rect->Size();
  // A parent 200 wide with anchors 0 to 1 and sizeDelta -20 gives 180; without a parent rectangle,
  // sizeDelta alone remains.
  return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
          parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

void RectTransform::WorldCorners(Vector2& min, Vector2& max) const {
  const Transform& t = GetTransform();
  Vector3 p, s;
  t.PositionAndScale(p, s);
  const Vector2 size = Size();
  const float w = size.x * s.x, h = size.y * s.y;
  const float left = p.x - pivot.x * w, bottom = p.y - pivot.y * h;
  // A negative scale makes w or h negative, so the ends swap: left 1 with w -2 gives min -1 and
  // max 1.
  min = {left < left + w ? left : left + w, bottom < bottom + h ? bottom : bottom + h};
  max = {left < left + w ? left + w : left, bottom < bottom + h ? bottom + h : bottom};
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
  Vector2 min, max;
  WorldCorners(min, max);
  return world.x >= min.x && world.x <= max.x && world.y >= min.y && world.y <= max.y;
}

Vector2 CanvasCentre(const SceneObject& object) {
  Vector2 min, max;
  if (const auto* rect = object.GetComponent<RectTransform>()) {
    rect->WorldCorners(min, max);
  } else {
    const Vector3 p = object.GetTransform().Position();
    min = max = {p.x, p.y};
  }
  return {(min.x + max.x) / 2 * CanvasUnitsPerWorldUnit, (min.y + max.y) / 2 * CanvasUnitsPerWorldUnit};
}

}  // namespace engine
