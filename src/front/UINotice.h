#pragma once
#include <array>
#include <string_view>

#include "framework/Popup.h"

namespace engine {
class Text;
class Button;
}

/// The generic message popup: a title, a description and one or two buttons. Button 1 runs
/// answer 0, button 2 answer 1, the third handler answer 2; an answer is expected to close the
/// popup itself. Without an answer, buttons 1 and 3 close the popup and button 2 closes it and
/// opens the store page.
class UINotice : public Popup {
 public:
  ENGINE_COMPONENT(UINotice)
  using Popup::Set;

  /// One button, centred.
  void Set(std::string_view title, std::string_view desc, std::string_view label1);
  /// Two buttons side by side.
  void Set(std::string_view title, std::string_view desc, std::string_view label1, std::string_view label2);

  void OnClickButton1();
  void OnClickButton2();
  void OnClickButton3();

  static constexpr float ButtonY = -133;
  static constexpr float ButtonPairX = 110;

 protected:
  void Awake() override;

 private:
  void SetTexts(std::string_view title, std::string_view desc, std::string_view label1);

  engine::Text* titleText = nullptr;
  engine::Text* descText = nullptr;
  std::array<engine::Button*, 2> buttons{};
  std::array<engine::Text*, 2> buttonLabels{};
};
