/*
 * Fills a result window with its texts, a gold amount, a row of item icons and three button
 * labels, and runs one callback per button. The item list has a fixed order: entry 0 carries the
 * gold and the items start at entry 1. A button, its label and its callback share one position,
 * from 0 to 2.
 */
#include "progression/UIResult.h"

#include <string>

#include "core/Format.h"
#include "data/Strings.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "framework/Widgets.h"
#include "progression/ItemSprites.h"

void UIResult::Awake() {
  engine::SceneObject* self = GetObject();
  titleText = FindComponent<engine::Text>(self, "Text_Title");
  descText = FindComponent<engine::Text>(self, "Text_Desc");
  goldLabel = FindComponent<engine::Text>(self, "Text_GoldLabel");
  goldText = FindComponent<engine::Text>(self, "Text_Gold");
  itemLabel = FindComponent<engine::Text>(self, "Text_Item");
  for (size_t i = 0; i < buttons.size(); ++i) {
    // Scene names count from 1: slot 0 is Button1, with its label at Button1/Text.
    const std::string name = "Button" + std::to_string(i + 1);
    buttons[i] = FindComponent<engine::Button>(self, name);
    buttonLabels[i] = FindComponent<engine::Text>(self, name + "/Text");
  }
  engine::SceneObject* icons = self->Find("Items");
  for (size_t i = 0; i < items.size(); ++i) items[i] = FindComponent<engine::Image>(icons, std::to_string(i + 1));
}

void UIResult::Set(std::string_view title, std::string_view desc, const std::vector<ItemData>& itemList,
                   std::string_view label1, std::string_view label2, std::string_view label3) {
  // Set may come before Awake, so a missing title triggers the lookup of the parts.
  if (!titleText) Awake();
  const Strings& s = Strings::Get();
  SetText(titleText, title);
  SetText(descText, desc);
  SetText(goldLabel, s.GetGold);
  SetText(itemLabel, s.GetItem);
  // All icons are hidden first, or a shorter list would leave some from the previous result on
  // show.
  for (engine::Image* icon : items)
    if (icon) icon->GetObject()->SetActive(false);
  if (!itemList.empty() && goldText) core::FormatTo(goldText->text, "{0:N0}", itemList[0].value);
  // The icons sit centred in a row, 90 units apart.
  const int n = static_cast<int>(itemList.size()) - 1;
  // Starts at 1 to pass over the gold entry. An empty list gives n = -1 and a list with gold alone
  // n = 0, so neither shows an icon; items beyond MaxItems are left out.
  for (int j = 1; j <= n && j <= MaxItems; ++j) {
    engine::Image* icon = items[j - 1];
    if (!icon) continue;
    const int i = j - 1;
    icon->GetObject()->SetActive(true);
    // Three items stand at x -90, 0 and 90, two at -45 and 45, and a single one at 0.
    icon->GetTransform().SetLocalPosition({IconSpacing * i - IconSpacing / 2 * (n - 1), 0, 0});
    // The list is read at j but the icon at j - 1, because the gold has no icon slot.
    icon->sprite = ItemSpriteOf(itemList[j].type);
  }
  SetText(buttonLabels[0], label1);
  SetText(buttonLabels[1], label2);
  SetText(buttonLabels[2], label3);
}

void UIResult::OnClickButton1() {
  PlayButtonSound();
  RunCallback(0);
}

void UIResult::OnClickButton2() {
  PlayButtonSound();
  RunCallback(1);
}

void UIResult::OnClickButton3() {
  PlayButtonSound();
  RunCallback(2);
}
