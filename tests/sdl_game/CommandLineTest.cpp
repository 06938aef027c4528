// The program's options for screenshots: which screen, how many frames, how often to tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// One row of a table. The screen is compared only when the arguments are accepted and errorPart
// only when they are refused, so Screen::First in a refused row is just a filler.
struct ParseCase {
  std::vector<std::string> args;
  bool ok;
  app::CommandLine::Screen screen;
  std::string errorPart;  // a part of the reason when the arguments are refused
};

// Runs the parser as main would, with the program's name as argument 0.
bool Parse(const std::vector<std::string>& args, app::CommandLine& out, std::string& error) {
  std::vector<std::string> all{"orvalith"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers are taken once the list is complete, because a growing vector could move its
  // strings. They are valid only during this call, and no null pointer follows the last one, so
  // the parser has to go by the count.
  for (std::string& a : all) argv.push_back(a.data());
  return out.Parse(static_cast<int>(argv.size()), argv.data(), &error);
}

TEST(CommandLine, ScreenshotsPickTheirScreen) {
  using Screen = app::CommandLine::Screen;
  const std::vector<ParseCase> cases = {
      {{"--screenshot", "a.png", "--frames", "30"}, true, Screen::First, ""},
      {{"--screenshot", "a.png", "--screen", "title"}, true, Screen::Title, ""},
      {{"--screenshot", "a.png", "--screen", "lobby"}, true, Screen::Lobby, ""},
      {{"--screenshot", "a.png", "--screen", "story"}, true, Screen::Story, ""},
      {{"--screen", "battle", "--screenshot", "a.png", "--tap-every", "0.1"}, true, Screen::Battle, ""},
      {{"--screenshot", "a.png", "--screen", "upgrades"}, true, Screen::Popup, ""},
      {{"--screenshot", "a.png", "--screen", "Complete"}, true, Screen::Popup, ""},
      {{"--screenshot", "a.png", "--screen", "shop"}, false, Screen::First, "title, lobby, battle, story or a popup (Upgrades"},
      {{"--screenshot", "a.png", "--screen"}, false, Screen::First, "--screen needs"},
      {{"--screen", "battle"}, false, Screen::First, "--screen goes with --screenshot"},
      {{"--screenshot", "a.png", "--press"}, false, Screen::First, "--press needs"},
      {{"--press", "A/B"}, false, Screen::First, "--press goes with --screenshot"},
  };
  for (const ParseCase& c : cases) {
    app::CommandLine options;
    std::string error;
    const std::string shown = ::testing::PrintToString(c.args);
    ASSERT_EQ(Parse(c.args, options, error), c.ok) << shown << ": " << error;
    if (c.ok) EXPECT_EQ(options.screen, c.screen) << shown;
    else EXPECT_NE(error.find(c.errorPart), std::string::npos) << shown << ": " << error;
  }
}

TEST(CommandLine, PopupsGoByAnyOfTheirNamesAndTheLanguageAndGoldAreChosen) {
  // Goes through the enum by number, so a new popup type counted in PopupTypeCount is tested
  // without a change here.
  for (int i = 0; i < PopupTypeCount; ++i) {
    app::CommandLine options;
    std::string error;
    const std::string name = PopupTypeName(static_cast<PopupType>(i));
    ASSERT_TRUE(Parse({"--screenshot", "a.png", "--screen", name}, options, error)) << name << ": " << error;
    EXPECT_EQ(options.screen, app::CommandLine::Screen::Popup) << name;
    EXPECT_EQ(options.popup, static_cast<PopupType>(i)) << name;
  }
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string errorPart;
  };
  // The large figure is 2^64 - 1, the most an unsigned 64-bit number holds, and must be accepted.
  // "-5" has to be refused outright, since the C library's unsigned conversions would wrap it to a
  // huge value, and "5k" because the whole word must be a number. The language may be chosen
  // without a screenshot, the gold may not.
  const std::vector<Case> cases = {
      {{"--language", "korean"}, true, ""},
      {{"--language", "ko", "--screenshot", "a.png"}, true, ""},
      {{"--language", "french"}, false, "english or korean"},
      {{"--screenshot", "a.png", "--gold", "18446744073709551615"}, true, ""},
      {{"--screenshot", "a.png", "--gold", "-5"}, false, "--gold needs"},
      {{"--screenshot", "a.png", "--gold", "5k"}, false, "--gold needs"},
      {{"--gold", "5"}, false, "--gold goes with --screenshot"},
  };
  for (const Case& c : cases) {
    app::CommandLine options;
    std::string error;
    const std::string shown = ::testing::PrintToString(c.args);
    ASSERT_EQ(Parse(c.args, options, error), c.ok) << shown << ": " << error;
    if (!c.ok) {
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << shown << ": " << error;
    }
  }
  // The table above looks only at acceptance; this run checks that the values reach their fields.
  app::CommandLine options;
  std::string error;
  ASSERT_TRUE(Parse({"--language", "korean", "--screenshot", "a.png", "--gold", "1234"}, options, error));
  EXPECT_EQ(options.language, platform::SystemLanguage::Korean);
  EXPECT_EQ(options.gold, 1234u);
}

