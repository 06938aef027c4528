#include "engine/Input.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Prefetch.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"

namespace engine {
namespace {

Vector2 ToWorld(Vector2 canvas) { return {canvas.x / CanvasUnitsPerWorldUnit, canvas.y / CanvasUnitsPerWorldUnit}; }

// Same order as before kinds existed: an image decides, else a text, else any handler.
bool TakesPointer(const SceneObject& o) {
  // The first match settles it: an object with an image whose raycastTarget is off takes no
  // pointer, even if it also has a button.
  const uint16_t kinds = o.Kinds();
  if (kinds & SceneObject::ImageKind) return o.GetComponent<Image>()->raycastTarget;
  if (kinds & SceneObject::TextKind) return o.GetComponent<Text>()->raycastTarget;
  return (kinds & (SceneObject::ButtonKind | SceneObject::TriggerKind | SceneObject::ScrollKind)) != 0;
}

// Depth first in drawing order; the last hit is the topmost. Subtrees without any widget that
// takes a pointer are not walked.
void PickIn(SceneObject& o, Vector2 world, SceneObject*& hit) {
  if (!o.ActiveInHierarchy() || !(o.SubtreeKinds() & SceneObject::InputKind)) return;
  // The children's flags are asked for at once rather than one after another.
  for (size_t i = 0; i < o.ChildCount(); ++i) PrefetchLines(o.Child(i), 1);
  if ((o.Kinds() & SceneObject::RectKind) && (o.Kinds() & SceneObject::PointerKinds) && TakesPointer(o))
    if (o.GetComponent<RectTransform>()->ContainsWorldPoint(world)) hit = &o;
  for (size_t i = 0; i < o.ChildCount(); ++i) PickIn(*o.Child(i), world, hit);
}

template <class T>
T* InParents(SceneObject* o) {
  for (; o; o = o->Parent())
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

// A trigger without an entry for this event is passed over, so the event climbs to the nearest
// ancestor that has one.
EventTrigger* TriggerFor(SceneObject* o, EventTriggerType type) {
  for (; o; o = o->Parent())
    if (auto* t = o->GetComponent<EventTrigger>(); t && t->Handles(type)) return t;
  return nullptr;
}

// Only the nearest button counts; if it is disabled, the search does not go on to one further up.
Button* UsableButton(SceneObject* o) {
  Button* b = InParents<Button>(o);
  return b && b->interactable && b->GetObject()->ActiveInHierarchy() ? b : nullptr;
}

}  // namespace

Input::Input() { queue.reserve(32); }

void Input::PointerDown(int id, Vector2 p) { queue.push_back({Phase::Down, id, p}); }
void Input::PointerMove(int id, Vector2 p) { queue.push_back({Phase::Move, id, p}); }
void Input::PointerUp(int id, Vector2 p) { queue.push_back({Phase::Up, id, p}); }
void Input::Tap(Vector2 p, int id) {
  PointerDown(id, p);
  PointerUp(id, p);
}

SceneObject* Input::Pick(Scene& scene, Vector2 canvasPosition) const {
  // Must come before the walk, because PickIn skips whole subtrees by their kinds.
  scene.RefreshInputKinds();
  SceneObject* hit = nullptr;
  const Vector2 world = ToWorld(canvasPosition);
  for (size_t i = 0; i < scene.RootCount(); ++i) PickIn(*scene.Root(i), world, hit);
  return hit;
}

SceneObject* Input::Alive(Scene& scene, const Pointer& p) const {
  // The stored pointer is only tested for null; the object itself is resolved again from slot and
  // generation, as it may have gone since the press.
  if (!p.pressed) return nullptr;
  SceneObject* o = scene.Resolve({p.pressedSlot, p.pressedGeneration});
  return o && o->ActiveInHierarchy() ? o : nullptr;
}

void Input::Dispatch(Scene& scene, float dt) {
  // Holds for one frame. Several back presses queued between two frames count as one.
  backDown = backQueued;
  backQueued = false;
  if (backDown && backHandler) {
    backDown = false;
    // A copy: the handler may close its screen and clear itself.
    std::function<void()> handler = backHandler;
    handler();
  }
  // Listeners may queue new events (tests do); deliver only those queued before this frame.
  const size_t count = queue.size();
  for (size_t i = 0; i < count; ++i) Deliver(scene, queue[i], dt);
  queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(count));
}

void Input::Deliver(Scene& scene, const Event& e, float dt) {
  if (e.pointerId < 0 || e.pointerId >= MaxPointers) return;
  Pointer& p = pointers[e.pointerId];
  PointerEventData data;
  data.pointerId = e.pointerId;
  data.position = e.position;

  switch (e.phase) {
    case Phase::Down: {
      // Clears the drag flag and velocity left over from this id's previous press.
      p = Pointer{};
      p.down = true;
      p.pressPosition = p.position = e.position;
      SceneObject* hit = Pick(scene, e.position);
      // On a miss the pointer stays down with nothing pressed, so later moves update its position
      // but reach no object.
      if (!hit) return;
      p.pressed = hit;
      p.pressedSlot = hit->Handle().slot;
      p.pressedGeneration = hit->Handle().generation;
      data.pressPosition = e.position;
      if (Button* b = UsableButton(hit)) b->pressed = true;
      if (EventTrigger* t = TriggerFor(hit, EventTriggerType::PointerDown)) t->Invoke(EventTriggerType::PointerDown, data);
      return;
    }
    case Phase::Move: {
      if (!p.down) return;
      const Vector2 delta = e.position - p.position;
      // Canvas units per second: 5 units in 0.02 s is 250. With a zero dt the last velocity is
      // kept.
      if (dt > 0) p.velocity = delta * (1.0f / dt);
      // Updated before the early returns below, so the next delta is measured from here in every
      // case.
      p.position = e.position;
      data.pressPosition = p.pressPosition;
      data.delta = delta;
      SceneObject* pressed = Alive(scene, p);
      if (!pressed) return;
      if (!p.dragging) {
        const Vector2 moved = e.position - p.pressPosition;
        // Compared as squares to avoid a root: a move of (6, 7) gives 85 and is still a press,
        // while (6, 8) gives 100 and starts the drag.
        if (moved.x * moved.x + moved.y * moved.y < DragThreshold * DragThreshold) return;
        p.dragging = true;
        if (Button* b = InParents<Button>(pressed)) b->pressed = false;
        if (ScrollView* v = InParents<ScrollView>(pressed)) v->BeginDrag();
        if (EventTrigger* t = TriggerFor(pressed, EventTriggerType::BeginDrag)) t->Invoke(EventTriggerType::BeginDrag, data);
        // The first Drag carries the whole way since the press, so content catches up with the
        // pointer; BeginDrag got only the last step.
        data.delta = moved;
      }
      if (ScrollView* v = InParents<ScrollView>(pressed)) v->Drag(data.delta);
      if (EventTrigger* t = TriggerFor(pressed, EventTriggerType::Drag)) t->Invoke(EventTriggerType::Drag, data);
      return;
    }
    case Phase::Up: {
      if (!p.down) return;
      p.down = false;
      p.position = e.position;
      data.pressPosition = p.pressPosition;
      // Alive reads p.pressed, so it has to run before the field is cleared.
      SceneObject* pressed = Alive(scene, p);
      p.pressed = nullptr;
      if (!pressed) return;
      if (EventTrigger* t = TriggerFor(pressed, EventTriggerType::PointerUp)) t->Invoke(EventTriggerType::PointerUp, data);
      // A press that became a drag ends here and never clicks.
      if (p.dragging) {
        if (ScrollView* v = InParents<ScrollView>(pressed)) v->EndDrag(p.velocity);
        if (EventTrigger* t = TriggerFor(pressed, EventTriggerType::EndDrag)) t->Invoke(EventTriggerType::EndDrag, data);
        return;
      }
      Button* b = InParents<Button>(pressed);
      if (b) b->pressed = false;
      // A click needs the release over the pressed widget.
      SceneObject* over = Pick(scene, e.position);
      bool inside = false;
      // Climbing from the released object accepts the pressed object, its button, or anything
      // inside them. Pressing a button's label and releasing over its background is therefore
      // still a click.
      for (SceneObject* o = over; o; o = o->Parent())
        if (o == pressed || (b && o == b->GetObject())) { inside = true; break; }
      if (!inside) return;
      if (EventTrigger* t = TriggerFor(pressed, EventTriggerType::PointerClick)) t->Invoke(EventTriggerType::PointerClick, data);
      // Tested after the trigger has run, so a PointerClick listener that turns interactable off
      // or hides the button stops its click.
      if (b && b->interactable && b->GetObject()->ActiveInHierarchy()) b->Click();
      return;
    }
  }
}

}  // namespace engine
