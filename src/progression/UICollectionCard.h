#pragma once
#include <string>
#include <string_view>

#include "engine/Behaviour.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

/// What a magic card and a monster card share: the title, the name, the question mark of the
/// locked look, the card's number and its slot in the strip. A card's look only ever opens: once
/// its display figure is made the card shows it for good.
class UICollectionCard : public engine::Behaviour {
 public:
  /// 0-based number of the magic or monster.
  int Index() const { return index; }
  engine::Text* TitleText() const { return titleText; }
  engine::Text* NameText() const { return nameText; }
  engine::SceneObject* Question() const { return goQuestion; }

 protected:
  UICollectionCard() = default;
  UICollectionCard(const UICollectionCard& other) : engine::Behaviour(other) {}

  /// Finds the title, name and question children and hides the question.
  void FindParts();
  /// What Init shares: stores `number`, puts the card in its slot under `parent`, names it by
  /// `nameFormat` with number + 1 ("Magic{0:00}"), and shows the locked look unless `isOpen`.
  /// Whether the card is open.
  bool Place(engine::SceneObject* parent, int number, const char* nameFormat, bool isOpen, int total);
  /// The open look: the title formatted with number + 1, the name, no question mark.
  void ShowOpen(const std::string& titleFormat, std::string_view name);

  engine::Text* titleText = nullptr;
  engine::Text* nameText = nullptr;
  engine::SceneObject* goQuestion = nullptr;
  int index = 0;

 private:
  // Reused, so refreshing an unchanged card allocates nothing.
  std::string buffer;
};
