// Finding the game's font, and a machine without one: the lack is said once and the game draws
// its pictures without texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "SdlTestSupport.h"
#include "backend/sdl/FontLocator.h"
#include "platform/Paths.h"
#include "support/LogCapture.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name(name) {
    if (const char* old = std::getenv(name)) before = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (before) setenv(name, before->c_str(), 1);
    else unsetenv(name);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name;
  std::optional<std::string> before;
};

// A fontconfig configuration that lists no font folder: a machine with no fonts.
std::string EmptyFontConfig() {
  const std::string path = platform::JoinPath(platform::TemporaryFolder(), "orvalith-test-no-fonts.conf");
  std::ofstream(path) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig></fontconfig>\n";
  return path;
}

TEST(FontLocator, TheEnvironmentNamesAFontFileToUse) {
  const backend::FontFiles installed = backend::FontLocator::Find();
  if (!installed.Found()) GTEST_SKIP() << "no font with Hangul installed";
  ScopedEnv font("ORVALITH_FONT", installed.regular);
  const backend::FontFiles forced = backend::FontLocator::Find();
  EXPECT_EQ(forced.regular, installed.regular);
  EXPECT_TRUE(forced.bold.empty());
}

TEST(FontLocator, AFontFileThatIsNotThereIsReportedAndTheInstalledFontsAreUsed) {
  const backend::FontFiles installed = backend::FontLocator::Find();
  LogCapture log;
  ScopedEnv font("ORVALITH_FONT", "/no/such/folder/font.ttf");
  const backend::FontFiles found = backend::FontLocator::Find();
  EXPECT_EQ(found.regular, installed.regular);
  EXPECT_EQ(log.Count("/no/such/folder/font.ttf"), 1);
}

TEST(FontLocator, WithoutAnyFontTheLackIsSaidOnceAndPicturesStillDraw) {
  ScopedEnv config("FONTCONFIG_FILE", EmptyFontConfig());
  LogCapture log;
  const backend::FontFiles none = backend::FontLocator::Find();
  EXPECT_FALSE(none.Found());
  {
    sdltest::CanvasScene s(1280, 720, nullptr, none);
    EXPECT_FALSE(s.drawer.HasFont());
    s.AddImage("Box", {0, 0}, {100, 100}, {1, 0, 0, 1});
    s.AddText("Label", {0, 200}, {400, 100}, "Orvalith");
    s.Draw();
    s.Draw();
    EXPECT_EQ(s.At(640, 360), 0xFF0000FFu);
    EXPECT_EQ(s.CountDrawn(440, 110, 840, 210), 0);
  }
  EXPECT_EQ(log.Count("no font"), 1) << "found by nobody, said by the text cache alone";
}

}  // namespace
