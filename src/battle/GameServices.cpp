// What the battle tells the phone's game service: the gold after each delayed save, the
// achievements of a hunt and of the upgrades, the stage reached, the magic level bought, and
// the monster leaderboard of the result popup.
#include "battle/Game.h"

void Game::ReportGold() {}
void Game::ReportAchievement(AchievementId, double, int) {}
void Game::ReportMonster(int) {}
void Game::ShowMonsterLeaderboard() {}
void Game::ReportMagicLevel(int) {}
