/*
 * Gives both shops their working header: it looks up the labels and the player record, writes
 * rubies and gold into them, and moves between the two popups. FindHeader sets up that shared
 * state, and the update methods call it themselves, so they work even before Awake has run. A
 * label or record that was not found is skipped by the updates.
 */
#include "shop/UIShop.h"

#include "battle/Game.h"
#include "core/Format.h"
#include "data/DataManager.h"
#include "data/Strings.h"
#include "framework/GUIManager.h"
#include "framework/PopupManager.h"
#include "framework/Widgets.h"
#include "front/UILobby.h"

void UIShop::Awake() { FindHeader(); }

void UIShop::FindHeader() {
  if (isFound) return;
  // Set before the lookups, so later calls return at once even when a child was missing; myInfo is
  // likewise fetched a single time.
  isFound = true;
  const engine::SceneObject* self = GetObject();
  rubyShopText = FindComponent<engine::Text>(self, "Ruby/Text");
  itemShopText = FindComponent<engine::Text>(self, "Item/Text");
  rubyText = FindComponent<engine::Text>(self, "BG/Ruby/Text");
  goldText = FindComponent<engine::Text>(self, "BG/Gold/Text");
  if (DataManager* data = DataManager::Instance()) myInfo = data->myInfo.get();
}

void UIShop::OnEnable() {
  UpdateRuby();
  UpdateGold();
}

void UIShop::SetTabLabels() {
  const Strings& s = Strings::Get();
  SetText(rubyShopText, s.RubyShopButton);
  SetText(itemShopText, s.ItemShopButton);
}

void UIShop::UpdateRuby() {
  FindHeader();
  if (myInfo && rubyText) core::FormatTo(rubyText->text, "{0}", myInfo->Ruby());
}

void UIShop::UpdateGold() {
  FindHeader();
  if (myInfo && goldText) core::FormatTo(goldText->text, "{0:N0}", myInfo->Gold());
}

void UIShop::SwitchTo(PopupType other) {
  PlayButtonSound();
  PopupManager* popups = PopupManager::Instance();
  if (!popups) return;
  // Hide goes first, so that it closes this shop and not the popup opened on the next line.
  popups->Hide();
  popups->Show(other, true, {});
}

UILobby* UIShop::ActiveLobby() {
  GUIManager* gui = GUIManager::Instance();
  UILobby* lobby = gui ? gui->Get<UILobby>(GUIManager::LayerType::Lobby) : nullptr;
  return lobby && lobby->IsActiveAndEnabled() ? lobby : nullptr;
}

Game* UIShop::ActiveGame() {
  GUIManager* gui = GUIManager::Instance();
  Game* game = gui ? gui->Get<Game>(GUIManager::LayerType::Game) : nullptr;
  return game && game->IsActiveAndEnabled() ? game : nullptr;
}
