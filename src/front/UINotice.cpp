/*
 * Fills the message popup and turns its buttons into numbered answers. Both Set overloads write
 * their texts through SetTexts and then lay out the buttons, so one popup object serves either
 * layout in turn.
 */
#include "front/UINotice.h"

#include <string>

#include "engine/Button.h"
#include "engine/Text.h"
#include "framework/ApplicationManager.h"
#include "framework/PopupManager.h"
#include "framework/Widgets.h"

namespace {

void Place(engine::Button* button, float x, float y) {
  if (button) button->GetTransform().SetLocalPosition({x, y, 0});
}

}  // namespace

void UINotice::Awake() {
  titleText = FindComponent<engine::Text>(GetObject(), "Text_Title");
  descText = FindComponent<engine::Text>(GetObject(), "Text_Desc");
  for (size_t i = 0; i < buttons.size(); ++i) {
    // Object names count from 1: index 0 finds "Button1" and "Button1/Text".
    const std::string name = "Button" + std::to_string(i + 1);
    buttons[i] = FindComponent<engine::Button>(GetObject(), name);
    buttonLabels[i] = FindComponent<engine::Text>(GetObject(), name + "/Text");
  }
}

void UINotice::SetTexts(std::string_view title, std::string_view desc, std::string_view label1) {
  // The texts may be set before the engine has run Awake. A null titleText is the sign of that,
  // and running Awake twice only repeats the lookups.
  if (!titleText) Awake();
  SetText(titleText, title);
  SetText(descText, desc);
  SetText(buttonLabels[0], label1);
}

void UINotice::Set(std::string_view title, std::string_view desc, std::string_view label1) {
  SetTexts(title, desc, label1);
  Place(buttons[0], 0, ButtonY);
  if (buttons[1]) buttons[1]->GetObject()->SetActive(false);
}

void UINotice::Set(std::string_view title, std::string_view desc, std::string_view label1, std::string_view label2) {
  SetTexts(title, desc, label1);
  Place(buttons[0], -ButtonPairX, ButtonY);
  Place(buttons[1], ButtonPairX, ButtonY);
  // An earlier one-button notice may have hidden this button.
  if (buttons[1]) buttons[1]->GetObject()->SetActive(true);
  SetText(buttonLabels[1], label2);
}

void UINotice::OnClickButton1() {
  Answer(0);
}

void UINotice::OnClickButton2() {
  if (!Answer(1)) ApplicationManager::OpenStorePage();
}

void UINotice::OnClickButton3() {
  Answer(2);
}
