#pragma once
#include <cstdint>
#include <string>

#include "data/AchievementId.h"
#include "engine/Behaviour.h"

namespace engine {
class Animator;
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine
class MyInfo;
class UIAchievementManager;
class Upgrade;

/// One achievement row: what it counts and how far, its grade picture, the current mission
/// with its reward, and a button that collects a reached grade. Collecting pays the current
/// grade's reward once, shows the reward rising from the button and shakes the popup.
class UIAchievement : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(UIAchievement)

  /// Reward: a reached grade waits to be collected. Progress: counting towards the next
  /// grade. Complete: every grade collected (final).
  enum class ButtonType { Reward = 0, Progress = 1, Complete = 2 };

  /// The animator's boolean that plays the reward.
  static constexpr const char* IsGet = "IsGet";
  /// The animator's state of the reward.
  static constexpr const char* GetState = "Achievement_Get";

  /// Sets the row up for achievement `index` (0-11) under `parent` and fills it.
  void Init(UIAchievementManager& manager, engine::SceneObject* parent, int index);
  /// UpdateInfo() then UpdateChangeInfo().
  void Set();
  /// The counters, the whole-progress line and the grade picture.
  void UpdateInfo();
  /// The state, the mission and its reward, and the button's look.
  void UpdateChangeInfo();
  void SetButton(ButtonType type);
  /// Bound to the row's button: collects the reached grade; nothing in the other states.
  void OnClickRewardButton();

  int Index() const { return index; }
  ButtonType Type() const { return type; }
  int Progress() const { return progress; }
  int ProgressStep() const { return progressStep; }
  int Step() const { return step; }
  uint64_t RewardNum() const { return rewardNum; }
  RewardType GetRewardKind() const { return rewardType; }
  engine::Animator* GetAnimator() const { return animator; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  /// "IsGet" on, then off once at least a second of frames has passed.
  engine::Routine OnRewards();
  /// The reward picture and amount rise from the button while the reward state plays.
  void AnimateRewards();

  engine::Text* titleText = nullptr;
  engine::Text* progressRateText = nullptr;
  engine::Text* descriptionText = nullptr;
  engine::Text* progressText = nullptr;
  engine::Button* button = nullptr;
  engine::Image* gradeImage = nullptr;
  engine::Image* iconImage = nullptr;
  engine::Image* barImage = nullptr;
  engine::Image* rewardImage = nullptr;
  engine::Text* rewardText = nullptr;
  int index = 0;
  MyInfo* myInfo = nullptr;
  Upgrade* upgrade = nullptr;
  UIAchievementManager* achievementManager = nullptr;
  ButtonType type = ButtonType::Progress;
  int progress = 0;
  int step = 1;
  int progressStep = 0;
  RewardType rewardType = RewardType::ArousalCrystal;
  uint64_t rewardNum = 0;
  engine::Animator* animator = nullptr;

  // The button's three looks and their labels.
  engine::SceneObject* goEnable = nullptr;
  engine::SceneObject* goProgress = nullptr;
  engine::SceneObject* goComplete = nullptr;
  engine::Text* enableText = nullptr;
  engine::Text* progressCountText = nullptr;
  engine::Text* completeText = nullptr;
  engine::SceneObject* goRewards = nullptr;
  float rewardsBaseY = 0;
  float rewardTimer = 0;
  // Reused, so refreshing an unchanged row allocates nothing.
  std::string buffer;
};
