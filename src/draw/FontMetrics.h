#pragma once
#include <string_view>

namespace draw {

/// What laying out a text needs to know of the font: the height of a line and the width of a
/// run of UTF-8 text, in output pixels at a glyph size. The regular or bold face of the one
/// font family every text is drawn in.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  /// False when no font could be opened: texts are then not drawn at all.
  virtual bool HasFont() const = 0;
  /// The distance from one line's top to the next one's.
  virtual int LineSkip(int pixelSize, bool bold) = 0;
  /// The advance of `run` set in one line; 0 for an empty run.
  virtual int Width(std::string_view run, int pixelSize, bool bold) = 0;
};

}  // namespace draw
