#include "app/CommandLine.h"

#include <cstdlib>
#include <string_view>

namespace app {

const char* CommandLine::Usage() {
  return "usage: orvalith [--assets DIR]\n"
         "       orvalith --screenshot FILE.png --frames N [--screen title|lobby|battle]\n"
         "                [--tap-every SECONDS] [--press PATH]... [--assets DIR]\n"
         "  Without options the game opens its window and plays.\n"
         "  --screenshot runs N frames of 1/60 s without a window, as a new player, and writes the\n"
         "    last one as a PNG.\n"
         "  --screen picks what the run shows: title (a returning player, whose title waits on its\n"
         "    caution notice), lobby, or battle (the lobby's Play button is pressed as soon as it\n"
         "    shows; the battle is on screen 1.2 s later). Without it, whatever the game shows first.\n"
         "  --tap-every taps the middle of the battle's tap area every SECONDS seconds of game time\n"
         "    while the battle is shown.\n"
         "  --press presses the object at PATH (from the scene root, as \"Canvas2d/2_Lobby/Lobby/BT/BT_Store\")\n"
         "    as a player would, on the first frame it shows at least 90 frames (past a fade) after\n"
         "    the press before; several are pressed in the order given.\n"
         "  Example: orvalith --screenshot battle.png --frames 300 --screen battle --tap-every 0.05\n";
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
    } else if (arg == "--screen") {
      if (!value(text)) return fail("--screen needs title, lobby or battle");
      if (text == "title") screen = Screen::Title;
      else if (text == "lobby") screen = Screen::Lobby;
      else if (text == "battle") screen = Screen::Battle;
      else return fail("--screen needs title, lobby or battle, not " + text);
    } else if (arg == "--press") {
      if (!value(text) || text.empty()) return fail("--press needs the path of an object");
      presses.push_back(text);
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
  if (screenshot.empty() && screen != Screen::First) return fail("--screen goes with --screenshot");
  if (screenshot.empty() && !presses.empty()) return fail("--press goes with --screenshot");
  return true;
}

}  // namespace app
