#pragma once
#include "engine/Component.h"

namespace engine {

/// Lines up the shown children of its object from left to right, each by its own rectangle's
/// width, `spacing` apart and `paddingLeft` from the object's left edge, centred on the
/// object's middle height. The scene arranges them once per frame, after the behaviours, so
/// children added or hidden during a frame are in line when it is drawn.
class HorizontalLayoutGroup : public Component {
 public:
  ENGINE_COMPONENT(HorizontalLayoutGroup)

  float spacing = 0;
  float paddingLeft = 0;

  /// Puts the children in line now; only positions that change are written.
  void Arrange();
};

}  // namespace engine
