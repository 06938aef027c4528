#pragma once
#include <string>

#include "progression/UICollectionManager.h"
#include "progression/UIMagic.h"

/// The magics popup: 110 cards, one per magic look; magic n is open from magic level n on.
class UIMagicManager : public UICollectionManager<UIMagicManager, UIMagic> {
 public:
  ENGINE_COMPONENT(UIMagicManager)

  static constexpr const char* CardTemplate = "Prefabs/Magic";
  static constexpr int CardCount = 110;
  static constexpr float ViewHeight = 540;

  /// The magic level: the number of open cards.
  static int OpenCount();
  static const std::string& Title();
};
