// The program: plays the game in a window, or draws frames offscreen into a PNG.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <SDL.h>

#include "app/AssetFolder.h"
#include "app/BuildGame.h"
#include "app/ChosenLanguage.h"
#include "app/CommandLine.h"
#include "app/DesktopServices.h"
#include "app/ScreenRoute.h"
#include "backend/headless/DecodedPictures.h"
#include "app/StartupTiming.h"
#include "backend/headless/SoundCatalog.h"
#include "backend/sdl/FontLocator.h"
#include "backend/sdl/SdlAudio.h"
#include "backend/sdl/SdlOffscreen.h"
#include "backend/sdl/RendererProbe.h"
#include "backend/sdl/SdlRenderer.h"
#include "backend/sdl/SdlRunner.h"
#include "backend/sdl/SdlSystem.h"
#include "backend/sdl/art/SpriteLibrary.h"
#include "core/Log.h"
#include "data/DataManager.h"
#include "front/Fps.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "platform/CurlHttpClient.h"
#include "platform/DownloadCache.h"
#include "platform/FilePrefsStore.h"
#include "platform/MemoryPolicy.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"

namespace {

constexpr double ScreenshotFrame = 1.0 / 60.0;
// Beside the saved game: the probe's answer about the accelerated renderer, for the next start.
constexpr const char* RendererKeptFile = "renderer-probe.txt";
// A probe that takes longer than this is given up (the window then draws in software).
constexpr int ProbeTimeoutMs = 3000;

// The renderer asked for: the command line's, else the setting's, else Auto. `forcedBy` says
// which asked.
backend::RendererRequest AskedRenderer(const app::CommandLine& options, std::string* forcedBy) {
  if (options.renderer) {
    *forcedBy = "--renderer";
    return *options.renderer;
  }
  if (const char* setting = std::getenv("ORVALITH_RENDERER"); setting && setting[0]) {
    if (std::optional<backend::RendererRequest> asked = backend::ParseRendererRequest(setting)) {
      *forcedBy = "ORVALITH_RENDERER";
      return *asked;
    }
    std::fprintf(stderr, "orvalith: ORVALITH_RENDERER=%s is not auto, software or accelerated; taken as auto\n", setting);
  }
  return backend::RendererRequest::Auto;
}

int Screenshot(const app::CommandLine& options, engine::Scene& scene, const app::GameSetup& setup,
               backend::SpriteCache::PictureSource pictures, backend::SpriteCache::PictureRelease release,
               const backend::FontFiles& fonts) {
  backend::SdlOffscreen target(1280, 720);
  if (!target.Ok()) {
    std::fprintf(stderr, "orvalith: cannot draw offscreen: %s\n", SDL_GetError());
    return 1;
  }
  backend::SdlRenderer drawer(target.Renderer(), std::move(pictures), fonts, std::move(release));
  app::BuildGame(scene, setup);
  const engine::SceneObject* tapArea = app::FindBattleTapArea(scene);
  const engine::Vector2 tapPoint = app::BattleTapPoint(scene);
  app::ScreenRoute route = app::ScreenRoute::To(options.screen, options.popup);
  double nextTap = options.tapEvery;
  size_t nextPress = 0;
  int lastPressFrame = -1;
  for (int frame = 0; frame < options.frames && !scene.HasQuit(); ++frame) {
    const double time = frame * ScreenshotFrame;
    // The presses go through input like a player's, each on the first frame that shows its
    // button; those of the command line follow once the screen is reached.
    route.Advance(scene);
    if (route.Done() && nextPress < options.presses.size()) {
      if (lastPressFrame < 0) {
        lastPressFrame = frame;
      } else if (frame - lastPressFrame >= app::CommandLine::FramesBetweenPresses) {
        engine::SceneObject* target = scene.Find(options.presses[nextPress]);
        if (target && target->ActiveInHierarchy()) {
          scene.GetInput().Tap(engine::CanvasCentre(*target));
          ++nextPress;
          lastPressFrame = frame;
        }
      }
    }
    if (options.tapEvery > 0 && time + 1e-9 >= nextTap) {
      if (tapArea && tapArea->ActiveInHierarchy()) scene.GetInput().Tap(tapPoint);
      nextTap += options.tapEvery;
    }
    scene.Step(ScreenshotFrame);
    drawer.Draw(scene, target.Width(), target.Height());
  }
  if (!route.Done()) std::fprintf(stderr, "orvalith: the screen was not reached in %d frames\n", options.frames);
  for (size_t i = nextPress; i < options.presses.size(); ++i)
    std::fprintf(stderr, "orvalith: %s was never shown, so it was not pressed\n", options.presses[i].c_str());
  const bool saved = target.SavePng(options.screenshot);
  scene.ApplicationQuit();
  if (!saved) {
    std::fprintf(stderr, "orvalith: cannot write %s\n", options.screenshot.c_str());
    return 1;
  }
  std::printf("orvalith: wrote %s after %d frames\n", options.screenshot.c_str(), options.frames);
  return 0;
}

int Play(engine::Scene& scene, const app::GameSetup& setup, backend::SdlAudio& audio,
         const backend::SoundCatalog& catalog, backend::SdlSystem& system, art::SpriteLibrary& library,
         backend::SpriteCache::PictureSource pictures, backend::SpriteCache::PictureRelease release,
         const backend::FontFiles& fonts, app::StartupTiming& timing, backend::RendererRequest asked,
         const std::string& forcedBy, backend::RendererProbe& probe) {
  std::string error;
  const bool video = backend::SdlRunner::StartVideo(&error);
  timing.Mark("video started");
  if (!video) {
    std::fprintf(stderr,
                 "orvalith: there is no display to open the game's window on (%s).\n"
                 "  Run it on a desktop, or set DISPLAY / WAYLAND_DISPLAY, or draw frames without a window:\n"
                 "  orvalith --screenshot frame.png --frames 120\n",
                 error.c_str());
    return 1;
  }
  // The game is built before the window opens (the window is made at the size the game asks
  // for), so the pictures of its first screens are drawn on another thread while it opens.
  app::BuildGame(scene, setup);
  library.Prefetch(app::FirstScreensArt(scene));
  timing.Mark("scene built, first pictures begun");
  backend::WindowDrawing drawing;
  drawing.drawAhead = [&library](std::string_view name) { return library.DrawAhead(name); };
  {
    std::string source;
    std::optional<backend::RendererProbeAnswer> answer;
    if (asked == backend::RendererRequest::Auto) answer = probe.Answer(ProbeTimeoutMs, &source);
    drawing.choice = backend::ChooseRenderer(asked, forcedBy, answer, source);
  }
  timing.Mark("renderer chosen");
  timing.Note("drawing with " + drawing.choice->why);
  backend::SdlRunner runner(scene, &audio, &system);
  if (!runner.Open(std::move(pictures), fonts, &error, std::move(release), drawing)) {
    std::fprintf(stderr, "orvalith: %s\n", error.c_str());
    return 1;
  }
  timing.Mark("window and renderer opened");
  // The device opens and the sounds are made on a thread of their own; the first frames do not
  // wait for them, and a machine without a device loses nothing.
  audio.OpenInBackground(catalog);
  scene.SetAudioDevice(&audio);
  timing.Mark("audio started in the background");
  runner.SetOverlayKey([] {
    DataManager* data = DataManager::Registered();
    if (data && data->fps) data->fps->OnOverlayKey();
  });
  // Once the first frame is on the screen, freed large blocks go back to the system (see
  // ReturnLargeBlocksWhenFreed): start-up, which makes and lets go of many pictures, keeps the
  // quicker reuse of heap blocks.
  const engine::SceneObject* lobby = scene.Find(app::LobbyLayer);
  bool started = false;
  runner.SetPresentedHook([&timing, &runner, lobby, &started] {
    if (timing.Enabled() && lobby && lobby->ActiveInHierarchy()) {
      timing.Mark("first lobby frame presented");
      timing.Print(stdout);
      runner.Stop();
    }
    if (started) return;
    started = true;
    platform::ReturnLargeBlocksWhenFreed();
  });
  runner.Run();
  scene.SetAudioDevice(nullptr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The child that finds out what the accelerated renderer is (see RendererProbe).
  if (argc == 2 && std::string_view(argv[1]) == backend::RendererProbe::ProbeOption)
    return backend::RendererProbe::RunAsChild();
  app::CommandLine options;
  std::string error;
  if (!options.Parse(argc, argv, &error)) {
    std::fprintf(stderr, "orvalith: %s\n%s", error.c_str(), app::CommandLine::Usage());
    return 2;
  }
  if (options.help) {
    std::fputs(app::CommandLine::Usage(), stdout);
    return 0;
  }
  const bool offscreen = !options.screenshot.empty();

  app::GameSetup setup;
  setup.offscreen = offscreen;
  setup.returningPlayer = options.screen == app::CommandLine::Screen::Title;
  setup.gold = options.gold;
  setup.assetDir = app::FindAssetFolder(options.assetDir);
  if (setup.assetDir.empty()) {
    std::fprintf(stderr, "orvalith: the assets folder %s was not found\n",
                 options.assetDir.empty() ? "(next to the program)" : options.assetDir.c_str());
    return 1;
  }

  app::StartupTiming timing(options.timing);
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "orvalith: SDL cannot start: %s\n", SDL_GetError());
    return 1;
  }

