/*
 * Switches the battle figure between its idle and attack pictures and sizes its energy ball. Awake
 * looks up the child objects by name and sets the resting look; a child that is missing is skipped
 * from then on. Attack runs the Attacking routine, which hides the ball for the swing and brings
 * it back through Reset.
 */
#include "battle/DoctorStress.h"

#include "battle/MonsterManager.h"
#include "data/DataManager.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "framework/SoundManager.h"

namespace {

void Show(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

void DoctorStress::Awake() {
  engine::SceneObject* o = GetObject();
  engine::SceneObject* energy = o->Find("Eff_Energy");
  magicImage = energy ? energy->GetComponent<engine::Image>() : nullptr;
  criticalAnimator = o->Find("Eff_Bottom");
  goIdle = o->Find("Idle");
  goAttack = o->Find("Attack");
  Show(goIdle, true);
  Show(goAttack, false);
  Show(energy, true);
  if (energy) energy->GetTransform().SetLocalScale({0.3f, 0.3f, 1});
  Show(criticalAnimator, false);
}

void DoctorStress::Init(Game* battle) {
  game = battle;
  monsterManager = MonsterManager::Instance();
}

void DoctorStress::Reset() {
  if (magicImage) magicImage->GetObject()->SetActive(true);
}

void DoctorStress::Spell(float charge) {
  if (!magicImage) return;
  DataManager* data = DataManager::Instance();
  const float duration = data && data->autoAttack ? data->autoAttack->duration : 0;
  // A charge of 1 s out of 2 gives 0.5 * 0.7 + 0.3 = 0.65. Without a positive duration the ball
  // takes its full size, which also avoids a division by zero.
  const float s = duration > 0 ? charge / duration * 0.7f + 0.3f : 1.0f;
  magicImage->GetTransform().SetLocalScale({s, s, 1});
}

void DoctorStress::SetCritical(bool active) {
  isCritical = active;
  Show(criticalAnimator, active);
}

void DoctorStress::Attack() { StartRoutine(Attacking(), "Attacking"); }

engine::Routine DoctorStress::Attacking() {
  if (SoundManager* sound = SoundManager::Instance()) {
    if (isCritical) sound->PlayLocal("DocCretical", 0.5f, false);
    else sound->PlayLocal("DocAttack", 0.3f, false);
  }
  timer = 0;
  if (magicImage) magicImage->GetObject()->SetActive(false);
  Show(goIdle, false);
  Show(goAttack, true);
  // Adds up frame times until they reach 0.05 s, and waits at least one frame even when a single
  // long frame covers it.
  while (timer < 0.05f) {
    timer += engine::Time::deltaTime();
    co_await engine::WaitForFrames{1};
  }
  Reset();
  Show(goIdle, true);
  Show(goAttack, false);
}
