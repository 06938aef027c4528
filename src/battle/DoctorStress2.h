#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/SceneObject.h"

namespace engine {
class Image;
}

/// The self-running wizard of the lobby and of the completion popup: charges for a second,
/// swings and throws one display shot of the player's current magic, over and over.
class DoctorStress2 : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(DoctorStress2)

  /// Starts the figure: in the lobby (true) or in the popup (false).
  void Init(bool isLobby);
  void Reset();
  void Spell(float timer);
  void Attack();
  /// Destroys the display shots still flying.
  void Clear();

  std::vector<std::string> iosWizardSprites;
  engine::Image* magicImage = nullptr;
  engine::SceneObject* goIdle = nullptr;
  engine::SceneObject* goAttack = nullptr;
  engine::SceneObject* magicStartPos = nullptr;
  float timer = 0;
  float autoTimer = 0;
  bool isStart = false;
  bool isLobby = false;
  std::vector<engine::ObjectHandle> magicList;

 protected:
  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine Attacking();
};
