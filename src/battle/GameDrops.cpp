// The battle's item drops. The item manager on the child "Items" fills these in: it rolls the
// drops of every hit and kill and keeps the list of the latest kill for the result popup.
// Without it nothing drops.
#include "battle/Game.h"
#include "engine/SceneObject.h"

void Game::InitItems() { goItems = GetObject()->Find("Items"); }

void Game::DropItems(DropType) {}

const std::vector<ItemData>& Game::GetDropList() const {
  static const std::vector<ItemData> none;
  return none;
}
