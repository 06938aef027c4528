#pragma once
#include <functional>

#include "engine/SceneObject.h"
#include "framework/Popup.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine
class DoctorStress2;
class Hero;
class MyInfo;

/// The presentation of something new: a magic just bought (the wizard throws it) or a hero
/// about to be created (the hero shows itself). Its button confirms: the new-magic variant
/// only closes; the hero variant closes and then runs the opener's callback, which is what
/// creates the hero. Leaving the presentation any other way (the back key) runs nothing.
class UIComplete : public Popup {
 public:
  ENGINE_COMPONENT(UIComplete)
  using Popup::Set;

  /// The clip the new-magic variant plays on the popup's own animator.
  static constexpr const char* SceneClip = "Special_Scene";
  /// Where the hero figure stands, in the popup's units.
  static constexpr engine::Vector3 HeroPosition{-400, 26, 0};

  /// `isDoctorStress`: the new-magic variant (`index` unused); otherwise the hero variant for
  /// hero number `index` (1-10). `callback` runs on confirmation of the hero variant.
  void Set(bool isDoctorStress, int index, std::function<void()> callback);

  /// The popup's button.
  void OnClickConfirmButton();

  bool IsDoctorStress() const { return isDoctorStress; }
  /// The hero figure while the hero variant is shown, else nullptr.
  Hero* HeroFigure() const;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void DestroyHero();

  engine::Text* magicLevel = nullptr;
  engine::Text* magicName = nullptr;
  engine::Text* buttonText = nullptr;
  DoctorStress2* doctorStress = nullptr;
  engine::Animator* animator = nullptr;
  MyInfo* myInfo = nullptr;
  engine::ObjectHandle hero;
  std::function<void()> callback;
  bool isDoctorStress = false;
};
