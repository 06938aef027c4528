#pragma once
#include <vector>

#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "framework/Popup.h"
#include "framework/Widgets.h"
#include "progression/CardStrip.h"

/// What the magics and monsters popups share: a title and a strip of display cards, made the
/// first time the popup is shown and refreshed from the player's state each time after.
/// `Manager` names its card template and count and says how many cards are open; `Card`'s
/// Init(manager, parent, index, isOpen) sets one card up.
template <class Manager, class Card>
class UICollectionManager : public Popup {
 public:
  void Set() override {
    SetText(titleText, Manager::Title());
    InitCards();
  }

  const std::vector<Card*>& Cards() const { return cards; }

 protected:
  void Awake() override {
    engine::SceneObject* self = GetObject();
    titleText = FindComponent<engine::Text>(self, "Text_Main");
    scrollRect = FindComponent<engine::ScrollView>(self, "ScrollView");
    content = CardStrip::Prepare(scrollRect, Manager::CardCount, Manager::ViewHeight);
    cards = CardStrip::MakeCards<Card>(Manager::CardTemplate, content, Manager::CardCount, self->Name().c_str());
    InitCards();
  }

  void OnDestroy() override {
    CardStrip::DestroyCards(cards);
    cards.shrink_to_fit();
  }

  engine::ScrollView* scrollRect = nullptr;
  engine::SceneObject* content = nullptr;
  std::vector<Card*> cards;
  engine::Text* titleText = nullptr;

 private:
  void InitCards() {
    const int open = Manager::OpenCount();
    Manager& manager = static_cast<Manager&>(*this);
    for (size_t i = 0; i < cards.size(); ++i) {
      const int index = static_cast<int>(i);
      cards[i]->Init(manager, content, index, index < open);
    }
  }
};
