#pragma once
#include "progression/UICollectionCard.h"

class Monster;
class UIMonsterManager;

/// One card of the monsters popup: locked, its number of the 150 and a question mark; open,
/// the stage's monster standing in the card with its stage and name.
class UIMonster : public UICollectionCard {
 public:
  ENGINE_COMPONENT(UIMonster)
  UIMonster() = default;
  UIMonster(const UIMonster& other) : UICollectionCard(other) {}

  /// Places the card for monster `index` (0-based) under `parent`; `isOpen` shows it.
  virtual void Init(UIMonsterManager& manager, engine::SceneObject* parent, int index, bool isOpen);
  /// The open look; makes the display monster the first time.
  void Set();

  /// The display copy of the monster, a child of the card; null while the card is locked.
  Monster* DisplayMonster() const { return monster; }

 protected:
  void Awake() override;

 private:
  Monster* monster = nullptr;
};
