#pragma once
#include <array>
#include <string_view>

#include "framework/Popup.h"

namespace engine {
class Text;
class Button;
}

/// The quit question of the back key: a title, a description and three buttons. Buttons 1-3
/// run answers 0-2; without an answer, buttons 1 and 2 close the popup and button 3 closes it
/// and opens the store page.
class UIQuit : public Popup {
 public:
  ENGINE_COMPONENT(UIQuit)
  using Popup::Set;

  void Set(std::string_view title, std::string_view desc, std::string_view label1, std::string_view label2,
           std::string_view label3);

  void OnClickButton1();
  void OnClickButton2();
  void OnClickButton3();

 protected:
  void Awake() override;

 private:
  engine::Text* titleText = nullptr;
  engine::Text* descText = nullptr;
  std::array<engine::Button*, 3> buttons{};
  std::array<engine::Text*, 3> buttonLabels{};
};
