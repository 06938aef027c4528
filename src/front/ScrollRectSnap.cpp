#include "front/ScrollRectSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace {

// Closer than this (a hundred-thousandth of the strip) the glide is over and the view is put
// exactly on its page: the last steps of an ever-shorter approach would not show.
constexpr float Arrived = 1e-5f;

// One frame of a glide of `value` towards `target`; false once it has arrived (or cannot move).
bool Glide(float value, float target, float fraction, float (engine::ScrollView::*get)() const,
           void (engine::ScrollView::*set)(float), engine::ScrollView& view) {
  if (std::fabs(value - target) < Arrived) {
    (view.*set)(target);
    return false;
  }
  (view.*set)(value + (target - value) * fraction);
  const float now = (view.*get)();
  if (std::fabs(now - target) < Arrived) {
    (view.*set)(target);
    return false;
  }
  return now != value;  // a view without content cannot move: nothing to wait for
}

}  // namespace

void ScrollRectSnap::Awake() {
  scroll = GetObject()->GetComponent<engine::ScrollView>();
  if (scroll) scroll->SetDragListener(this);
}

void ScrollRectSnap::OnDestroy() {
  if (scroll && scroll->GetDragListener() == this) scroll->SetDragListener(nullptr);
}

void ScrollRectSnap::Start() {
  if (scroll) scroll->inertia = true;
  // A page asked for before the first frame (SnapTo) has set the pages up already and wins.
  if (points.empty()) SetScreens(screens);
}

void ScrollRectSnap::SetScreens(int32_t num) {
  screens = num;
  if (num >= 1) {
    points.assign(static_cast<size_t>(num), 0.0f);
    // One page has no step: it stays at 0.
    stepSize = num > 1 ? 1.0f / static_cast<float>(num - 1) : 0.0f;
    for (int32_t i = 0; i < num; ++i) points[static_cast<size_t>(i)] = stepSize * static_cast<float>(i);
  } else if (points.empty()) {
    points.push_back(0);
  } else {
    points[0] = 0;
  }
  targetH = 0;
  LerpH = true;
}

void ScrollRectSnap::SnapToFirst() {
  targetH = 0;
  LerpH = true;
}

void ScrollRectSnap::SnapTo(int32_t index) {
  if (points.empty()) SetScreens(screens);
  targetH = points[static_cast<size_t>(std::clamp(index, 0, static_cast<int32_t>(points.size()) - 1))];
  LerpH = true;
}

void ScrollRectSnap::SnapToNext() {
  if (!scroll) return;
  targetH = scroll->HorizontalNormalizedPosition() + stepSize;
  if (targetH > 1 + stepSize * stepSizeTolerance) targetH = wrapAround ? 0.0f : 1.0f;
  else if (!points.empty()) targetH = points[static_cast<size_t>(FindNearest(targetH, points))];
  LerpH = true;
}

void ScrollRectSnap::SnapToPrevious() {
  if (!scroll) return;
  targetH = scroll->HorizontalNormalizedPosition() - stepSize;
  if (targetH < 0 - stepSize * stepSizeTolerance) targetH = wrapAround ? 1.0f : 0.0f;
  else if (!points.empty()) targetH = points[static_cast<size_t>(FindNearest(targetH, points))];
  LerpH = true;
}

int32_t ScrollRectSnap::CurrentScreen() const {
  return static_cast<int32_t>(std::lround(targetH * static_cast<float>(screens - 1)));
}

int32_t ScrollRectSnap::FindNearest(float f, const std::vector<float>& array) {
  int32_t nearest = 0;
  float distance = 0;
  for (size_t i = 0; i < array.size(); ++i) {
    const float d = std::fabs(array[i] - f);
    if (i == 0 || d < distance) {
      nearest = static_cast<int32_t>(i);
      distance = d;
    }
  }
  return nearest;
}

void ScrollRectSnap::OnDrag(engine::ScrollView& view) {
  if (dragInit) {
    dragStartNearest = FindNearest(view.HorizontalNormalizedPosition(), points);
    dragInit = false;
  }
  // The finger stops any glide.
  LerpH = false;
  LerpV = false;
}

void ScrollRectSnap::OnEndDrag(engine::ScrollView& view) {
  const int32_t last = std::max(0, static_cast<int32_t>(points.size()) - 1);
  int32_t target = FindNearest(view.HorizontalNormalizedPosition(), points);
  const engine::Vector2 v = view.velocity;
  const float cutoff = inertiaCutoffMagnitude;
  if (target == dragStartNearest && v.x * v.x + v.y * v.y > cutoff * cutoff) {
    // A flick that did not leave its page turns one page: content pushed left shows the next.
    if (v.x < 0) target = dragStartNearest + 1;
    else if (v.x > 1) target = dragStartNearest - 1;
    target = std::clamp(target, 0, last);
  }
  const float h = view.HorizontalNormalizedPosition();
  if (view.horizontal && snapInH && h > 0 && h < 1 && !points.empty()) {
    targetH = points[static_cast<size_t>(target)];
    LerpH = true;
  }
  // A view that scrolls vertically rests on the page nearest its vertical position (1 is the
  // top, as the view counts it).
  const float y = view.VerticalNormalizedPosition();
  if (view.vertical && snapInV && y > 0 && y < 1 && !points.empty()) {
    targetV = points[static_cast<size_t>(FindNearest(y, points))];
    LerpV = true;
  }
  dragInit = true;
}

void ScrollRectSnap::Update() {
  if (!scroll || (!LerpH && !LerpV) || scroll->IsDragging()) return;
  const float fraction = std::min(1.0f, snapSpeed * engine::Time::unscaledDeltaTime());
  if (!(fraction > 0)) return;
  // The glide takes over from the view's own inertia, which would carry it past its page.
  if (LerpH) {
    scroll->velocity.x = 0;
    LerpH = Glide(scroll->HorizontalNormalizedPosition(), targetH, fraction,
                  &engine::ScrollView::HorizontalNormalizedPosition,
                  &engine::ScrollView::SetHorizontalNormalizedPosition, *scroll);
  }
  if (LerpV) {
    scroll->velocity.y = 0;
    LerpV = Glide(scroll->VerticalNormalizedPosition(), targetV, fraction, &engine::ScrollView::VerticalNormalizedPosition,
                  &engine::ScrollView::SetVerticalNormalizedPosition, *scroll);
  }
}
