#include "backend/sdl/SdlRunner.h"

#include <SDL.h>

#include "backend/sdl/SdlAudio.h"
#include "backend/sdl/SdlRenderer.h"
#include "backend/sdl/SdlSystem.h"
#include "core/Log.h"
#include "engine/Scene.h"

namespace backend {
namespace {

#if defined(__ANDROID__) || defined(__IPHONEOS__)
constexpr bool Phone = true;
#else
constexpr bool Phone = false;
#endif

// Stands in for the measured time on the first step after a pause, and is the frame length Run
// keeps when there is no vsync.
constexpr double FrameSeconds = 1.0 / 60.0;

}  // namespace

SdlRunner::SdlRunner(engine::Scene& s, SdlAudio* a, SdlSystem* sys) : scene(s), audio(a), system(sys) {}

SdlRunner::~SdlRunner() {
  if (scene.GetPicturesAhead() == &ahead) scene.SetPicturesAhead(nullptr);
  SDL_SetEventFilter(nullptr, nullptr);
  if (system) system->SetWindow(nullptr);
  drawer.reset();
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
}

bool SdlRunner::StartVideo(std::string* error) {
  // With this hint Android's back button arrives as a key event instead of closing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // Touch and mouse stay separate, so one tap is not also reported as a click, nor a click as a
  // touch.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  // With no display SDL falls back to drivers that show nothing; a window there would play
  // unseen. They are taken only when asked for by name (tests do).
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
      !(asked && SDL_strcasecmp(asked, driver) == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (error) *error = std::string("SDL found only its ") + driver + " driver";
    return false;
  }
  return true;
}

bool SdlRunner::Open(SpriteCache::PictureSource pictures, const FontFiles& fonts, std::string* error,
                     SpriteCache::PictureRelease release, const WindowDrawing& drawing) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (Phone) flags |= SDL_WINDOW_FULLSCREEN;
  window = SDL_CreateWindow("Orvalith", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, flags);
  if (!window) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window, 320, 180);
  uncapped = drawing.uncapped;
  const Uint32 accelerated = SDL_RENDERER_ACCELERATED | (uncapped ? 0 : SDL_RENDERER_PRESENTVSYNC);
  if (!drawing.choice || drawing.choice->kind == RendererKind::Accelerated)
    renderer = SDL_CreateRenderer(window, -1, accelerated);
  if (!renderer && drawing.choice && drawing.choice->kind == RendererKind::Software) {
    // SDL would show a software renderer's frames through an accelerated renderer of its own
    // (a texture the size of the window), which on a CPU rasterizer costs what was chosen
    // against, the compiler library's memory too; the window's own pixels do without it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    if (error) *error = std::string("cannot draw into the window: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // Drawing in software, pictures come from copies at their shown size and texts are never
  // scaled; the odd turned text is turned fastest without filtering.
  if (software) SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  core::Log(std::string("SdlRunner.Open():: drawing with ") + info.name + (vsync ? ", vsync" : ", no vsync") +
            (drawing.choice ? "; " + drawing.choice->why : std::string()));
  drawer = std::make_unique<SdlRenderer>(renderer, std::move(pictures), fonts, std::move(release));
  drawAhead = drawing.drawAhead;
  scene.SetPicturesAhead(&ahead);
  if (system) system->SetWindow(window);
  SDL_DisableScreenSaver();
  SDL_SetEventFilter(&SdlRunner::EventFilter, this);
  return true;
}

int SdlRunner::EventFilter(void* user, SDL_Event* event) {
  auto* self = static_cast<SdlRunner*>(user);
  switch (event->type) {
    case SDL_APP_WILLENTERBACKGROUND: {
      platform::Hold<platform::RecursiveMutex> hold(self->frameLock);
      self->SetPaused(true);
      break;
    }
    case SDL_APP_DIDENTERFOREGROUND: {
      platform::Hold<platform::RecursiveMutex> hold(self->frameLock);
      self->SetPaused(false);
      break;
    }
    case SDL_APP_TERMINATING: {
      platform::Hold<platform::RecursiveMutex> hold(self->frameLock);
      self->scene.ApplicationQuit();
      break;
    }
    default: break;
  }
  return 1;
}

void SdlRunner::SetPaused(bool value) {
  if (paused == value || scene.HasQuit()) return;
  paused = value;
  if (audio) audio->Suspend(value);
  // Counted beside the pauses of the screens that cover the game: coming back to the front
  // resumes the game only when no service screen is still up.
  if (value) scene.Pause(engine::PauseReason::Background);
  else scene.Resume(engine::PauseReason::Background);
  if (!value) resetClock = true;
}

