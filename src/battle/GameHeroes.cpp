// The battle's heroes. The hero manager fills these in: it takes the battle on creation,
// places the saved heroes before the first frame and switches their fire modes. Without
// heroes they do nothing.
#include "battle/Game.h"

void Game::InitHeroes() {}
void Game::CreateHeroes() {}
void Game::SetHeroesAutomaticFire() {}
void Game::SetHeroesSuperAutoFire(bool) {}
