#pragma once
#include <cstdint>

#include "backend/sdl/Letterbox.h"
#include "engine/Input.h"

union SDL_Event;

namespace backend {

/// Turns SDL's mouse, touch and key events into the engine's pointer and back-key events.
/// Mouse events SDL makes from touches are ignored (the touches themselves come through);
/// fingers get pointer ids 0..9 in the order they touch.
class SdlInput {
 public:
  /// Where the canvas lies in the output and how window coordinates relate to output pixels
  /// (they differ on high-density screens).
  void SetView(const Letterbox& box, int windowWidth, int windowHeight);
  /// Sends what the event means to `input`; true when the event was an input event.
  bool Handle(const SDL_Event& event, engine::Input& input);

  /// Canvas position of a point in window coordinates.
  engine::Vector2 WindowToCanvas(float x, float y) const;

 private:
  int PointerFor(int64_t finger, bool claim);
  void ReleaseFinger(int64_t finger);

  Letterbox box;
  int windowWidth = 1280, windowHeight = 720;
  bool mouseDown = false;
  struct Finger {
    bool used = false;
    int64_t id = 0;
  };
  Finger fingers[engine::Input::MaxPointers];
};

}  // namespace backend
