#include "progression/UIComplete.h"

#include <utility>

#include "battle/DoctorStress2.h"
#include "battle/Hero.h"
#include "core/Format.h"
#include "data/DataManager.h"
#include "data/MyInfo.h"
#include "data/Strings.h"
#include "engine/Animator.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "core/Log.h"
#include "framework/AssetLoader.h"
#include "framework/PopupManager.h"
#include "framework/Widgets.h"

void UIComplete::Awake() {
  engine::SceneObject* self = GetObject();
  magicLevel = FindComponent<engine::Text>(self, "Text_MagicCount");
  magicName = FindComponent<engine::Text>(self, "Text_MagicName");
  buttonText = FindComponent<engine::Text>(self, "Button/Text");
  doctorStress = FindComponent<DoctorStress2>(self, "DoctorStress");
  animator = self->GetComponent<engine::Animator>();
  if (DataManager* data = DataManager::Instance()) myInfo = data->myInfo.get();
}

void UIComplete::Set(bool doctor, int index, std::function<void()> action) {
  if (!magicLevel) Awake();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayLocal("HeroBorn", false);
  callback = std::move(action);
  isDoctorStress = doctor;
  const Strings& s = Strings::Get();
  SetText(buttonText, s.Ok);
  // A presentation shown again over itself starts from a clean stage.
  DestroyHero();
  if (doctorStress) doctorStress->GetObject()->SetActive(isDoctorStress);

  if (isDoctorStress) {
    const int level = myInfo ? myInfo->GetLevel(0) : 1;
    if (magicLevel) core::FormatTo(magicLevel->text, s.MagicTitle, level);
    // Past the last look the magic wears the look saved for it.
    const int look = level > DataManager::TotalMagicCount && myInfo ? myInfo->AutoFire() : level;
    SetText(magicName, s.GetMagicNames(look - 1));
    if (animator) animator->Play(SceneClip);
    if (doctorStress) doctorStress->Init(false);
    return;
  }

  SetText(magicLevel, s.GetHeroNames(index - 1));
  SetText(magicName, "");
  Hero* figure = AssetLoader::Instantiate<Hero>(core::Format("Prefabs/Hero_{0:00}", index), GetObject());
  if (!figure) {
    core::LogError(core::Format("UIComplete.Set():: No hero figure {0}", index));
    return;
  }
  engine::SceneObject* o = figure->GetObject();
  o->GetTransform().SetLocalPosition(HeroPosition);
  o->GetTransform().SetLocalScale({1, 1, 1});
  o->SetName(core::Format("{0}", index));
  figure->Init(nullptr, index, false);
  hero = o->Handle();
  if (animator) animator->Play(SceneClip);
}

void UIComplete::OnClickConfirmButton() {
  PlayButtonSound();
  // Closing forgets the callback, and the callback may open this popup again: keep it aside.
  std::function<void()> action = isDoctorStress ? nullptr : std::move(callback);
  // The hero variant without a callback closes too, rather than leave a button that does
  // nothing.
  if (PopupManager* popups = PopupManager::Instance()) popups->Hide();
  if (action) action();
}

Hero* UIComplete::HeroFigure() const {
  engine::Scene* scene = GetObject()->GetScene();
  engine::SceneObject* o = scene ? scene->Resolve(hero) : nullptr;
  return o && !o->IsDestroyed() ? o->GetComponent<Hero>() : nullptr;
}

void UIComplete::OnDisable() {
  // Left without confirmation, nothing of the opener's runs later either.
  callback = nullptr;
  if (!isDoctorStress) DestroyHero();
}

void UIComplete::DestroyHero() {
  if (Hero* figure = HeroFigure()) figure->GetObject()->GetScene()->Destroy(figure->GetObject());
  hero = {};
}
