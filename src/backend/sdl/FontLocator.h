#pragma once
#include <string>

namespace backend {

/// Font files for the game's texts: one face that covers Latin and Hangul, and its bold.
struct FontFiles {
  std::string regular;
  std::string bold;  // "" draws bold with the regular face made heavier
  bool Found() const { return !regular.empty(); }
};

/// Finds the fonts through fontconfig: NanumGothic first, then NanumSquareRound, then any
/// installed face with Hangul. The ORVALITH_FONT environment variable names a file to use
/// instead.
class FontLocator {
 public:
  static FontFiles Find();
};

}  // namespace backend
