#pragma once
#include <functional>
#include <vector>

#include "engine/EventTrigger.h"
#include "engine/Math.h"

namespace engine {

class Scene;
class SceneObject;
class Button;
class ScrollView;

/// Pointer and key input. Backends (and tests) queue events; the scene delivers them at the
/// start of the next frame to the widget under the pointer: event triggers, buttons and
/// scroll views, the topmost in drawing order first. Positions are canvas units from the
/// centre of the reference canvas, y up.
class Input {
 public:
  static constexpr int MaxPointers = 10;
  /// Canvas units a pointer may move before a press becomes a drag.
  static constexpr float DragThreshold = 10;

  Input();

  void PointerDown(int pointerId, Vector2 canvasPosition);
  void PointerMove(int pointerId, Vector2 canvasPosition);
  void PointerUp(int pointerId, Vector2 canvasPosition);
  /// A whole tap: down and up at one place, delivered in the same frame.
  void Tap(Vector2 canvasPosition, int pointerId = 0);
  void PressBackKey() { backQueued = true; }

  /// True in the frame in which the back key went down.
  bool GetBackKeyDown() const { return backDown; }
  /// While set, the back key goes to `handler` at the start of the frame and the game does not
  /// see it: a platform's screen over the game (a store dialog, a video, a service screen) takes
  /// it, as a phone's own screens do. An empty handler gives the key back to the game.
  void SetBackKeyHandler(std::function<void()> handler) { backHandler = std::move(handler); }
  bool HasBackKeyHandler() const { return static_cast<bool>(backHandler); }

  /// Delivers the queued events; called by the scene at the start of a frame.
  void Dispatch(Scene& scene, float unscaledDeltaTime);

  /// The topmost object under a canvas point that takes pointer events, or nullptr.
  SceneObject* Pick(Scene& scene, Vector2 canvasPosition) const;

 private:
  enum class Phase { Down, Move, Up };
  struct Event {
    Phase phase;
    int pointerId;
    Vector2 position;
  };
  struct Pointer {
    bool down = false;
    bool dragging = false;
    Vector2 pressPosition, position, velocity;
    SceneObject* pressed = nullptr;  // the object the press went to
    uint32_t pressedSlot = 0, pressedGeneration = 0;
  };

  void Deliver(Scene& scene, const Event& e, float dt);
  SceneObject* Alive(Scene& scene, const Pointer& p) const;

  std::vector<Event> queue;
  Pointer pointers[MaxPointers];
  std::function<void()> backHandler;
  bool backQueued = false;
  bool backDown = false;
};

}  // namespace engine
