/*
 * Scrolls by changing the content's local position. Dragging and inertia each shift that position
 * and then pass through Clamp, which holds it within the distance given by Range from
 * contentOrigin. A drag runs BeginDrag, Drag, EndDrag; the last leaves the velocity that Tick
 * spends over later frames. Sizes are read anew on each call, so a resized content needs no
 * notice.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"

namespace engine {

SceneObject* ScrollView::Content() const {
  if (content) return content;
  return GetObject() ? GetObject()->FindDeep("Content") : nullptr;
}

// Content size minus view size: content 1000 high in a view 600 high can move 400. Content that
// fits, or a missing rectangle, gives 0.
Vector2 ScrollView::Range() const {
  SceneObject* c = Content();
  auto* view = GetObject() ? GetObject()->GetComponent<RectTransform>() : nullptr;
  auto* rect = c ? c->GetComponent<RectTransform>() : nullptr;
  if (!view || !rect) return {0, 0};
  const Vector2 v = view->Size(), s = rect->Size();
  return {std::max(0.0f, s.x - v.x), std::max(0.0f, s.y - v.y)};
}

// The content's local position is its laid-out position moved left by the horizontal offset
// and up by the vertical offset; the laid-out position is where normalised (0, 1) shows it.
Vector2 ScrollView::NormalizedPosition() const {
  SceneObject* c = Content();
  if (!c) return {0, 1};
  const Vector2 range = Range();
  const Vector3 p = c->GetTransform().LocalPosition();
  const float ox = -(p.x - contentOrigin.x), oy = p.y - contentOrigin.y;
  return {range.x > 0 ? ox / range.x : 0, range.y > 0 ? 1 - oy / range.y : 1};
}

void ScrollView::SetNormalizedPosition(Vector2 value) {
  SceneObject* c = Content();
  if (!c) return;
  const Vector2 range = Range();
  Vector3 p = c->GetTransform().LocalPosition();
  // An axis that is switched off and has no range keeps its position. With contentOrigin.y 0 and a
  // range of 400, value.y 0.25 gives 300. Values outside 0..1 are not limited here.
  if (horizontal || range.x > 0) p.x = contentOrigin.x - value.x * range.x;
  if (vertical || range.y > 0) p.y = contentOrigin.y + (1 - value.y) * range.y;
  c->GetTransform().SetLocalPosition(p);
}

void ScrollView::BeginDrag() {
  dragging = true;
  velocity = {0, 0};
  if (listener.value) listener.value->OnBeginDrag(*this);
}

void ScrollView::Drag(Vector2 delta) {
  SceneObject* c = Content();
  if (!c) return;
  Vector3 p = c->GetTransform().LocalPosition();
  if (horizontal) p.x += delta.x;
  if (vertical) p.y += delta.y;
  c->GetTransform().SetLocalPosition(p);
  Clamp();
  if (listener.value) listener.value->OnDrag(*this);
}

void ScrollView::EndDrag(Vector2 releaseVelocity) {
  dragging = false;
  // Set before the listener is called, so a listener that snaps the view can replace it.
  velocity = inertia ? Vector2{horizontal ? releaseVelocity.x : 0, vertical ? releaseVelocity.y : 0} : Vector2{0, 0};
  if (listener.value) listener.value->OnEndDrag(*this);
}

void ScrollView::Tick(float dt) {
  if (dragging || dt <= 0) return;
  SceneObject* c = Content();
  if (!c || (velocity.x == 0 && velocity.y == 0)) return;
  Vector3 p = c->GetTransform().LocalPosition();
  p.x += velocity.x * dt;
  p.y += velocity.y * dt;
  c->GetTransform().SetLocalPosition(p);
  // The power of dt ties the decay to time, not to frame count: at a rate of 0.135, a speed of
  // 1000 is 135 after one second.
  const float keep = std::pow(decelerationRate, dt);
  velocity = velocity * keep;
  // Decay alone only approaches zero; this cut-off ends the motion, so later ticks return early.
  if (std::fabs(velocity.x) < 1) velocity.x = 0;
  if (std::fabs(velocity.y) < 1) velocity.y = 0;
  Clamp();
}

void ScrollView::Clamp() {
  SceneObject* c = Content();
  if (!c) return;
  const Vector2 range = Range();
  Vector3 p = c->GetTransform().LocalPosition();
  // With contentOrigin at 0 and a range of 400, x stays in -400..0 and y in 0..400. Without a
  // range both limits meet at contentOrigin and pin the content there, even on a switched-off
  // axis.
  const float minX = contentOrigin.x - range.x, maxX = contentOrigin.x;
  const float minY = contentOrigin.y, maxY = contentOrigin.y + range.y;
  if (p.x < minX) { p.x = minX; velocity.x = 0; }
  if (p.x > maxX) { p.x = maxX; velocity.x = 0; }
  if (p.y < minY) { p.y = minY; velocity.y = 0; }
  if (p.y > maxY) { p.y = maxY; velocity.y = 0; }
  c->GetTransform().SetLocalPosition(p);
}

}  // namespace engine
