#pragma once
#include "framework/Popup.h"
#include "framework/PopupType.h"

namespace engine {
class Text;
}
class Game;
class MyInfo;
class UILobby;

/// The header both shops share: the tabs to the ruby shop and the item shop, and the player's
/// rubies and gold, refreshed whenever the shop is shown.
class UIShop : public Popup {
 public:
  using Popup::Set;

  void UpdateRuby();
  void UpdateGold();
  /// The gold line of the header, or nullptr.
  engine::Text* GoldText() {
    FindHeader();
    return goldText;
  }

  /// The lobby when it is on screen, else nullptr.
  static UILobby* ActiveLobby();
  /// The battle when it is on screen, else nullptr.
  static Game* ActiveGame();

 protected:
  void Awake() override;
  void OnEnable() override;

  /// The tab labels, once, before the first frame.
  void SetTabLabels();
  /// The other tab: the button sound, this shop closes and `other` opens with a dark backdrop.
  void SwitchTo(PopupType other);
  void FindHeader();

  engine::Text* rubyShopText = nullptr;
  engine::Text* itemShopText = nullptr;
  engine::Text* rubyText = nullptr;
  engine::Text* goldText = nullptr;
  MyInfo* myInfo = nullptr;

 private:
  bool isFound = false;
};
