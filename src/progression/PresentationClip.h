#pragma once
#include "engine/Behaviour.h"

namespace engine {
class Animator;
class Image;
class SceneObject;
}  // namespace engine

/// Plays the look of the animation state "Special_Scene" on a presentation: while the
/// object's animator is in that state the card bursts in from small with an elastic bounce
/// and a white flash fades off it; the burst of rays behind the figure ("Rays") turns all the
/// time the card is shown, and its glow ("Glow") breathes.
class PresentationClip : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(PresentationClip)

  static constexpr const char* StateName = "Special_Scene";
  /// Degrees per second the rays turn.
  float raySpeed = 24;
  /// The card's scale when the clip starts.
  float startScale = 0.55f;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  /// The card at `progress` (0..1) through the clip.
  void Apply(float progress);

  engine::Animator* animator = nullptr;
  engine::SceneObject* rays = nullptr;
  engine::Image* glow = nullptr;
  engine::Image* flash = nullptr;
  float shownTime = 0;
};
