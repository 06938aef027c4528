#pragma once
#include "framework/Popup.h"

namespace engine {
class Text;
}

/// The options popup: music and effect switches (each with an "Off" mark), the store page and
/// quitting the game.
class UIOptions : public Popup {
 public:
  ENGINE_COMPONENT(UIOptions)

  void Set() override;

  void OnClickBgm();
  void OnClickEffect();
  void OnClickRateButton();
  void OnClickExitButton();

 protected:
  void Awake() override;

 private:
  engine::Text* titleText = nullptr;
  engine::SceneObject* bgmOffImage = nullptr;
  engine::SceneObject* effectOffImage = nullptr;
  engine::Text* rateAndReview = nullptr;
  engine::Text* gameQuit = nullptr;
};
