#pragma once
#include <string>
#include <vector>

namespace app {

/// What the program was asked to do.
struct CommandLine {
  /// The screen a screenshot run is taken of.
  enum class Screen { First, Title, Lobby, Battle };

  bool help = false;
  std::string screenshot;  // "" plays in a window
  int frames = 60;
  double tapEvery = 0;     // seconds between taps on the battle area; 0 never taps
  Screen screen = Screen::First;
  std::string assetDir;    // "" finds the assets by itself
  /// Objects a screenshot run presses, in order, by their path from the scene root.
  std::vector<std::string> presses;
  /// Frames between one press and the next.
  static constexpr int FramesBetweenPresses = 90;

  /// False with the reason when the arguments make no sense.
  bool Parse(int argc, char** argv, std::string* error);
  static const char* Usage();
};

}  // namespace app
