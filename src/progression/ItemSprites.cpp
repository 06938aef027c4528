#include "progression/ItemSprites.h"

#include "core/Format.h"
#include "framework/GUIManager.h"

#if __has_include("battle/Game.h")
#include "battle/Game.h"
#define ORVALITH_HAS_GAME 1
#endif

std::string ItemSpriteOf(int type) {
#ifdef ORVALITH_HAS_GAME
  if (GUIManager* gui = GUIManager::Registered())
    if (Game* game = gui->Get<Game>(GUIManager::LayerType::Game)) {
      const size_t index = static_cast<size_t>(type - 1);
      if (type >= 1 && index < game->itemSprites.size()) return std::string(game->itemSprites[index]);
      return {};
    }
#endif
  // Without the battle controller the pictures are the numbered item pictures.
  if (type < 1 || type > 10) return {};
  return core::Format("Item_{0:00}", type);
}
