/*
 * Fills one inventory row, taking the picture from the manager and the name's colour from the
 * range the kind falls in.
 */
#include "progression/UIItem.h"

#include "core/Format.h"
#include "data/Strings.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "framework/Widgets.h"
#include "progression/UIItemManager.h"

void UIItem::Awake() {
  itemImage = FindComponent<engine::Image>(GetObject(), "Image");
  countText = FindComponent<engine::Text>(GetObject(), "Counter");
  nameText = FindComponent<engine::Text>(GetObject(), "Text");
}

void UIItem::Set(const UIItemManager& manager, int type, int count) {
  // Set can be called before Awake has run, so the parts are looked up here if none is known.
  if (!itemImage && !countText && !nameText) Awake();
  if (itemImage) itemImage->sprite = manager.GetSprite(type);
  if (countText) core::FormatTo(countText->text, "{0}", count);
  if (!nameText) return;
  // Kinds count from 1 and names from 0: kind 4 reads name 3.
  nameText->SetText(Strings::Get().GetItemNames(type - 1));
  const engine::Color white = engine::Color::White();
  // Kind 4 is white, kind 5 takes colors[0] and kind 8 colors[1]; white also stands in for a
  // colour the list lacks.
  if (type <= 4) nameText->color = white;
  else if (type <= 7) nameText->color = colors.size() > 0 ? colors[0] : white;
  else nameText->color = colors.size() > 1 ? colors[1] : white;
}
