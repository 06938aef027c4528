#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RaycastTarget.h"

namespace engine {

/// A text drawn in the object's rectangle. Lines break at "\n" and where a line would pass
/// the rectangle's width.
class Text : public Component {
 public:
  ENGINE_COMPONENT(Text)

  enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                         LowerLeft, LowerCenter, LowerRight };

  std::string text;
  int fontSize = 28;
  bool bold = false;
  Color color = Color::White();
  Alignment alignment = Alignment::MiddleCenter;
  /// Shrinks the text to fit its rectangle when it would overflow.
  bool bestFit = false;
  bool outline = false;
  Color outlineColor = Color::Black();
  RaycastTarget raycastTarget{false};

  /// Reuses the text's storage, so an unchanged or shorter text costs no allocation.
  void SetText(std::string_view value) {
    if (text != value) text.assign(value.data(), value.size());
  }
};

}  // namespace engine
