#pragma once
#include <string>

#include "progression/UICollectionManager.h"
#include "progression/UIMonster.h"

/// The monsters popup: 150 cards, one per stage's monster; every stage reached so far is open,
/// the current one too.
class UIMonsterManager : public UICollectionManager<UIMonsterManager, UIMonster> {
 public:
  ENGINE_COMPONENT(UIMonsterManager)

  static constexpr const char* CardTemplate = "Prefabs/Monster";
  static constexpr int CardCount = 150;
  static constexpr float ViewHeight = 540;

  /// The current stage: the number of open cards.
  static int OpenCount();
  static const std::string& Title();
};
