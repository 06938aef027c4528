#pragma once
#include <string>
#include <vector>

#include "backend/headless/ScriptedAnswer.h"
#include "platform/AnswerQueue.h"
#include "platform/GameService.h"

namespace backend {

/// A game service for tests: sign-in and every report answer as their scripts say (Succeed
/// is success, Fail and Cancel failure, Never no answer), and it remembers every report and
/// every screen asked for.
class ScriptedGameService : public platform::GameService {
 public:
  struct Report {
    std::string id;
    double value;
  };
  struct Score {
    std::string id;
    int64_t score;
  };

  void SetDebugLog(bool on) override { debugLog = on; }
  void Activate() override { activated = true; }
  void Authenticate(Answer answer) override;
  bool IsAuthenticated() const override { return authenticated; }
  std::string UserName() const override { return authenticated ? userName : std::string(); }
  void SignOut() override { authenticated = false; }
  void ReportProgress(const std::string& achievementId, double percent, Answer answer) override;
  void IncrementAchievement(const std::string& achievementId, int steps, Answer answer) override;
  void LoadAchievements(std::function<void(const std::vector<platform::AchievementState>&)> answer) override;
  void ReportScore(int64_t score, const std::string& leaderboardId, Answer answer) override;
  void ShowAchievementsUI() override { screens.push_back("achievements"); }
  void ShowLeaderboardUI() override { screens.push_back("leaderboards"); }
  void ShowLeaderboardUI(const std::string& leaderboardId) override { screens.push_back("leaderboard " + leaderboardId); }
  void GetPlayerStats(std::function<void(int, const platform::PlayerStats&)> answer) override;
  void Poll() override { answers.Poll(); }

  std::string userName = "tester";
  AnswerScript signIn;
  /// Answers of achievement reports, and of leaderboard scores.
  AnswerScript report;
  AnswerScript score;
  std::vector<platform::AchievementState> achievements;
  platform::PlayerStats stats;
  int statsStatus = 0;

  // What the game asked for.
  bool debugLog = false;
  bool activated = false;
  bool authenticated = false;
  int signIns = 0;
  std::vector<Report> progress;
  std::vector<Score> scores;
  std::vector<std::string> screens;

 private:
  void Answer(AnswerScript& script, GameService::Answer answer);

  platform::AnswerQueue answers;
};

}  // namespace backend
