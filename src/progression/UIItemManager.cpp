/*
 * Rebuilds the inventory rows from the player's items on each Set: the old rows are destroyed,
 * then the template loaded in Awake is copied under the content for each entry of kind 4 or
 * higher. itemList holds the live rows, and its size also decides where the next one goes. Hiding
 * or destroying the popup empties it.
 */
#include "progression/UIItemManager.h"

#include "data/DataManager.h"
#include "data/Strings.h"
#include "engine/RectTransform.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "framework/AssetLoader.h"
#include "framework/Widgets.h"
#include "progression/ItemSprites.h"
#include "progression/UIItem.h"

namespace {

void SetSize(engine::SceneObject* o, float width, float height) {
  if (auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr) rect->sizeDelta = {width, height};
}

}  // namespace

void UIItemManager::Awake() {
  engine::SceneObject* self = GetObject();
  engine::SceneObject* view = self->Find("ScrollView");
  scrollRect = view ? view->GetComponent<engine::ScrollView>() : nullptr;
  content = view ? view->FindDeep("Content") : nullptr;
  // The scroll view's own content takes precedence over the child found by name.
  if (scrollRect && scrollRect->content) content = scrollRect->content;
  SetSize(content, ContentWidth, ContentHeight);
  SetSize(content ? content->Parent() : nullptr, ContentWidth, ViewHeight);
  clone = AssetLoader::Load(RowTemplate);
  if (!clone) core::LogError(std::string("UIItemManager.Awake():: No template ") + RowTemplate);
  titleText = FindComponent<engine::Text>(self, "Text_Main");
  noneItemText = FindComponent<engine::Text>(self, "Text");
  itemList.reserve(8);
}

void UIItemManager::Set() {
  // A missing title means the parts have not been looked up yet.
  if (!titleText) Awake();
  const Strings& s = Strings::Get();
  SetText(titleText, s.ItemInventory);
  SetText(noneItemText, s.NoneItem);
  DataManager* data = DataManager::Instance();
  MyInfo* info = data ? data->myInfo.get() : nullptr;
  if (!info) return;
  // The none line is only ever hidden: entries stay once made, even at count 0.
  if (info->GetItems().Count() > 0 && noneItemText) noneItemText->GetObject()->SetActive(false);
  // Clearing first keeps a second Set from doubling the rows and starts the stacking at the top
  // again.
  Clear();
  if (!clone || !content) return;
  for (const auto& entry : info->GetItems()) {
    // A skipped kind does not grow itemList, so it leaves no gap between the rows.
    if (entry.key < 4) continue;
    engine::SceneObject* copy = AssetLoader::InstantiateObject(*clone, content);
    UIItem* row = copy ? copy->GetComponent<UIItem>() : nullptr;
    // A copy without a UIItem never enters itemList, where Clear would find it, so it has to be
    // destroyed here.
    if (!row) {
      if (copy) copy->GetScene()->Destroy(copy);
      continue;
    }
    // With a content height of 500 and rows of 70, the first row is at y 215, the second at 145
    // and the third at 75.
    engine::Transform& t = row->GetTransform();
    // Rows stack from the top of the content.
    t.SetLocalPosition({0, ContentHeight / 2 - RowHeight / 2 - RowHeight * static_cast<float>(itemList.size()), 0});
    t.SetLocalScale({1, 1, 1});
    row->Set(*this, entry.key, entry.value);
    itemList.push_back(row);
  }
}

void UIItemManager::Clear() {
  engine::Scene* scene = GetObject()->GetScene();
  for (UIItem* row : itemList)
    if (scene && row) scene->Destroy(row->GetObject());
  // The pointers must go with their objects, or the next Clear would destroy the same rows again.
  itemList.clear();
}

void UIItemManager::OnDisable() { Clear(); }

void UIItemManager::OnDestroy() {
  Clear();
  itemList.shrink_to_fit();
}

std::string UIItemManager::GetSprite(int index) const { return ItemSpriteOf(index); }
