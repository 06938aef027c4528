#pragma once
#include <string>
#include <vector>

#include "framework/Popup.h"

namespace engine {
class ScrollView;
class Text;
}  // namespace engine
class Game;
class UIHero;

/// The heroes popup: a strip of ten hero cards, where heroes are created from dropped
/// materials or bought with arousal crystals, and the player's crystal count. The cards are
/// made the first time the popup is shown and refreshed each time after.
class UIHeroManager : public Popup {
 public:
  ENGINE_COMPONENT(UIHeroManager)

  static constexpr const char* CardTemplate = "Prefabs/Hero";
  static constexpr int CardCount = 10;
  static constexpr float ViewHeight = 540;

  void Set() override;
  /// The popup's crystal line and the battle's.
  void UpdateCrystal();
  /// Destroys every card.
  void Clear();

  /// Set in the scene: the ten hero pictures, and the pictures of item kinds 4-10.
  std::vector<std::string> heroSprites;
  std::vector<std::string> itemSprites;

  Game* GetGame() const { return game; }
  const std::vector<UIHero*>& Cards() const { return heroList; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::ScrollView* scrollRect = nullptr;
  engine::SceneObject* content = nullptr;
  std::vector<UIHero*> heroList;
  engine::Text* titleText = nullptr;
  engine::Text* arousalText = nullptr;
  Game* game = nullptr;
  std::string crystalBuffer;
};
