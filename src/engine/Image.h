#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RaycastTarget.h"

namespace engine {

/// A picture or a plain colour filling the object's rectangle. `sprite` names a picture the
/// renderer knows ("" draws the colour alone); `color` tints it. A radial fill shows only
/// `fillAmount` (0..1) of it, clockwise from the top, for clocks and gauges.
class Image : public Component {
 public:
  ENGINE_COMPONENT(Image)

  enum class FillMethod { None, Radial360, Horizontal, Vertical };

  std::string sprite;
  Color color = Color::White();
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;
  /// Takes pointer events (and stops them reaching what lies below).
  RaycastTarget raycastTarget{true};
  /// Keep the picture's own proportions inside the rectangle.
  bool preserveAspect = false;
};

}  // namespace engine
