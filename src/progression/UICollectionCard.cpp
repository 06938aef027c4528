/*
 * Switches a card between its locked and open looks; FindParts must run first, then Place, and
 * ShowOpen for cards that Place reports open.
 */
#include "progression/UICollectionCard.h"

#include "core/Format.h"
#include "engine/Text.h"
#include "framework/Widgets.h"
#include "progression/CardStrip.h"

void UICollectionCard::FindParts() {
  engine::SceneObject* o = GetObject();
  titleText = FindComponent<engine::Text>(o, "Text_Title");
  nameText = FindComponent<engine::Text>(o, "Text_Name");
  goQuestion = o->Find("Question");
  SetShown(goQuestion, false);
  buffer.reserve(32);
}

// With number 4 of 20 and "Magic{0:00}" the object becomes "Magic05", and a locked card reads
// "5/20".
bool UICollectionCard::Place(engine::SceneObject* parent, int number, const char* nameFormat, bool isOpen, int total) {
  index = number;
  CardStrip::Place(*GetObject(), parent, number);
  core::FormatTo(buffer, nameFormat, number + 1);
  GetObject()->SetName(buffer);
  if (isOpen) return true;
  // The locked look: no title, the card's number of all, the question mark.
  SetText(titleText, "");
  core::FormatTo(buffer, "{0}/{1}", index + 1, total);
  SetText(nameText, buffer);
  SetShown(goQuestion, true);
  return false;
}

// Relies on the index stored by Place, so calling it earlier would number the title wrongly.
void UICollectionCard::ShowOpen(const std::string& titleFormat, std::string_view name) {
  core::FormatTo(buffer, titleFormat, index + 1);
  SetText(titleText, buffer);
  SetText(nameText, name);
  SetShown(goQuestion, false);
}
