/*
 * Walks the direct children in order, carrying a running left edge from one to the next and
 * writing each one's local position.
 */
#include "engine/HorizontalLayoutGroup.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"

namespace engine {

void HorizontalLayoutGroup::Arrange() {
  SceneObject* self = GetObject();
  const auto* rect = self ? self->GetComponent<RectTransform>() : nullptr;
  if (!rect) return;
  const Vector2 size = rect->Size();
  // The left edge as seen from the pivot: width 200, pivot 0.5 and padding 10 give -100 + 10 =
  // -90.
  float x = -rect->pivot.x * size.x + paddingLeft;
  const float middle = (0.5f - rect->pivot.y) * size.y;
  for (size_t i = 0; i < self->ChildCount(); ++i) {
    SceneObject* child = self->Child(i);
    // A skipped child takes up neither width nor spacing, so no gap is left.
    if (!child->ActiveSelf() || child->IsDestroyed()) continue;
    const auto* childRect = child->GetComponent<RectTransform>();
    if (!childRect) continue;
    const Vector2 childSize = childRect->Size();
    Transform& t = child->GetTransform();
    // A position places the child's pivot, not its edge: width 40 and pivot 0.5 at x = -90 gives
    // -70.
    t.SetLocalPosition(
        {x + childRect->pivot.x * childSize.x, middle + (childRect->pivot.y - 0.5f) * childSize.y, t.LocalPosition().z});
    x += childSize.x + spacing;
  }
}

}  // namespace engine
