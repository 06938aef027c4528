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

/// The lobby's free-crystal button: one arousal crystal every 30 minutes of real time,
/// counted from the last collection stamped in the player's record, so the wait goes on while
/// the game is closed. Shows the time left, or "+1" when a crystal is ready.
class BonusItem : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(BonusItem)

  /// Seconds between two free crystals.
  static constexpr int32_t duration = 1800;

  /// Hides the clock and the burst; a player who never collected starts the first wait now.
  void Init();
  /// Reads the last collection and shows the clock, or "+1" when the wait is over.
  void StartTimer();
  /// Every frame: the time left from the device's clock.
  void UpdateTimer();
  /// True when a crystal can be collected (the clock is not showing).
  bool EnableItem() const { return !isTimerShown; }
  /// Collects one crystal and starts the next wait.
  void GetItem();
  void EndTimer();

  engine::Image* bgImage = nullptr;
  engine::Text* itemText = nullptr;
  engine::Image* timeImage = nullptr;
  engine::Text* timeText = nullptr;
  engine::SceneObject* goEffect = nullptr;
  MyInfo* myInfo = nullptr;
  /// Seconds left.
  float timer = 0;
  /// Unix seconds of the last collection.
  int64_t startTime = 0;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  engine::Routine ShowEffect();
  float SecondsLeft() const;
  void ShowTimer(bool shown);
  void ShowReady();

  bool isTimerShown = false;
  int shownSeconds = -1;
  std::string timeBuffer;
};
