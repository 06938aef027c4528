#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/sdl/RendererChoice.h"
#include "framework/PopupType.h"
#include "platform/SystemService.h"

namespace app {

/// What the program was asked to do.
struct CommandLine {
  /// The screen a screenshot run is taken of: a screen layer, or a popup (`popup`).
  enum class Screen { First, Title, Lobby, Battle, Popup, Story };

  bool help = false;
  std::string screenshot;  // "" plays in a window
  int frames = 60;
  double tapEvery = 0;     // seconds between taps on the battle area; 0 never taps
  Screen screen = Screen::First;
  PopupType popup = PopupType::Upgrades;  // with Screen::Popup
  /// The language of the texts instead of the system's.
  std::optional<platform::SystemLanguage> language;
  /// A screenshot run's player starts with this much gold instead of none.
  std::optional<uint64_t> gold;
  std::string assetDir;    // "" finds the assets by itself
  /// Objects a screenshot run presses, in order, by their path from the scene root.
  std::vector<std::string> presses;
  /// Frames between one press and the next.
  static constexpr int FramesBetweenPresses = 90;
  /// The window's renderer as asked on the command line; Auto lets the machine decide (and
  /// `ORVALITH_RENDERER` may still ask).
  std::optional<backend::RendererRequest> renderer;
  /// Print how long start-up took, stage by stage, once the first lobby frame is shown, and quit.
  bool timing = false;

  /// False with the reason when the arguments make no sense.
  bool Parse(int argc, char** argv, std::string* error);
  static const char* Usage();
};

}  // namespace app
