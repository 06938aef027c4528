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
/// instead; one that cannot be read is logged and the installed fonts are looked for. Finding
/// nothing is not logged here: the text cache that is given no font says so, once.
class FontLocator {
 public:
  static FontFiles Find();
};

}  // namespace backend
