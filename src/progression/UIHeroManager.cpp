/*
 * Builds the hero cards once in Awake and refills the same cards from the player's state on each
 * Set, so card i stays bound to hero i. Each card is handed this manager together with its index.
 * The crystal count goes into the popup's own line first, and then the Game layer is told to
 * update its display.
 */
#include "progression/UIHeroManager.h"

#include "battle/Game.h"
#include "core/Format.h"
#include "data/DataManager.h"
#include "data/Strings.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "framework/GUIManager.h"
#include "framework/Widgets.h"
#include "progression/CardStrip.h"
#include "progression/UIHero.h"

// Cards are matched to heroes by position, so the build stops if the two counts drift apart.
static_assert(UIHeroManager::CardCount == DataManager::TotalHeroCount);

void UIHeroManager::Awake() {
  engine::SceneObject* self = GetObject();
  if (GUIManager* gui = GUIManager::Instance()) game = gui->Get<Game>(GUIManager::LayerType::Game);
  titleText = FindComponent<engine::Text>(self, "Text_Main");
  arousalText = FindComponent<engine::Text>(self, "Text_Arousal");
  scrollRect = FindComponent<engine::ScrollView>(self, "ScrollView");
  crystalBuffer.reserve(24);
  content = CardStrip::Prepare(scrollRect, CardCount, ViewHeight);
  heroList = CardStrip::MakeCards<UIHero>(CardTemplate, content, CardCount, "UIHeroManager");
  for (size_t i = 0; i < heroList.size(); ++i) {
    CardStrip::Place(*heroList[i]->GetObject(), content, static_cast<int>(i));
    heroList[i]->Set(*this, static_cast<int>(i));
  }
}

void UIHeroManager::Set() {
  SetText(titleText, Strings::Get().HeroesTitle);
  UpdateCrystal();
  for (size_t i = 0; i < heroList.size(); ++i) heroList[i]->Set(*this, static_cast<int>(i));
}

void UIHeroManager::UpdateCrystal() {
  DataManager* data = DataManager::Instance();
  if (const MyInfo* info = data ? data->myInfo.get() : nullptr) {
    core::FormatTo(crystalBuffer, "{0:N0}", info->Crystal());
    SetText(arousalText, crystalBuffer);
  }
  // Outside the check on purpose: the battle's line is refreshed even if the popup's could not be
  // written.
  if (game) game->UpdateCrystal();
}

void UIHeroManager::Clear() { CardStrip::DestroyCards(heroList); }

void UIHeroManager::OnDestroy() {
  Clear();
  heroList.shrink_to_fit();
}
