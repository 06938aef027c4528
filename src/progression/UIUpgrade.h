#pragma once
#include <string_view>

#include "core/Format.h"
#include "data/Strings.h"
#include "engine/Behaviour.h"
#include "engine/EventTrigger.h"
#include "engine/Math.h"
#include "engine/Text.h"

namespace engine {
class Button;
class Image;
class SceneObject;
}  // namespace engine
class Game;
class MyInfo;
class Upgrade;
class UIUpgradeManager;

/// One row of the upgrade popup: the kind's icon, name, level, description and price, and one
/// button whose look follows the player's gold every frame. The purchase happens the moment a
/// finger touches the button, once per touch. The per-kind rows override the hooks below.
class UIUpgrade : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(UIUpgrade)

  enum class ButtonType { Enable = 0, Disable = 1, Complete = 2, Ad = 3 };
  static constexpr int ButtonTypeCount = 4;

  /// Places the row under `parent`, names it "Upgrade{index + 1:00}" and fills it for upgrade
  /// type `index`.
  virtual void Init(UIUpgradeManager* manager, engine::SceneObject* parent, int index);
  /// The level line and the price line.
  virtual void UpdateInfo();
  virtual void UpdateDescription();
  /// Complete at the maximum level; otherwise Enable or Disable by the gold.
  virtual void UpdateButtonLabel();
  /// A press: buys a level when it can, otherwise shows why not on the price line.
  virtual void OnClickUpgradeButton();

  /// Shows the button child named after `type` with its label.
  void SetButton(ButtonType type);
  /// The purchase: sound, payment, recalculation, texts, gold lines, shake, achievement report.
  void Upgrade();
  /// Shows `message` in red on the price line for one second, then the price again.
  engine::Routine CanNotUpgrade(std::string_view message);
  void OnPointerDown(const engine::PointerEventData& data);

  ButtonType Type() const { return type; }
  int Index() const { return index; }
  engine::Button* GetButton() const { return button; }
  engine::Text* TitleText() const { return titleText; }
  engine::Text* LevelText() const { return levelText; }
  engine::Text* DescriptionText() const { return descriptionText; }
  engine::Text* GoldText() const { return goldText; }

 protected:
  void Awake() override;
  /// The frame check: Disable and Enable follow the gold (and the kind's condition); Complete
  /// and Ad stay.
  void Update() override;
  void OnDisable() override;

  /// Whether the player's gold covers the price, compared exactly.
  bool HasEnoughGold() const;
  /// The prerequisites of some rows: a magic critical level; a created hero.
  bool HasMagicCritical() const;
  bool HasHero() const;
  /// The frame check's rule, with the kind's extra condition for Enable.
  void FollowGold(bool condition);
  /// The button by the rule of UpdateButtonLabel: Complete from `completeLevel` on, else
  /// Enable with enough gold and `condition`, else Disable.
  void SetButtonFor(int level, int completeLevel, bool condition);
  /// A press: buys when the row is not complete, `condition` holds and the gold is enough;
  /// otherwise shows `conditionMessage` (when the condition fails) or the gold message. True
  /// when it bought.
  bool BuyIfPossible(bool condition, std::string_view conditionMessage);
  /// The description: the kind's text formatted with `args`.
  template <class... Args>
  void WriteDescription(const Args&... args) {
    if (descriptionText) core::FormatTo(descriptionText->text, Strings::Get().GetUpgrades(index, 1), args...);
  }
  /// The price line: "Gold: {cost}", or empty once complete.
  void WritePrice(bool complete);
  /// The level line with the `format` of Strings and `level`.
  void WriteLevel(const std::string& format, int level);
  /// Starts the not-possible message.
  void ShowMessage(std::string_view message);
  /// The game, as the popup holds it.
  Game* GetGame() const;

  engine::Text* titleText = nullptr;
  engine::Text* levelText = nullptr;
  engine::Text* descriptionText = nullptr;
  engine::Text* goldText = nullptr;
  engine::Button* button = nullptr;
  engine::Image* iconImage = nullptr;
  int index = 0;
  MyInfo* myInfo = nullptr;
  ::Upgrade* upgrade = nullptr;
  UIUpgradeManager* upgradeManager = nullptr;
  ButtonType type = ButtonType::Disable;
  engine::Color color;

 private:
  engine::SceneObject* buttonLooks[ButtonTypeCount] = {};
  engine::Text* buttonLabels[ButtonTypeCount] = {};
};
