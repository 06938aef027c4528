/*
 * Translates SDL mouse, touch and key events into pointer and back-key calls on the engine's
 * input. Handle() is the entry point; it sends positions through WindowToCanvas(), which relies on
 * the letterbox and window size last given to SetView(). A touch also passes through PointerFor(),
 * which ties SDL's finger id to a slot index from finger down until finger up.
 */
#include "backend/sdl/SdlInput.h"

#include <SDL.h>

namespace backend {

void SdlInput::SetView(const Letterbox& b, int w, int h) {
  box = b;
  windowWidth = w > 0 ? w : b.outputWidth;
  windowHeight = h > 0 ? h : b.outputHeight;
}

engine::Vector2 SdlInput::WindowToCanvas(float x, float y) const {
  // A 1280 wide window over a 2560 pixel output turns x = 100 into pixel 200 before the letterbox
  // is applied.
  const float px = x * static_cast<float>(box.outputWidth) / static_cast<float>(windowWidth);
  const float py = y * static_cast<float>(box.outputHeight) / static_cast<float>(windowHeight);
  return box.PixelToCanvas({px, py});
}

int SdlInput::PointerFor(int64_t finger, bool claim) {
  // Known fingers are looked up before a slot is claimed, so a finger cannot occupy two slots.
  for (int i = 0; i < engine::Input::MaxPointers; ++i)
    if (fingers[i].used && fingers[i].id == finger) return i;
  if (!claim) return -1;
  for (int i = 0; i < engine::Input::MaxPointers; ++i)
    if (!fingers[i].used) {
      fingers[i] = {true, finger};
      return i;
    }
  return -1;  // an eleventh finger is ignored
}

void SdlInput::ReleaseFinger(int64_t finger) {
  const int i = PointerFor(finger, false);
  if (i >= 0) fingers[i].used = false;
}

bool SdlInput::Handle(const SDL_Event& e, engine::Input& input) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      const engine::Vector2 p = WindowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        mouseDown = true;
        input.PointerDown(0, p);
      } else if (mouseDown) {
        mouseDown = false;
        input.PointerUp(0, p);
      }
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown)
        input.PointerMove(0, WindowToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window.
      const engine::Vector2 p =
          WindowToCanvas(e.tfinger.x * static_cast<float>(windowWidth), e.tfinger.y * static_cast<float>(windowHeight));
      const int id = PointerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return true;
      if (e.type == SDL_FINGERDOWN) input.PointerDown(id, p);
      else if (e.type == SDL_FINGERMOTION) input.PointerMove(id, p);
      else {
        input.PointerUp(id, p);
        // The freed index goes to the next new finger, while fingers still down keep theirs.
        ReleaseFinger(e.tfinger.fingerId);
      }
      return true;
    }
    case SDL_KEYDOWN:
      // A held back key counts as one press.
      if (e.key.repeat) return true;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK ||
          e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
        input.PressBackKey();
      return true;
    default:
      return false;
  }
}

}  // namespace backend
