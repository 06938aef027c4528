// What the battle tells the phone's game service: the gold after each delayed save, the
// achievements of a hunt, of the upgrades and of a hero creation, the stage reached, the magic
// level bought, the monster leaderboard of the result popup and the achievements screen of the
// achievements popup.
#include "battle/Game.h"
#include "data/MyInfo.h"
#include "progression/GameServiceManager.h"

void Game::ReportGold() {
  GameServiceManager* service = GameServiceManager::Instance();
  if (service && myInfo) service->ReportGold(GameServiceManager::GoldScore(myInfo->Gold()));
}

void Game::ReportAchievement(AchievementId id, double progress, int flagIndex) {
  GameServiceManager* service = GameServiceManager::Instance();
  if (!service) return;
  if (flagIndex < 0 || !myInfo) {
    service->ReportProgress(id, progress, nullptr, 0);
    return;
  }
  // A one-shot report: its pending flag is cleared and saved once the service confirms it.
  MyInfo* info = myInfo;
  service->ReportProgress(id, progress, [info](int index, bool flag) { info->SaveFlag(index, flag); }, flagIndex);
}

void Game::ReportMonster(int monster) {
  if (GameServiceManager* service = GameServiceManager::Instance()) service->ReportMonster(monster);
}

void Game::ShowMonsterLeaderboard() {
  if (GameServiceManager* service = GameServiceManager::Instance()) service->ShowMonsterLeaderboardUI();
}

void Game::ReportMagicLevel(int level) {
  if (GameServiceManager* service = GameServiceManager::Instance()) service->ReportMagicLevel(level);
}

void Game::ReportHeroCreating(int progress) { ReportAchievement(AchievementId::HeroCreating, progress, -1); }

void Game::ShowAchievementsUI() {
  if (GameServiceManager* service = GameServiceManager::Instance()) service->ShowAchievementsUI();
}