  // Services. A screenshot run leaves the player's saved game alone and rolls the same dice.
  backend::SdlSystem system;
  const auto seed = offscreen ? 20240601u
                              : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  platform::RandomSource random(seed);
  std::unique_ptr<platform::PrefsStore> prefs;
  std::string noFolder;
  const std::string prefsFolder = offscreen ? std::string() : backend::SdlSystem::PrefsFolder(&noFolder);
  if (!prefsFolder.empty()) {
    platform::FilePrefsStore::Options store;
    store.clock = [&system] { return system.UtcNowSeconds(); };
    prefs = std::make_unique<platform::FilePrefsStore>(prefsFolder, std::move(store));
  } else if (offscreen) {
    prefs = std::make_unique<platform::MemoryPrefsStore>();
  } else {
    // The game is played all the same, and the save notice tells the player it is not kept.
    core::LogError("main():: no folder for saved games (" + noFolder + "); this game will not be saved");
    prefs = std::make_unique<platform::MemoryPrefsStore>(platform::SaveProblem::NoFolder, noFolder);
  }
  // What the accelerated renderer is, found out while the game gets ready (only when the
  // machine decides).
  std::string forcedBy;
  const backend::RendererRequest asked = AskedRenderer(options, &forcedBy);
  backend::RendererProbe probe;
  if (!offscreen && asked == backend::RendererRequest::Auto)
    probe.Start(prefsFolder.empty() ? std::string() : prefsFolder + RendererKeptFile);
  std::optional<app::ChosenLanguage> chosen;
  if (options.language) chosen.emplace(system, *options.language);
  platform::Services& services = platform::GetServices();
  services.system = chosen ? static_cast<platform::SystemService*>(&*chosen) : &system;
  services.random = &random;
  services.prefs = prefs.get();
  // Server requests and asset packages stay idle while the addresses of SettingData are empty.
  platform::CurlHttpClient http;
  platform::DownloadCache downloadCache(offscreen ? std::string() : backend::SdlSystem::CacheFolder());
  services.http = &http;
  services.downloadCache = &downloadCache;
  // The store, the videos and the game service of the desktop; a screenshot run keeps their
  // records in memory too.
  app::DesktopServices desktop(setup.assetDir, *services.system, prefsFolder, app::DesktopServices::SystemUserName(),
                               app::DesktopServices::SettingsFromEnvironment());
  desktop.Install(services);
  timing.Mark("SDL and the saved game store");

