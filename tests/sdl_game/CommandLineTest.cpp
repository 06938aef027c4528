// The program's options for screenshots: which screen, how many frames, how often to tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

struct ParseCase {
  std::vector<std::string> args;
  bool ok;
  app::CommandLine::Screen screen;
  std::string errorPart;  // a part of the reason when the arguments are refused
};

bool Parse(const std::vector<std::string>& args, app::CommandLine& out, std::string& error) {
  std::vector<std::string> all{"orvalith"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  return out.Parse(static_cast<int>(argv.size()), argv.data(), &error);
}

TEST(CommandLine, ScreenshotsPickTheirScreen) {
  using Screen = app::CommandLine::Screen;
  const std::vector<ParseCase> cases = {
      {{"--screenshot", "a.png", "--frames", "30"}, true, Screen::First, ""},
      {{"--screenshot", "a.png", "--screen", "title"}, true, Screen::Title, ""},
      {{"--screenshot", "a.png", "--screen", "lobby"}, true, Screen::Lobby, ""},
      {{"--screen", "battle", "--screenshot", "a.png", "--tap-every", "0.1"}, true, Screen::Battle, ""},
      {{"--screenshot", "a.png", "--screen", "shop"}, false, Screen::First, "title, lobby or battle"},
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

TEST(CommandLine, PressesAreKeptInTheirOrder) {
  app::CommandLine options;
  std::string error;
  ASSERT_TRUE(Parse({"--screenshot", "a.png", "--press", "A/B", "--press", "C"}, options, error)) << error;
  EXPECT_EQ(options.presses, (std::vector<std::string>{"A/B", "C"}));
}

TEST(CommandLine, HelpNamesEveryOption) {
  const std::string usage = app::CommandLine::Usage();
  for (const char* option : {"--screenshot", "--frames", "--screen", "title|lobby|battle", "--tap-every", "--press", "--assets"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
