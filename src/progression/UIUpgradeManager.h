#pragma once
#include <array>
#include <string>
#include <vector>

#include "framework/Popup.h"

namespace engine {
class ScrollView;
class SceneObject;
class Text;
}  // namespace engine
class Game;
class UIUpgrade;

/// The upgrade popup: a horizontal strip of ten rows, one per kind that can be bought, above
/// the player's gold. The rows are made once, the first time the popup shows, in display
/// order; afterwards only their buttons follow the gold, and the monster row is refreshed
/// after each hunt.
class UIUpgradeManager : public Popup {
 public:
  ENGINE_COMPONENT(UIUpgradeManager)
  using Popup::Set;

  static constexpr const char* RowTemplate = "Prefabs/Upgrade";
  static constexpr float RowWidth = 436, RowHeight = 540;
  static constexpr int RowCount = 10;
  /// The rows left to right, as upgrade types.
  static constexpr std::array<int, RowCount> upgradeOrders{0, 11, 1, 2, 5, 6, 3, 9, 7, 10};
  /// The row position of each upgrade type; -1 for the kinds without a row.
  static constexpr std::array<int, 12> indexOrders{0, 2, 3, 6, -1, 4, 5, 8, -1, 7, 9, 1};

  /// Title and gold line.
  void Set() override;
  /// The battle's gold line and this popup's.
  void UpdateGold();
  /// The arousal row's description takes the arousal seconds `duration`.
  void UpadateMagicArousal(float duration);
  /// After a hunt: the monster row follows the new stage. Nothing before the first show.
  void UpadateMonsterUpgrade();
  void UpgradeMonsterComplete();
  /// Adds the row class of upgrade type `type` to `object`; nullptr for a type without a row.
  UIUpgrade* AddUpgradeComponent(int type, engine::SceneObject& object);

  /// Set in the scene: the icon of each upgrade type (12).
  std::vector<std::string> sprites;

  Game* GetGame() const { return game; }
  const std::vector<UIUpgrade*>& Rows() const { return upgradeList; }
  /// The row of upgrade type `type`, or nullptr.
  UIUpgrade* RowOf(int type) const;
  engine::ScrollView* ScrollRect() const { return scrollRect; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  Game* game = nullptr;
  engine::ScrollView* scrollRect = nullptr;
  std::vector<UIUpgrade*> upgradeList;
  engine::Text* titleText = nullptr;
  engine::Text* goldText = nullptr;
};
