#include "app/CommandLine.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace app {
namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF, which a plain char above 127 can give.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Counts through the enum by number, so the PopupType values must run from 0 to PopupTypeCount - 1
// without gaps.
std::string PopupNames() {
  std::string names;
  for (int i = 0; i < PopupTypeCount; ++i) {
    if (i) names += ", ";
    names += PopupTypeName(static_cast<PopupType>(i));
  }
  return names;
}

}  // namespace

const char* CommandLine::Usage() {
  return "usage: orvalith [--language english|korean] [--assets DIR] [--timing]\n"
         "                [--renderer auto|software|accelerated]\n"
         "       orvalith --screenshot FILE.png --frames N [--screen title|lobby|battle|story|POPUP]\n"
         "                [--tap-every SECONDS] [--press PATH]... [--gold N] [--language english|korean]\n"
         "                [--assets DIR]\n"
         "  Without options the game opens its window and plays.\n"
         "  --screenshot runs N frames of 1/60 s without a window, as a new player, and writes the\n"
         "    last one as a PNG.\n"
         "  --screen picks what the run shows: title (a returning player, whose title waits on its\n"
         "    caution notice), lobby, battle (the lobby's Play button is pressed as soon as it\n"
         "    shows; the battle is on screen 1.2 s later), story (the title's story book, opened by\n"
         "    the lobby's Story button, or as that button would where it is not shown), or a popup\n"
         "    by its name (Upgrades, Complete, Achievements, Items, Magics, Heroes, Monsters,\n"
         "    ShowAds, RubyShop, ItemShop, Result, Options, MoreGames, Notice, Quit; any letter\n"
         "    case), opened over the lobby or\n"
         "    the battle by the presses a player makes (Complete buys the first upgrade row, so give\n"
         "    the player gold; Result comes when taps end the hunt). Without it, whatever the game\n"
         "    shows first.\n"
         "  --tap-every taps the middle of the battle's tap area every SECONDS seconds of game time\n"
         "    while the battle is shown.\n"
         "  --press presses the object at PATH (from the scene root, as \"Canvas2d/2_Lobby/Lobby/BT/BT_Store\")\n"
         "    as a player would, on the first frame it shows at least 90 frames (past a fade) after\n"
         "    the press before, or after the screen is reached; several go in the order given.\n"
         "  --gold gives the screenshot run's player N gold (the title then shows its caution\n"
         "    notice first, which the run answers).\n"
         "  --language shows the texts in English or Korean, whatever the system's language.\n"
         "  --timing opens the window as usual, prints how long start-up took, stage by stage,\n"
         "    once the first frame showing the lobby has been presented, and quits. The lobby comes\n"
         "    first for a new player (no saved game).\n"
         "  --renderer picks what draws the window: accelerated (the graphics card through OpenGL or\n"
         "    the like), software (the game's own drawing on the CPU), or auto (the default: the\n"
         "    accelerated one unless it is a rasterizer on the CPU, such as Mesa's llvmpipe, which\n"
         "    the game's own drawing outruns). The setting ORVALITH_RENDERER=software|accelerated|auto\n"
         "    in the environment does the same; the command line wins.\n"
         "  Examples: orvalith --screenshot battle.png --frames 300 --screen battle --tap-every 0.05\n"
         "            orvalith --screenshot up.png --frames 240 --screen upgrades --gold 5000 --language korean\n";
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
    } else if (arg == "--timing") {
      timing = true;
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
      if (!value(text)) return fail("--screen needs title, lobby, battle, story or a popup's name");
      screen = Screen::First;
      if (text == "title") screen = Screen::Title;
      else if (text == "lobby") screen = Screen::Lobby;
      else if (text == "battle") screen = Screen::Battle;
      else if (text == "story") screen = Screen::Story;
      for (int p = 0; p < PopupTypeCount && screen == Screen::First; ++p)
        if (SameIgnoringCase(text, PopupTypeName(static_cast<PopupType>(p)))) {
          screen = Screen::Popup;
          popup = static_cast<PopupType>(p);
        }
      if (screen == Screen::First)
        return fail("--screen needs title, lobby, battle, story or a popup (" + PopupNames() + "), not " + text);
    } else if (arg == "--press") {
      if (!value(text) || text.empty()) return fail("--press needs the path of an object");
      presses.push_back(text);
    } else if (arg == "--tap-every") {
      char* end = nullptr;
      if (!value(text)) return fail("--tap-every needs a number of seconds");
      tapEvery = std::strtod(text.c_str(), &end);
      if (*end != '\0' || !(tapEvery > 0)) return fail("--tap-every needs a number of seconds above 0");
    } else if (arg == "--gold") {
      char* end = nullptr;
      if (!value(text) || text.empty() || text[0] == '-') return fail("--gold needs a whole number of gold");
      const unsigned long long n = std::strtoull(text.c_str(), &end, 10);
      if (*end != '\0') return fail("--gold needs a whole number of gold, not " + text);
      gold = n;
    } else if (arg == "--renderer") {
      if (!value(text)) return fail("--renderer needs auto, software or accelerated");
      renderer = backend::ParseRendererRequest(text);
      if (!renderer) return fail("--renderer needs auto, software or accelerated, not " + text);
    } else if (arg == "--language") {
      if (!value(text)) return fail("--language needs english or korean");
      if (text == "english" || text == "en") language = platform::SystemLanguage::English;
      else if (text == "korean" || text == "ko") language = platform::SystemLanguage::Korean;
      else return fail("--language needs english or korean, not " + text);
    } else {
      return fail("unknown option " + std::string(arg));
    }
  }
  if (!screenshot.empty() && timing) return fail("--timing goes with the window, not with --screenshot");
  if (screenshot.empty() && tapEvery > 0) return fail("--tap-every goes with --screenshot");
  if (screenshot.empty() && screen != Screen::First) return fail("--screen goes with --screenshot");
  if (screenshot.empty() && !presses.empty()) return fail("--press goes with --screenshot");
  if (screenshot.empty() && gold) return fail("--gold goes with --screenshot");
  if (!screenshot.empty() && renderer) return fail("--renderer goes with the window, not with --screenshot");
  return true;
}

}  // namespace app