// Each --press adds one entry, and the slash is part of a path, not a separator between presses.
TEST(CommandLine, PressesAreKeptInTheirOrder) {
  app::CommandLine options;
  std::string error;
  ASSERT_TRUE(Parse({"--screenshot", "a.png", "--press", "A/B", "--press", "C"}, options, error)) << error;
  EXPECT_EQ(options.presses, (std::vector<std::string>{"A/B", "C"}));
}

TEST(CommandLine, HelpNamesEveryOption) {
  const std::string usage = app::CommandLine::Usage();
  for (const char* option : {"--screenshot", "--frames", "--screen", "title|lobby|battle|story|POPUP", "--tap-every",
                             "--press", "--assets", "--gold", "--language", "Upgrades", "Complete"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

TEST(CommandLine, TimingGoesWithTheWindowAndIsInTheHelp) {
  app::CommandLine options;
  std::string error;
  ASSERT_TRUE(Parse({"--timing"}, options, error)) << error;
  EXPECT_TRUE(options.timing);
  // The reverse of the rule for --gold and --press: timing is refused together with a screenshot.
  // The same options object is used again, so only the result and the reason are checked after
  // this call.
  EXPECT_FALSE(Parse({"--timing", "--screenshot", "a.png"}, options, error));
  EXPECT_NE(error.find("--timing goes with the window"), std::string::npos) << error;
  EXPECT_NE(std::string(app::CommandLine::Usage()).find("--timing"), std::string::npos);
}

}  // namespace

namespace {

TEST(CommandLine, TheRendererIsForcedForTheWindowOnly) {
  using backend::RendererRequest;
  struct Case {
    std::vector<std::string> args;
    std::optional<RendererRequest> renderer;
    std::string errorPart;  // refused when not empty
  } cases[] = {
      {{}, std::nullopt, ""},
      {{"--renderer", "software"}, RendererRequest::Software, ""},
      {{"--renderer", "Accelerated", "--timing"}, RendererRequest::Accelerated, ""},
      {{"--renderer", "auto"}, RendererRequest::Auto, ""},
      {{"--renderer", "opengl"}, std::nullopt, "auto, software or accelerated, not opengl"},
      {{"--renderer"}, std::nullopt, "--renderer needs"},
      {{"--screenshot", "a.png", "--renderer", "software"}, std::nullopt, "--renderer goes with the window"},
  };
  for (const Case& c : cases) {
    app::CommandLine options;
    std::string error;
    const std::string shown = ::testing::PrintToString(c.args);
    ASSERT_EQ(Parse(c.args, options, error), c.errorPart.empty()) << shown << ": " << error;
    if (c.errorPart.empty()) EXPECT_EQ(options.renderer, c.renderer) << shown;
    else EXPECT_NE(error.find(c.errorPart), std::string::npos) << shown << ": " << error;
  }
}

}  // namespace
