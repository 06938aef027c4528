#pragma once
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine
class MyInfo;

/// One of the battle's six boost buttons: shows the stock, greys out without one, and while
/// its boost runs shows a draining clock with the seconds left. The battle decides when a
/// boost starts and ends and feeds it the time left.
class StoneItem : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(StoneItem)

  /// The picture's colour without stock.
  static constexpr float GreyLevel = 200.0f / 255.0f;
  /// Buttons from this index on (the crystal boosts) burst when their boost starts.
  static constexpr int FirstEffectIndex = 2;

  void Init(int index);
  /// True while no boost of this button runs.
  bool UsableItem() const { return !isTimerShown; }
  /// Shows the stock (nothing for a crystal button) and greys out without one.
  void UpdateItem(int count, bool isArousalCrystal);
  /// A boost starts: the stock, the full clock and, for the crystal buttons, the burst.
  void UseItem(int count, float duration, bool isArousalCrystal);
  void StartTimer();
  /// Resumes a boost of `duration` seconds with `timer` seconds left.
  void ResetTimer(float timer, float duration);
  /// The boost has `timer` seconds left.
  void UpdateTimer(float timer);
  void EndTimer();

  int Index() const { return index; }
  int Count() const { return count; }

  engine::Image* bgImage = nullptr;
  engine::Text* itemText = nullptr;
  engine::Image* timeImage = nullptr;
  engine::Text* timeText = nullptr;
  engine::SceneObject* goEffect = nullptr;
  MyInfo* myInfo = nullptr;
  float timer = 0;
  float duration = 0;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  engine::Routine ShowEffect();
  void WriteCount(bool isArousalCrystal);
  void ShowTimer(bool shown);
  void SetGrey(bool grey);
  void SetFill(float amount);

  int index = 0;
  int count = 0;
  bool isTimerShown = false;
  std::string countBuffer;
  std::string timeBuffer;
};
