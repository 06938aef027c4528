/*
 * Finds an item kind's picture in the game layer's list, where kind 1 sits in slot 0.
 */
#include "progression/ItemSprites.h"

#include "battle/Game.h"
#include "framework/GUIManager.h"

std::string ItemSpriteOf(int type) {
  GUIManager* gui = GUIManager::Instance();
  const Game* game = gui ? gui->Get<Game>(GUIManager::LayerType::Game) : nullptr;
  const size_t index = static_cast<size_t>(type - 1);
  if (!game || type < 1 || index >= game->itemSprites.size()) return {};
  return game->itemSprites[index];
}
