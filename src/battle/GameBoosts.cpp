// The battle's boosts, its boss mode and its menu buttons. The frame loop and the shots call
// these; what the boost buttons show (StoneItem), the notices, the advertisement offers, the
// boss mode's switch of scenery and the menu popups are filled in here by the boosts. Until
// then the state changes the frame loop depends on are kept, and the rest does nothing.
#include "battle/DoctorStress.h"
#include "battle/Game.h"
#include "engine/Time.h"

void Game::OnClickPowerStoneButton() {}
void Game::OnClickHeroStoneButton() {}
void Game::OnClickSuperPowerButton() {}
void Game::OnClickCrystalButton() {}
void Game::OnClickAutoFireButton() {}
void Game::OnClickTimeStopperButton() {}

void Game::OnUsedPowerStone() {
  usedPowerStone = false;
  EndStoneTimer(0);
}

void Game::OnUsedHeroStone() {
  usedHeroStone = false;
  EndStoneTimer(1);
}

void Game::OnUsedSuperPowerStone() {
  usedSuperPowerStone = false;
  EndStoneTimer(2);
}

void Game::OnUsedTimeStopper() {
  usedTimeStopper = false;
  EndStoneTimer(5);
}

void Game::SuperAutoFire() {
  autoFireTimer += engine::Time::deltaTime();
  if (autoFireTimer >= 0.1f) {
    autoFireTimer = 0;
    if (doctorStress) doctorStress->Attack();
    Attack();
  }
  UpdateStoneTimer(4, mode == PlayMode::BossMonster ? playTimer : gameTimer);
}

void Game::StopSuperAutoFire() {
  if (mode == PlayMode::BossMonster) isBossSuperAutoFire = false;
  else isSuperAutoFire = false;
  EndStoneTimer(4);
  SetHeroesSuperAutoFire(false);
  if (usedHeroStone) OnUsedHeroStone();
}

void Game::ChangeBackground() {}
void Game::ChangeForeground() {}
void Game::SetBossScorePoolPosition() {}

void Game::InitStones() {}
void Game::UpdateStone(int) {}
void Game::UpdateStoneTimer(int, float) {}
void Game::EndStoneTimer(int) {}

void Game::UpdateCrystalInfo(int index) {
  UpdateCrystal();
  for (int i = 2; i <= 4; ++i)
    if (i != index) UpdateStone(i);
}

void Game::OnClickRubyButton() {}
void Game::OnClickGoldButton() {}
void Game::OnClickUpgradeButton() {}
void Game::OnClickAchievementButton() {}
void Game::OnClickItemsButton() {}
void Game::OnClickMagicsButton() {}
void Game::OnClickHeroesButton() {}
void Game::OnClickMonstersButton() {}
void Game::OnClickShopButton() {}
void Game::OnClickItemShopButton() {}
void Game::ShowMagicUpgradePopup() {}
void Game::ShowHeroUpgradePopup() {}
