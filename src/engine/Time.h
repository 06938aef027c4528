#pragma once
#include "engine/Scene.h"

namespace engine {

/// The current scene's frame clock, for game code.
struct Time {
  static float deltaTime() { return Scene::Current() ? Scene::Current()->Clock().deltaTime : 0.0f; }
  static float unscaledDeltaTime() { return Scene::Current() ? Scene::Current()->Clock().unscaledDeltaTime : 0.0f; }
  /// Real seconds since the scene started, whatever the time scale.
  static double unscaledTime() { return Scene::Current() ? Scene::Current()->Clock().unscaledTime : 0.0; }
  static double time() { return Scene::Current() ? Scene::Current()->Clock().time : 0.0; }
  static float timeScale() { return Scene::Current() ? Scene::Current()->Clock().timeScale : 1.0f; }
  static void SetTimeScale(float scale) { if (Scene::Current()) Scene::Current()->Clock().timeScale = scale; }
  static int64_t frameCount() { return Scene::Current() ? Scene::Current()->Clock().frameCount : 0; }
};

}  // namespace engine