bool SdlRunner::IsFullScreen() const {
  if (!window) return false;
  // SDL's flags know nothing of the full screen made by hand, so that is remembered separately.
  return fullScreenByHand || (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlRunner::ToggleFullScreen() {
  if (Phone || !window) return;
  if (IsFullScreen()) {
    if (fullScreenByHand) SDL_SetWindowBordered(window, SDL_TRUE);
    else SDL_SetWindowFullscreen(window, 0);
    fullScreenByHand = false;
    // Some drivers forget the window's own size while it is full screen.
    SDL_SetWindowSize(window, windowedW, windowedH);
    SDL_SetWindowPosition(window, windowedX, windowedY);
    return;
  }
  // The place and size are saved before anything changes, because both ways of going full screen
  // overwrite them.
  SDL_GetWindowPosition(window, &windowedX, &windowedY);
  SDL_GetWindowSize(window, &windowedW, &windowedH);
  // A window manager that frames the window tells its frame's size; a bare X server frames
  // nothing (a driver that cannot tell answers -1 and is left to SDL).
  int top = 0, left = 0, bottom = 0, right = 0;
  const bool framed = SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0 || top > 0 ||
                      left > 0 || bottom > 0 || right > 0;
  SDL_Rect display{};
  // The display's bounds are asked for last, so they are filled in whenever the code below is
  // reached.
  if (framed || (SDL_GetWindowFlags(window) & SDL_WINDOW_BORDERLESS) ||
      SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) != 0) {
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  fullScreenByHand = true;
  SDL_SetWindowBordered(window, SDL_FALSE);
  SDL_SetWindowPosition(window, display.x, display.y);
  SDL_SetWindowSize(window, display.w, display.h);
}

void SdlRunner::Quit() {
  scene.ApplicationQuit();
  running = false;
}

void SdlRunner::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      Quit();
      return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: SetPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED: SetPaused(false); break;
        case SDL_WINDOWEVENT_CLOSE: Quit(); break;
        default: break;
      }
      return;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: SetPaused(true); return;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); return;
    case SDL_APP_TERMINATING: Quit(); return;
    case SDL_KEYDOWN:
      // Key repeats are left out, so holding the key down toggles once rather than flickering.
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 ||
                            ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                             (e.key.keysym.mod & KMOD_ALT)))) {
        ToggleFullScreen();
        return;
      }
      if (!e.key.repeat && e.key.keysym.sym == SDLK_F3 && !Phone) {
        if (overlayKey) overlayKey();
        return;
      }
      break;
    default: break;
  }
  // Events not used up above go to the game's input, but are dropped while it is paused.
  if (!paused) input.Handle(e, scene.GetInput());
}

void SdlRunner::DrawAndPresent() {
  if (!drawer) return;
  SDL_PumpEvents();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  TakeInAhead();
  drawer->Draw(scene, w, h);
  SDL_RenderPresent(renderer);
}

void SdlRunner::TakeInAhead() {
  if (!ahead.Waiting()) return;
  // A picture the renderer already holds is not drawn again: its new drawing would never be
  // taken in, and so never let go of.
  ahead.Step([this](std::string_view name) { return drawer->Sprites().Holds(name) || !drawAhead || drawAhead(name); },
             [this](std::string_view name) { drawer->Sprites().Get(name); });
}

void SdlRunner::Run() {
  if (!drawer) return;
  running = true;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (running && !scene.HasQuit()) {
    int w = 0, h = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_GetWindowSize(window, &ww, &wh);
    input.SetView(Letterbox::Fit(w, h), ww, wh);
    SDL_Event e;
    while (running && SDL_PollEvent(&e)) {
      platform::Hold<platform::RecursiveMutex> hold(frameLock);
      HandleEvent(e);
    }
    if (!running || scene.HasQuit()) break;
    if (paused) {
      SDL_WaitEventTimeout(nullptr, 100);
      continue;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    double elapsed = static_cast<double>(now - last) / frequency;
    last = now;
    {
      platform::Hold<platform::RecursiveMutex> hold(frameLock);
      if (resetClock) {
        elapsed = FrameSeconds;
        resetClock = false;
      }
      if (audio) audio->Pump();
      scene.Step(elapsed);
      if (scene.HasQuit()) break;
      TakeInAhead();
      drawer->Draw(scene, w, h);
    }
    SDL_RenderPresent(renderer);
    if (presented) presented();
    if (!vsync && !uncapped) {
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
      if (spent < FrameSeconds) SDL_Delay(static_cast<Uint32>((FrameSeconds - spent) * 1000));
    }
  }
  if (!scene.HasQuit()) scene.ApplicationQuit();
  running = false;
}

}  // namespace backend
