#include "app/CommandLine.h"

#include <cstdlib>
#include <string_view>

namespace app {

const char* CommandLine::Usage() {
  return "usage: orvalith [--assets DIR]\n"
         "       orvalith --screenshot FILE.png --frames N [--tap-every SECONDS] [--assets DIR]\n"
         "  Without options the game opens its window and plays.\n"
         "  --screenshot runs N frames of 1/60 s without a window and writes the last one as a PNG;\n"
         "  --tap-every taps the middle of the battle area every SECONDS seconds of game time.\n";
}

bool CommandLine::Parse(int argc, char** argv, std::string* error) {
  auto fail = [error](std::string message) {
    if (error) *error = std::move(message);
    return false;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string text;
    if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (arg == "--screenshot") {
      if (!value(screenshot) || screenshot.empty()) return fail("--screenshot needs a file name");
    } else if (arg == "--assets") {
      if (!value(assetDir) || assetDir.empty()) return fail("--assets needs a folder");
    } else if (arg == "--frames") {
      char* end = nullptr;
      if (!value(text)) return fail("--frames needs a number");
      const long n = std::strtol(text.c_str(), &end, 10);
      if (*end != '\0' || n < 1 || n > 10000000) return fail("--frames needs a whole number of at least 1");
      frames = static_cast<int>(n);
    } else if (arg == "--tap-every") {
      char* end = nullptr;
      if (!value(text)) return fail("--tap-every needs a number of seconds");
      tapEvery = std::strtod(text.c_str(), &end);
      if (*end != '\0' || !(tapEvery > 0)) return fail("--tap-every needs a number of seconds above 0");
    } else {
      return fail("unknown option " + std::string(arg));
    }
  }
  if (screenshot.empty() && tapEvery > 0) return fail("--tap-every goes with --screenshot");
  return true;
}

}  // namespace app
