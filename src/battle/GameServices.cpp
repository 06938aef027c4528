// What the battle tells the phone's game service: the gold after each delayed save, the
// achievements of a hunt, of the upgrades and of a hero creation, the stage reached, the magic
// level bought, the monster leaderboard of the result popup and the achievements screen of the
// achievements popup.
#include "battle/Game.h"

void Game::ReportGold() {}
void Game::ReportAchievement(AchievementId, double, int) {}
void Game::ReportMonster(int) {}
void Game::ShowMonsterLeaderboard() {}
void Game::ReportMagicLevel(int) {}
void Game::ReportHeroCreating(int progress) { ReportAchievement(AchievementId::HeroCreating, progress, -1); }
void Game::ShowAchievementsUI() {}
