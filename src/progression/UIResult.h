#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "framework/Popup.h"

#include "data/ItemData.h"

namespace engine {
class Button;
class Image;
class Text;
}

/// The popup that closes a successful hunt: the defeated monster, the gold bonus, the icons of
/// the items that dropped and three buttons (upgrade, ranking, continue), which run answers
/// 0-2.
class UIResult : public Popup {
 public:
  ENGINE_COMPONENT(UIResult)
  using Popup::Set;

  static constexpr int MaxItems = 7;
  static constexpr float IconSpacing = 90;

  /// `itemList` starts with the gold entry; the entries after it are shown as icons.
  void Set(std::string_view title, std::string_view desc, const std::vector<ItemData>& itemList,
           std::string_view label1, std::string_view label2, std::string_view label3);

  void OnClickButton1();
  void OnClickButton2();
  void OnClickButton3();

 protected:
  void Awake() override;

 private:
  engine::Text* titleText = nullptr;
  engine::Text* descText = nullptr;
  engine::Text* goldLabel = nullptr;
  engine::Text* goldText = nullptr;
  engine::Text* itemLabel = nullptr;
  std::array<engine::Button*, 3> buttons{};
  std::array<engine::Text*, 3> buttonLabels{};
  std::array<engine::Image*, MaxItems> items{};
};
