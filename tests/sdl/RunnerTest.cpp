#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "backend/sdl/SdlRunner.h"
#include "backend/sdl/SdlSystem.h"
#include "engine/Behaviour.h"
#include "engine/Scene.h"
#include "platform/Paths.h"

namespace {

std::vector<std::string> journal;

class Hooks : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(Hooks)
  int quitAfterFrames = -1;
  backend::SdlSystem* system = nullptr;
  void Update() override {
    ++frames;
    // Counted before the comparison, so 3 quits inside the third Update; the default -1 cannot
    // match, because frames is at least 1 here.
    if (frames == quitAfterFrames) system->Quit();
  }
  void OnApplicationPause(bool paused) override { journal.push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { journal.push_back("quit after " + std::to_string(frames) + " frames"); }
  int frames = 0;
};

// A real window on SDL's dummy video driver.
class SdlRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    std::string error;
    ASSERT_TRUE(backend::SdlRunner::StartVideo(&error)) << error;
    hooks = scene.CreateObject("Game")->AddComponent<Hooks>();
    hooks->system = &system;
    runner = std::make_unique<backend::SdlRunner>(scene, nullptr, &system);
    ASSERT_TRUE(runner->Open(nullptr, backend::FontFiles{}, &error)) << error;
    // Opening the window may queue events of its own; they are dropped so that a test meets only
    // those it pushes.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    runner.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  static void Push(Uint32 type, Uint8 windowEvent = 0) {
    // Zeroed, because the fields not set here would otherwise hold garbage; SDL copies the event,
    // so a local is enough.
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
  }

  backend::SdlSystem system;
  engine::Scene scene;
  Hooks* hooks = nullptr;
  std::unique_ptr<backend::SdlRunner> runner;
};

TEST_F(SdlRunnerTest, MinimisingPausesAndClosingRunsTheQuitHooks) {
  hooks->quitAfterFrames = 1000;  // never
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);  // said twice, heard once
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
  Push(SDL_QUIT);
  runner->Run();
  // Zero frames: the closing event is taken from the queue before the first Update, so the loop
  // ends ahead of it.
  EXPECT_EQ(journal, (std::vector<std::string>{"pause", "resume", "quit after 0 frames"}));
  EXPECT_TRUE(scene.HasQuit());
}

TEST_F(SdlRunnerTest, TheGameQuitsThroughTheSystemService) {
  hooks->quitAfterFrames = 3;
  runner->Run();
  EXPECT_EQ(journal, (std::vector<std::string>{"quit after 3 frames"}));
}

TEST_F(SdlRunnerTest, F3AsksTheGameForItsOverlayOncePerPress) {
  int asked = 0;
  runner->SetOverlayKey([&asked] { ++asked; });
  auto key = [](SDL_Keycode sym, Uint8 repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
  };
  key(SDLK_F3, 0);
  key(SDLK_F3, 1);  // held down: the key repeats
  key(SDLK_F2, 0);
  key(SDLK_F3, 0);
  hooks->quitAfterFrames = 2;
  runner->Run();
  // Four key events, two calls: the repeat and F2 are left out. No key-up lies between the two F3
  // presses, so the repeat field alone tells a press from a held key.
  EXPECT_EQ(asked, 2);
}

TEST_F(SdlRunnerTest, F11GoesFullScreenAndBackToTheWindowItWas) {
  SDL_SetWindowSize(runner->Window(), 1000, 600);
  runner->ToggleFullScreen();
  EXPECT_TRUE(runner->IsFullScreen());
  runner->ToggleFullScreen();
  EXPECT_FALSE(runner->IsFullScreen());
  int w = 0, h = 0;
  SDL_GetWindowSize(runner->Window(), &w, &h);
  EXPECT_EQ(w, 1000);
  EXPECT_EQ(h, 600);
  EXPECT_EQ(SDL_GetWindowFlags(runner->Window()) & SDL_WINDOW_BORDERLESS, 0u);
}

TEST_F(SdlRunnerTest, GoingToTheBackgroundPausesAtOnce) {
  // The phone may suspend the app before the main loop sees the event again: the pause hook
  // (and the save in it) runs while the event is being sent.
  Push(SDL_APP_WILLENTERBACKGROUND);
  // Checked before Run, so nothing has polled the queue yet: the hook ran inside SDL_PushEvent,
  // which calls event filters and watchers on the spot.
  EXPECT_EQ(journal, (std::vector<std::string>{"pause"}));
  EXPECT_TRUE(runner->IsPaused());
  Push(SDL_APP_DIDENTERFOREGROUND);
  EXPECT_EQ(journal, (std::vector<std::string>{"pause", "resume"}));
  hooks->quitAfterFrames = 1;
  runner->Run();
  EXPECT_EQ(journal.back(), "quit after 1 frames");
}

TEST_F(SdlRunnerTest, TheGamesResolutionRequestSizesTheWindowOnTheDesktop) {
  SDL_SetWindowSize(runner->Window(), 800, 500);
  system.SetResolution(1280, 720, true);
  int w = 0, h = 0;
  SDL_GetWindowSize(runner->Window(), &w, &h);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the mask rules out both kinds of full
  // screen.
  EXPECT_EQ(SDL_GetWindowFlags(runner->Window()) & SDL_WINDOW_FULLSCREEN, 0u) << "a desktop window stays a window";
}

TEST(SdlRunnerWithoutDisplay, StartingVideoFailsWithTheReasonAndLeavesNothingStarted) {
  if (platform::PathExists("/dev/dri/card0")) GTEST_SKIP() << "a console display could be opened here";
  // No display server, and no driver asked for by name: SDL is left with drivers that show nothing.
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
  for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    unsetenv(name);
  }
  std::string error;
  EXPECT_FALSE(backend::SdlRunner::StartVideo(&error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  for (const auto& [name, value] : saved) {
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
}

}  // namespace
