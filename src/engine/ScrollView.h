#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class SceneObject;

/// A scrolling list: its `content` child moves inside the view's rectangle when dragged, goes
/// on with inertia after release, and is held within its bounds. Normalised position 0..1:
/// horizontal 0 = left end, vertical 1 = top.
class ScrollView : public Component {
 public:
  ENGINE_COMPONENT(ScrollView)

  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;
  /// Canvas units per second the content moves on its own after a drag.
  Vector2 velocity;
  /// The moving child; found by the name "Content" when not set.
  SceneObject* content = nullptr;
  /// The content's local position when it shows its start (normalised (0, 1)).
  Vector3 contentOrigin;

  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 value);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, NormalizedPosition().y}); }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({NormalizedPosition().x, v}); }
  bool IsDragging() const { return dragging; }

  /// Drag handling, called by the input system.
  void BeginDrag();
  void Drag(Vector2 deltaCanvas);
  void EndDrag(Vector2 releaseVelocity);
  /// Inertia and clamping, called once per frame by the scene.
  void Tick(float unscaledDeltaTime);

 private:
  SceneObject* Content() const;
  /// How far the content can move: view size minus content size, per axis (>= 0).
  Vector2 Range() const;
  void Clamp();
  bool dragging = false;
};

}  // namespace engine
