#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/sdl/FontLocator.h"
#include "backend/sdl/RendererChoice.h"
#include "backend/sdl/SdlInput.h"
#include "backend/sdl/SpriteCache.h"
#include "draw/PicturesAheadQueue.h"
#include "platform/Threads.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {
class Scene;
}

namespace backend {

class SdlAudio;
class SdlRenderer;
class SdlSystem;

/// How the window draws.
struct WindowDrawing {
  /// The renderer to open; without one, the accelerated renderer is tried first and SDL's
  /// software one after it.
  std::optional<RendererChoice> choice;
  /// Frames follow each other as fast as they are drawn: no vsync and no wait (benchmarks).
  bool uncapped = false;
  /// Draws a picture the game will show soon ahead of its frame (see PicturesAheadQueue);
  /// none: such pictures are taken in as they are, from the picture source.
  draw::PicturesAheadQueue::DrawAhead drawAhead;
};

/// The window and the main loop: events to input, one scene step per frame with the time
/// measured by SDL's performance counter, drawing, vsync. Minimising or hiding the window
/// pauses the game (the pause hooks run and the sound holds); closing it runs the quit hooks.
/// On phones the window is always full screen and the system's background events are
/// handled as they arrive, so the pause hook (and the save in it) runs before the app sleeps.
class SdlRunner {
 public:
  SdlRunner(engine::Scene& scene, SdlAudio* audio, SdlSystem* system);
  ~SdlRunner();
  SdlRunner(const SdlRunner&) = delete;
  SdlRunner& operator=(const SdlRunner&) = delete;

  /// Sets SDL's hints and starts its video; call before anything else of SDL's video.
  /// False with the reason when there is no display.
  static bool StartVideo(std::string* error);

  /// Opens the 1280x720 resizable window and its renderer. False with the reason. `release`
  /// as for SdlRenderer.
  bool Open(SpriteCache::PictureSource pictures, const FontFiles& fonts, std::string* error,
            SpriteCache::PictureRelease release = nullptr, const WindowDrawing& drawing = WindowDrawing());
  /// Runs until the window is closed or the game quits; the quit hooks have run when it returns.
  void Run();

  /// Draws the scene into the window as it stands and presents it, without stepping it, after
  /// handing the window's pending events to SDL (a benchmark steps the scene itself).
  void DrawAndPresent();
  /// Whether the window draws with SDL's software renderer (and so with the in-house compositor).
  bool DrawsInSoftware() const { return software; }

  /// Called after every frame has been presented.
  void SetPresentedHook(std::function<void()> hook) { presented = std::move(hook); }
  /// Ends Run after the current frame (the quit hooks run as when the window is closed).
  void Stop() { running = false; }

  /// Full screen on the desktop and back. Where no window manager frames the window (a bare
  /// X server), none would carry out SDL's full-screen request either, and SDL would draw a
  /// full-screen frame into the unchanged window: there the window itself is made borderless
  /// and as large as its display, a size the window really takes.
  void ToggleFullScreen();
  bool IsFullScreen() const;
  /// What F3 does on the desktop: the game shows or hides its performance overlay.
  void SetOverlayKey(std::function<void()> action) { overlayKey = std::move(action); }
  /// Pauses (the window was minimised, the app went to the background) or resumes the game.
  void SetPaused(bool paused);
  bool IsPaused() const { return paused; }

  SDL_Window* Window() const { return window; }
  SdlRenderer* Renderer() const { return drawer.get(); }

 private:
  static int EventFilter(void* user, SDL_Event* event);
  void HandleEvent(const SDL_Event& event);
  void Quit();
  /// Between frames: the pictures the game will show soon drawn ahead and taken in.
  void TakeInAhead();

  engine::Scene& scene;
  SdlAudio* audio;
  SdlSystem* system;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlRenderer> drawer;
  draw::PicturesAheadQueue ahead;
  draw::PicturesAheadQueue::DrawAhead drawAhead;
  SdlInput input;
  std::function<void()> presented;
  std::function<void()> overlayKey;
  // Held while the game runs a frame or handles an event; the phone's background events may
  // come from another thread.
  platform::RecursiveMutex frameLock;
  bool running = false;
  bool paused = false;
  bool vsync = false;
  bool uncapped = false;
  bool software = false;
  bool resetClock = false;
  // Full screen made by hand, and the window's place and size to go back to.
  bool fullScreenByHand = false;
  int windowedX = 0, windowedY = 0, windowedW = 1280, windowedH = 720;
};

}  // namespace backend
