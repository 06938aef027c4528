#pragma once
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ScrollView.h"

/// Makes the scroll view on its object rest only on whole pages. While the finger drags, the
/// view follows it; on release it glides to the nearest page, or, after a quick flick that did
/// not leave the page, to the next page in the flick's direction. SnapToNext and
/// SnapToPrevious move one page from buttons, optionally wrapping around at the ends.
/// Positions are the view's normalised horizontal position: 0 at the first page, 1 at the last.
class ScrollRectSnap : public engine::Behaviour, public engine::ScrollView::DragListener {
 public:
  ENGINE_COMPONENT(ScrollRectSnap)

  // Scene settings.
  /// Number of pages; a snapping view needs at least two.
  int32_t screens = 1;
  /// How fast the view glides: the fraction of the remaining distance covered per second.
  float snapSpeed = 10;
  /// The release speed (canvas units per second) above which a release is a flick.
  float inertiaCutoffMagnitude = 500;
  bool snapInH = true;
  bool snapInV = true;
  /// Next after the last page goes to the first, previous before the first to the last.
  bool wrapAround = false;
  /// How far past an end, in steps, a one-page move must reach before it wraps or stops.
  float stepSizeTolerance = 0.99f;

  /// Sets the page count and the page positions, then glides to the first page.
  void SetScreens(int32_t num);
  void SnapToFirst();
  void SnapToNext();
  void SnapToPrevious();
  /// Glides to page `index` (clamped to the pages there are); before the first frame it sets
  /// the pages up itself.
  void SnapTo(int32_t index);
  /// The page the view rests on or glides to.
  int32_t CurrentScreen() const;
  bool IsGliding() const { return LerpH || LerpV; }
  const std::vector<float>& Points() const { return points; }
  engine::ScrollView* View() const { return scroll; }

  /// The index of the element of `array` closest to `f`: the first one on a tie, 0 for none.
  static int32_t FindNearest(float f, const std::vector<float>& array);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnBeginDrag(engine::ScrollView&) override {}
  void OnDrag(engine::ScrollView& view) override;
  void OnEndDrag(engine::ScrollView& view) override;

 private:
  engine::ScrollView* scroll = nullptr;
  std::vector<float> points;
  float stepSize = 0;
  bool LerpH = false;
  float targetH = 0;
  bool LerpV = false;
  float targetV = 0;
  bool dragInit = true;
  int32_t dragStartNearest = 0;
};
