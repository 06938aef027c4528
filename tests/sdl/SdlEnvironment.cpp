// Every SDL test runs without a display, a graphics driver or a sound card.
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL.h>

namespace {

class SdlEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Windows draw in software: no graphics driver is loaded.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_Quit(); }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new SdlEnvironment);

}  // namespace
