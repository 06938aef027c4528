#include "front/UIOptions.h"

#include "data/DataManager.h"
#include "data/Strings.h"
#include "engine/Text.h"
#include "framework/ApplicationManager.h"
#include "framework/PopupManager.h"
#include "framework/Widgets.h"
#include "platform/Services.h"
#include "platform/SystemService.h"

namespace {

MyInfo* Player() {
  DataManager* data = DataManager::Instance();
  return data ? data->myInfo.get() : nullptr;
}

}  // namespace

void UIOptions::Awake() {
  engine::SceneObject* self = GetObject();
  titleText = FindComponent<engine::Text>(self, "Text_Main");
  bgmOffImage = self->Find("Buttons/Bt_BGM/Off");
  effectOffImage = self->Find("Buttons/Bt_Effect/Off");
  rateAndReview = FindComponent<engine::Text>(self, "Buttons/Bt_RateReview/Text");
  gameQuit = FindComponent<engine::Text>(self, "Buttons/Bt_Exit/Text");
}

void UIOptions::Set() {
  if (SoundManager* sound = SoundManager::Instance()) {
    SetShown(bgmOffImage, !sound->IsBgmSoundOn());
    SetShown(effectOffImage, !sound->IsEffectSoundOn());
  }
  const Strings& s = Strings::Get();
  SetText(titleText, s.Options);
  SetText(rateAndReview, s.RateAndReview);
  SetText(gameQuit, s.GameQuit);
}

void UIOptions::OnClickBgm() {
  PlayButtonSound();
  if (MyInfo* info = Player()) info->SaveBgmSound();
  if (SoundManager* sound = SoundManager::Instance()) SetShown(bgmOffImage, !sound->IsBgmSoundOn());
}

void UIOptions::OnClickEffect() {
  // The click comes before the switch: turning effects on is silent, turning them off is not.
  PlayButtonSound();
  if (MyInfo* info = Player()) info->SaveEffectSound();
  if (SoundManager* sound = SoundManager::Instance()) SetShown(effectOffImage, !sound->IsEffectSoundOn());
}

void UIOptions::OnClickRateButton() {
  PlayButtonSound();
  ApplicationManager::OpenStorePage();
}

void UIOptions::OnClickExitButton() {
  core::Log("UIOptions.OnClickExitButton():: Quit...");
  PlayButtonSound();
  if (PopupManager* popups = PopupManager::Instance()) popups->Hide();
  if (platform::SystemService* system = platform::GetServices().system) system->Quit();
}
