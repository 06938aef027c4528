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

  /// Hears each step of a drag after the view has handled it itself: a behaviour that pages
  /// or snaps the view listens here. The view does not own it, and a copy of the view has none.
  class DragListener {
   public:
    virtual void OnBeginDrag(ScrollView& view) = 0;
    virtual void OnDrag(ScrollView& view) = 0;
    virtual void OnEndDrag(ScrollView& view) = 0;

   protected:
    ~DragListener() = default;
  };
  /// One listener at a time; nullptr removes it.
  void SetDragListener(DragListener* value) { listener.value = value; }
  DragListener* GetDragListener() const { return listener.value; }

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
  // Copies start without the original's listener: it belongs to the original's object.
  struct Listener {
    DragListener* value = nullptr;
    Listener() = default;
    Listener(const Listener&) {}
    Listener& operator=(const Listener&) { return *this; }
  } listener;
};

}  // namespace engine
