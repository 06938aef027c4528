#pragma once
#include <string>
#include <vector>

#include "framework/Popup.h"

namespace engine {
class ScrollView;
class Text;
}
class UIItem;

/// The inventory popup: one row per material kind the player holds, with its picture, name
/// and count. The rows are built each time the popup is shown and destroyed when it hides.
class UIItemManager : public Popup {
 public:
  ENGINE_COMPONENT(UIItemManager)

  static constexpr const char* RowTemplate = "Prefabs/Item";
  static constexpr float ContentWidth = 650, ContentHeight = 500, ViewHeight = 530;
  static constexpr float RowHeight = 70;

  void Set() override;
  /// Destroys the rows.
  void Clear();
  /// The picture of item kind `index` (GoldPouch = 1).
  std::string GetSprite(int index) const;

  const std::vector<UIItem*>& Rows() const { return itemList; }

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::ScrollView* scrollRect = nullptr;
  engine::SceneObject* content = nullptr;
  std::vector<UIItem*> itemList;
  const engine::SceneObject* clone = nullptr;
  engine::Text* titleText = nullptr;
  engine::Text* noneItemText = nullptr;
};
