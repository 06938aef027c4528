#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

/// The rectangle of a user-interface object in its parent's units (canvas units under the
/// canvas). The object's local position places its pivot relative to its parent's pivot.
/// Anchors that differ make the rectangle stretch with the parent's: size = parent's size ×
/// (anchorMax − anchorMin) + sizeDelta.
class RectTransform : public Component {
 public:
  ENGINE_COMPONENT(RectTransform)

  Vector2 sizeDelta{100, 100};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};

  /// Width and height in local units, resolving stretching anchors against the parent.
  Vector2 Size() const;
  /// Lower-left and upper-right corners in world units (rotation ignored).
  void WorldCorners(Vector2& min, Vector2& max) const;
  bool ContainsWorldPoint(Vector2 world) const;
};

class SceneObject;

/// The middle of an object's rectangle (or its position, without one), in canvas units: where
/// a tap at the object lands.
Vector2 CanvasCentre(const SceneObject& object);

}  // namespace engine
