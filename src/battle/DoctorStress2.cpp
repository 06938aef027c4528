/*
 * Runs a wizard by itself, without a battle. Init starts a one-second countdown, Update grows the
 * energy ball as it runs down and calls Attack at zero, and the Attacking routine swings and then
 * creates one display shot from the prefab of the player's magic. The shots' handles are kept in
 * magicList so that Clear can destroy those still in the scene when the figure is disabled or
 * destroyed.
 */
#include "battle/DoctorStress2.h"

#include "battle/Game.h"
#include "battle/Magic.h"
#include "core/Format.h"
#include "data/DataManager.h"
#include "data/MyInfo.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "framework/AssetLoader.h"
#include "framework/SoundManager.h"

void DoctorStress2::Awake() {
  engine::SceneObject* o = GetObject();
  goIdle = o->Find("Idle");
  goAttack = o->Find("Attack");
  magicStartPos = o->Find("MagicStartPos");
  if (goIdle) goIdle->SetActive(true);
  if (goAttack) goAttack->SetActive(false);
  magicList.clear();
}

void DoctorStress2::Init(bool lobby) {
  isLobby = lobby;
  isStart = true;
  autoTimer = 1;
  engine::SceneObject* energy = GetObject()->Find("Eff_Energy");
  magicImage = energy ? energy->GetComponent<engine::Image>() : nullptr;
  if (energy) {
    energy->SetActive(true);
    energy->GetTransform().SetLocalScale({0.3f, 0.3f, 1});
  }
  Reset();
}

void DoctorStress2::Reset() {
  if (magicImage) magicImage->GetObject()->SetActive(true);
}

void DoctorStress2::Spell(float charge) {
  const float s = charge * 0.7f + 0.3f;
  if (magicImage) magicImage->GetTransform().SetLocalScale({s, s, 1});
}

void DoctorStress2::Update() {
  // autoTimer is 0 until Init sets it to 1, so nothing runs before Init even if OnEnable has
  // already set isStart.
  if (!isStart || autoTimer <= 0) return;
  autoTimer -= engine::Time::deltaTime();
  // The charge counts up while the timer counts down: 0.25 s left gives a charge of 0.75 and a
  // ball scale of 0.825.
  Spell(1 - autoTimer);
  if (autoTimer <= 0) {
    autoTimer = 1;
    Attack();
  }
}

void DoctorStress2::Attack() { StartRoutine(Attacking(), "Attacking"); }

engine::Routine DoctorStress2::Attacking() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayLocal("DocAttack", 0.3f, false);
  timer = 0;
  if (magicImage) magicImage->GetObject()->SetActive(false);
  if (goIdle) goIdle->SetActive(false);
  if (goAttack) goAttack->SetActive(true);
  while (timer < 0.05f) {
    timer += engine::Time::deltaTime();
    co_await engine::WaitForFrames{1};
  }
  if (goIdle) goIdle->SetActive(true);
  if (goAttack) goAttack->SetActive(false);
  DataManager* data = DataManager::Instance();
  const int number = Game::MagicNumber(data ? data->myInfo.get() : nullptr);
  Magic* magic = AssetLoader::Instantiate<Magic>(core::Format("Prefabs/Magic_{0:00}", number));
  if (magic) {
    magic->Init(GetObject(), 0, true, false, isLobby);
    const float power = data && data->magicPower ? data->magicPower->GetPower() : 1.0f;
    // In the lobby the shot is as large as the magic's power makes it; in the popup it keeps the
    // minimum size.
    const float scale = isLobby ? power * DataManager::MinScale : DataManager::MinScale;
    const engine::Vector3 start = magicStartPos ? magicStartPos->GetTransform().LocalPosition() : engine::Vector3{};
    // CurvedMagic replaces this target with a fixed end point of its own when the shot is for
    // display.
    magic->Move(start, {0, 0, 0}, core::Decimal(), false, MagicType::Normal, scale, 0);
    magicList.push_back(magic->GetObject()->Handle());
  }
  Reset();
}

void DoctorStress2::OnEnable() { isStart = true; }

void DoctorStress2::OnDisable() {
  isStart = false;
  Clear();
}

void DoctorStress2::OnDestroy() {
  Clear();
  magicList.shrink_to_fit();
}

void DoctorStress2::Clear() {
  // Display shots destroy themselves at the end of their flight, so a handle may be stale; Resolve
  // tells which objects still exist.
  if (engine::Scene* scene = GetObject()->GetScene())
    for (engine::ObjectHandle h : magicList)
      if (engine::SceneObject* o = scene->Resolve(h)) scene->Destroy(o);
  magicList.clear();
}