  backend::SoundCatalog catalog;
  if (!catalog.Load(backend::SoundCatalog::PathIn(setup.assetDir), &error))
    core::LogError("main():: no sounds: " + error);
  catalog.RegisterClips();
  timing.Mark("sound list read");

  art::SpriteLibrary library;
  // Pictures downloaded (asset packages, picture addresses) come before the drawn ones.
  backend::DecodedPictures decoded;
  backend::SpriteCache::PictureSource pictures = [&library, &decoded](std::string_view name) {
    const art::Picture* picture = decoded.Find(name);
    return picture ? picture : library.Get(name);
  };
  // The renderer keeps each picture's pixels (or texture) itself: the library lets go of its own
  // drawing (a downloaded picture is not the library's to forget).
  backend::SpriteCache::PictureRelease release = [&library](std::string_view name) { library.Forget(name); };
  // Without a font the text cache says so once, and the game runs without texts.
  const backend::FontFiles fonts = backend::FontLocator::Find();
  timing.Mark("pictures and fonts found");

  int result = 0;
  {
    // The audio device outlives the scene: channels tell it when they go.
    backend::SdlAudio audio;
    {
      engine::Scene scene;
      scene.SetPictureDecoder(&decoded);
      result = offscreen ? Screenshot(options, scene, setup, std::move(pictures), std::move(release), fonts)
                         : Play(scene, setup, audio, catalog, system, library, std::move(pictures), std::move(release),
                                fonts, timing, asked, forcedBy, probe);
    }
    audio.Close();
  }
  services = platform::Services{};
  SDL_Quit();
  return result;
}
