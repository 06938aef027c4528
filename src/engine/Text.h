#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RaycastTarget.h"

namespace engine {

/// A text drawn in the object's rectangle. Lines break at "\n" and, when the text wraps, where
/// a line would pass the rectangle's width.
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
  /// Shrinks the text to fit its rectangle when it would overflow: its height, and for a text
  /// that does not wrap its width too, down to `minSize`.
  bool bestFit = false;
  /// The smallest size best fit may shrink to (as `fontSize`); 0 leaves it to the renderer's
  /// own smallest legible size.
  int minSize = 0;
  /// Breaks lines that pass the rectangle's width. A text that does not wrap (a counter) keeps
  /// one line per "\n" and is cut at its rectangle's edges when it still passes them, so it
  /// never runs over what stands beside it.
  bool wrap = true;
  bool outline = false;
  Color outlineColor = Color::Black();
  RaycastTarget raycastTarget{false};

  /// Best fit's size, for any renderer: from `asked` down in steps of about a twelfth, the first
  /// size at which `fits(size)` holds, or `floor` when none above it does. `fits` is asked last
  /// at the size returned, so a layout it keeps is the one to draw.
  template <class Fits>
  static int FitSize(int asked, int floor, const Fits& fits) {
    int size = asked;
    while (!fits(size) && size > floor) {
      const int step = size / 12 > 1 ? size / 12 : 1;
      size = size - step > floor ? size - step : floor;
    }
    return size;
  }

  /// Reuses the text's storage, so an unchanged or shorter text costs no allocation.
  void SetText(std::string_view value) {
    if (text != value) text.assign(value.data(), value.size());
  }
};

}  // namespace engine
