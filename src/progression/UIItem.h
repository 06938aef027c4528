#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class Image;
class Text;
}
class UIItemManager;

/// One inventory row: the item's picture, its name (coloured by rarity) and its count.
class UIItem : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(UIItem)

  void Set(const UIItemManager& manager, int type, int count);

  /// Set in the scene: the name colours of kinds 5-7 and of kinds above 7.
  std::vector<engine::Color> colors;

  engine::Image* ItemImage() const { return itemImage; }
  engine::Text* CountText() const { return countText; }
  engine::Text* NameText() const { return nameText; }

 protected:
  void Awake() override;

 private:
  engine::Image* itemImage = nullptr;
  engine::Text* countText = nullptr;
  engine::Text* nameText = nullptr;
};
