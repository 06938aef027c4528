#include "progression/PresentationClip.h"

#include <algorithm>
#include <cmath>

#include "battle/Easing.h"
#include "core/Trig.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "framework/Widgets.h"

namespace {
// The flash is gone after this share of the clip.
constexpr float FlashShare = 0.45f;
}  // namespace

void PresentationClip::Awake() {
  engine::SceneObject* self = GetObject();
  animator = self->GetComponent<engine::Animator>();
  rays = self->Find("Rays");
  glow = FindComponent<engine::Image>(self, "Glow");
  flash = FindComponent<engine::Image>(self, "Flash");
}

void PresentationClip::OnEnable() {
  shownTime = 0;
  // Progress 1 is the resting look, full size without a flash, and it holds until Update finds the
  // animator playing the state.
  Apply(1);
}

void PresentationClip::Update() {
  shownTime += engine::Time::deltaTime();
  if (rays) rays->GetTransform().SetLocalRotation(std::fmod(-raySpeed * shownTime, 360.0f));
  if (glow) glow->color.a = 0.75f + 0.25f * core::Sin(shownTime * 3.0f);
  const bool playing = animator && animator->IsInState(StateName) && animator->IsPlaying();
  Apply(playing ? animator->NormalizedTime() : 1);
}

void PresentationClip::Apply(float progress) {
  const float t = std::clamp(progress, 0.0f, 1.0f);
  const float s = Easing::EaseOutElastic(startScale, 1, t);
  GetTransform().SetLocalScale({s, s, 1});
  if (flash) {
    // The alpha starts at 0.85, is 0.425 at t = 0.225 and reaches 0 at t = 0.45, where the object
    // is switched off.
    flash->color.a = std::max(0.0f, 1 - t / FlashShare) * 0.85f;
    flash->GetObject()->SetActive(flash->color.a > 0);
  }
}
