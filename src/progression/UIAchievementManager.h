#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/AchievementId.h"
#include "framework/Popup.h"

namespace engine {
class ScrollView;
class Text;
}  // namespace engine
class Game;
class UIAchievement;

/// The achievements popup: one row per achievement the player can collect, in a horizontal
/// strip, the player's gold, and a button to the game service's own achievements screen. The
/// rows are made once and refreshed each time the popup is shown and whenever the battle adds
/// gold while it is shown.
class UIAchievementManager : public Popup {
 public:
  ENGINE_COMPONENT(UIAchievementManager)

  static constexpr const char* RowTemplate = "Prefabs/Achievement";
  static constexpr int TotalAchievements = 10;
  static constexpr float ViewHeight = 600;
  /// After the monster and hero rows, the upgrade kinds in this order.
  static constexpr std::array<int, 8> achievementOrders{0, 1, 2, 3, 5, 6, 7, 9};
  /// The reward kind of each achievement 0-11.
  static constexpr std::array<RewardType, 12> rewardTypes{
      RewardType::ArousalCrystal, RewardType::ArousalCrystal, RewardType::ArousalCrystal, RewardType::PowerStone,
      RewardType::ArousalCrystal, RewardType::ArousalCrystal, RewardType::ArousalCrystal, RewardType::ArousalCrystal,
      RewardType::ArousalCrystal, RewardType::HeroStone,      RewardType::ArousalCrystal, RewardType::HeroStone};

  void Set() override;
  /// The battle's gold line and the popup's.
  void UpdateGold();
  /// Bound to "Bt_Achievement": the game service's achievements screen.
  void OnClickAchievementButton();

  static RewardType GetRewardType(int index);
  /// What grade `grade` (1-based) pays in `kind`.
  static uint64_t GetReward(RewardType kind, int grade);
  static const std::string& GetRewardString(RewardType kind);
  /// Pays a reward through the battle, which saves and updates its display.
  void UpdateRewardedInfo(RewardType kind, uint64_t amount);

  /// Set in the scene: grade pictures by grade (0-20), achievement icons by id (0-11) and
  /// reward pictures by RewardType.
  std::vector<std::string> gradeSprites;
  std::vector<std::string> sprites;
  std::vector<std::string> rewardSprites;

  const std::vector<UIAchievement*>& Rows() const { return achievementList; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void WriteGold();

  Game* game = nullptr;
  engine::ScrollView* scrollRect = nullptr;
  std::vector<UIAchievement*> achievementList;
  engine::Text* titleText = nullptr;
  engine::Text* goldText = nullptr;
  engine::Text* achievementText = nullptr;
  std::string goldBuffer;
};
