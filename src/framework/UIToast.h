#pragma once
#include <string>
#include <string_view>

#include "engine/Behaviour.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

/// A short message over the game that goes by itself: what an outcome that has no screen of
/// its own brought (a video's reward, rubies credited, a press that could not do anything, the
/// store page being opened). It sits on its own layer above the popups, takes no taps, shows
/// for ShowSeconds of real time (so it also runs while the game is paused) and fades out over
/// the last FadeSeconds. A new message replaces the one shown.
class UIToast : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(UIToast)

  static constexpr float ShowSeconds = 2.6f;
  static constexpr float FadeSeconds = 0.4f;

  /// Shows `text` on the scene's toast; where the scene has none it is only logged.
  static void Show(std::string_view text);
  /// The scene's toast, or nullptr.
  static UIToast* Current() { return current; }

  /// The message shown now; empty when none is.
  std::string_view Shown() const;
  float SecondsLeft() const { return secondsLeft; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetAlpha(float alpha);

  static inline UIToast* current = nullptr;

  engine::SceneObject* panel = nullptr;
  engine::Image* background = nullptr;
  engine::Text* text = nullptr;
  float backgroundAlpha = 1;
  float secondsLeft = 0;
};
