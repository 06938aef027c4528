/*
 * Looks up the popup's texts and buttons by scene name, fills the texts in Set, and passes a click
 * on as the index of the answer to run.
 */
#include "front/UIQuit.h"

#include <string>

#include "engine/Button.h"
#include "engine/Text.h"
#include "framework/ApplicationManager.h"
#include "framework/PopupManager.h"
#include "framework/SoundManager.h"
#include "framework/Widgets.h"

void UIQuit::Awake() {
  titleText = FindComponent<engine::Text>(GetObject(), "Text_Title");
  descText = FindComponent<engine::Text>(GetObject(), "Text_Desc");
  // Scene names count from 1 and the arrays from 0: index 0 is "Button1", with its label at
  // "Button1/Text".
  for (size_t i = 0; i < buttons.size(); ++i) {
    const std::string name = "Button" + std::to_string(i + 1);
    buttons[i] = FindComponent<engine::Button>(GetObject(), name);
    buttonLabels[i] = FindComponent<engine::Text>(GetObject(), name + "/Text");
  }
}

void UIQuit::Set(std::string_view title, std::string_view desc, std::string_view label1, std::string_view label2,
                 std::string_view label3) {
  // Set may come before Awake, when the widget pointers are still null, so it makes the lookup
  // itself.
  if (!titleText) Awake();
  SetText(titleText, title);
  SetText(descText, desc);
  SetText(buttonLabels[0], label1);
  SetText(buttonLabels[1], label2);
  SetText(buttonLabels[2], label3);
}

void UIQuit::OnClickButton1() {
  Answer(0);
}

void UIQuit::OnClickButton2() {
  Answer(1);
}

void UIQuit::OnClickButton3() {
  if (!Answer(2)) ApplicationManager::OpenStorePage();
}
