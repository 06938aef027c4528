// The battle's heroes: the hero manager takes the battle on creation, places the saved heroes
// before the first frame and switches their fire modes for the hero stone and super fire.
#include "battle/Game.h"
#include "battle/HeroManager.h"

void Game::InitHeroes() {
  heroManager = HeroManager::Instance();
  if (heroManager) heroManager->Init(this);
}

void Game::CreateHeroes() {
  if (heroManager) heroManager->CreateHeroes();
}

void Game::SetHeroesAutomaticFire() {
  if (heroManager) heroManager->SetAutomaticFire();
}

void Game::SetHeroesSuperAutoFire(bool on) {
  if (heroManager) heroManager->SetSuperAutoFire(on);
}
