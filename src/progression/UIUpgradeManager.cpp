/*
 * Builds the strip of upgrade rows and keeps the gold lines in step. Awake sizes and places the
 * scroll content, then copies one template per entry of upgradeOrders, attaches the class for that
 * kind and lets the row fill itself. Rows call back into UpdateGold after a purchase, which also
 * refreshes the battle's line. A single row is reached by its type through RowOf, which relies on
 * the rows standing in the order of upgradeOrders.
 */
#include "progression/UIUpgradeManager.h"

#include "battle/Game.h"
#include "core/Format.h"
#include "data/DataManager.h"
#include "data/MyInfo.h"
#include "data/Strings.h"
#include "engine/RectTransform.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "framework/AssetLoader.h"
#include "framework/GUIManager.h"
#include "framework/Widgets.h"
#include "progression/UICrystalArousal.h"
#include "progression/UIHeroPower.h"
#include "progression/UIHeroStonePower.h"
#include "progression/UIMagicArousal.h"
#include "progression/UIMagicArousalUpgrade.h"
#include "progression/UIMagicCritical.h"
#include "progression/UIMagicPower.h"
#include "progression/UIMagicUpgrade.h"
#include "progression/UIMonsterUpgrade.h"
#include "progression/UIStonePower.h"

namespace {

engine::RectTransform* RectOf(engine::SceneObject* o) { return o ? o->GetComponent<engine::RectTransform>() : nullptr; }

MyInfo* Player() {
  DataManager* data = DataManager::Instance();
  return data ? data->myInfo.get() : nullptr;
}

}  // namespace

void UIUpgradeManager::Awake() {
  engine::SceneObject* self = GetObject();
  GUIManager* gui = GUIManager::Instance();
  game = gui ? gui->Get<Game>(GUIManager::LayerType::Game) : nullptr;

  scrollRect = FindComponent<engine::ScrollView>(self, "Scroll View");
  engine::SceneObject* content = scrollRect ? scrollRect->content : nullptr;
  if (!content && scrollRect) content = scrollRect->GetObject()->FindDeep("Content");
  if (engine::RectTransform* rect = RectOf(content)) {
    // Ten rows of 436 give 4360. With a 1280 view and a pivot of 0.5 the content goes to x = -640
    // + 2180 = 1540, which puts its left end at -640.
    rect->sizeDelta = {RowWidth * RowCount, RowHeight};
    const float viewWidth = gui ? gui->BaseScreenWidth() : 1280.0f;
    if (engine::RectTransform* view = RectOf(content->Parent())) view->sizeDelta = {viewWidth, RowHeight};
    // The strip starts with its left end at the window's left edge.
    content->GetTransform().SetLocalPosition({-viewWidth / 2 + rect->pivot.x * rect->sizeDelta.x, 0, 0});
    // Taken after the move, so the stored origin is the strip's starting place and not where the
    // scene had it.
    scrollRect->contentOrigin = content->GetTransform().LocalPosition();
  }

  titleText = FindComponent<engine::Text>(self, "Text_Main");
  goldText = FindComponent<engine::Text>(self, "Gold/Text_Money");
  if (titleText) titleText->text.reserve(32);
  if (goldText) goldText->text.reserve(64);

  const engine::SceneObject* clone = AssetLoader::Load(RowTemplate);
  // With the template or the content missing the list stays empty, and RowOf then answers nullptr
  // for each type.
  if (!clone || !content) {
    core::LogError(std::string("UIUpgradeManager.Awake():: No ") + (clone ? "scroll content" : RowTemplate));
    return;
  }
  upgradeList.reserve(RowCount);
  // In display order: a row's Init may reach the rows left of it.
  for (int type : upgradeOrders) {
    engine::SceneObject* copy = AssetLoader::InstantiateObject(*clone, content);
    UIUpgrade* row = copy ? AddUpgradeComponent(type, *copy) : nullptr;
    if (!row) continue;
    // The row joins the list only after its Init, so a lookup made during Init finds finished rows
    // only. Lookups go by position, so a kind skipped above would shift those after it.
    row->Init(this, content, type);
    upgradeList.push_back(row);
  }
}

UIUpgrade* UIUpgradeManager::AddUpgradeComponent(int type, engine::SceneObject& object) {
  switch (static_cast<UpgradeType>(type)) {
    case UpgradeType::MagicUpgrade: return object.AddComponent<UIMagicUpgrade>();
    case UpgradeType::MagicPower: return object.AddComponent<UIMagicPower>();
    case UpgradeType::MagicCritical: return object.AddComponent<UIMagicCritical>();
    case UpgradeType::StonePower: return object.AddComponent<UIStonePower>();
    case UpgradeType::MagicArousal: return object.AddComponent<UIMagicArousal>();
    case UpgradeType::MagicArousalUpgrade: return object.AddComponent<UIMagicArousalUpgrade>();
    case UpgradeType::HeroPower: return object.AddComponent<UIHeroPower>();
    case UpgradeType::HeroStonePower: return object.AddComponent<UIHeroStonePower>();
    case UpgradeType::CrystalArousal: return object.AddComponent<UICrystalArousal>();
    case UpgradeType::MonsterUpgrade: return object.AddComponent<UIMonsterUpgrade>();
    default: return nullptr;
  }
}

void UIUpgradeManager::Set() {
  // A null title is taken to mean that Awake has not found the widgets yet, so it runs here before
  // they are written.
  if (!titleText) Awake();
  SetText(titleText, Strings::Get().UpgradesTitle);
  if (MyInfo* info = Player(); info && goldText) core::FormatTo(goldText->text, "{0:N0}", info->Gold());
}

void UIUpgradeManager::OnEnable() { UpdateGold(); }

void UIUpgradeManager::UpdateGold() {
  if (game) game->UpdateGold();
  if (MyInfo* info = Player(); info && goldText) core::FormatTo(goldText->text, "{0:N0}", info->Gold());
}

// Turns a type into a position and checks it against the rows that exist: type 11 gives 1, type 5
// gives 4, and type 4 gives -1 and so nullptr.
UIUpgrade* UIUpgradeManager::RowOf(int type) const {
  if (type < 0 || static_cast<size_t>(type) >= indexOrders.size()) return nullptr;
  const int position = indexOrders[static_cast<size_t>(type)];
  return position >= 0 && static_cast<size_t>(position) < upgradeList.size() ? upgradeList[static_cast<size_t>(position)]
                                                                             : nullptr;
}

void UIUpgradeManager::UpadateMagicArousal(float duration) {
  // The cast yields nullptr for a missing row, so a call before the rows exist does nothing.
  if (auto* row = dynamic_cast<UIMagicArousal*>(RowOf(static_cast<int>(UpgradeType::MagicArousal))))
    row->UpdateDuration(duration);
}

void UIUpgradeManager::UpadateMonsterUpgrade() {
  if (upgradeList.empty()) return;
  if (auto* row = dynamic_cast<UIMonsterUpgrade*>(RowOf(static_cast<int>(UpgradeType::MonsterUpgrade))))
    row->UpdateMonsterUpgradeInfo();
}

void UIUpgradeManager::UpgradeMonsterComplete() {
  if (game) game->UpgradeMonsterComplete();
}

void UIUpgradeManager::OnDestroy() {
  // Each row is dereferenced, so the rows must not have been freed before this; an object already
  // out of its scene is left alone.
  for (UIUpgrade* row : upgradeList)
    if (engine::SceneObject* o = row->GetObject(); o && o->GetScene()) o->GetScene()->Destroy(o);
  upgradeList.clear();
  upgradeList.shrink_to_fit();
}
