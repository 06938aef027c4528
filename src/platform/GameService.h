#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The phone's game service (Google Play Games, Game Center), shaped like their social API:
// the local player signs in, achievements take percentages, leaderboards take scores, and the
// service shows its own screens. Every answer reaches its callback on the game's frame, from
// the service's Poll, never from another thread.

struct AchievementState {
  std::string id;
  double percentCompleted = 0;
  bool completed = false;
  /// Unix seconds of the last report; 0 when never reported.
  double lastReportedDate = 0;
};

struct PlayerStats {
  /// Days since the player last played; -1 when unknown.
  int daysSinceLastPlayed = -1;
};

class GameService {
 public:
  using Answer = std::function<void(bool success)>;

  virtual ~GameService() = default;
  /// Turns the service's own debug log on or off.
  virtual void SetDebugLog(bool on) = 0;
  /// Makes this service the platform's social service.
  virtual void Activate() = 0;
  /// Signs the local player in; the answer says whether it worked.
  virtual void Authenticate(Answer answer) = 0;
  virtual bool IsAuthenticated() const = 0;
  /// The signed-in player's user name; empty when signed out.
  virtual std::string UserName() const = 0;
  virtual void SignOut() = 0;
  /// Reports `percent` (0 to 100) of an achievement.
  virtual void ReportProgress(const std::string& achievementId, double percent, Answer answer) = 0;
  /// Adds steps to an incremental achievement (Google Play Games).
  virtual void IncrementAchievement(const std::string& achievementId, int steps, Answer answer) = 0;
  virtual void LoadAchievements(std::function<void(const std::vector<AchievementState>&)> answer) = 0;
  virtual void ReportScore(int64_t score, const std::string& leaderboardId, Answer answer) = 0;
  virtual void ShowAchievementsUI() = 0;
  /// The screen of every leaderboard.
  virtual void ShowLeaderboardUI() = 0;
  /// The screen of one leaderboard.
  virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;
  /// The player's statistics; the status is a success code at 0 or below (Google Play Games).
  virtual void GetPlayerStats(std::function<void(int status, const PlayerStats& stats)> answer) = 0;
  /// Delivers the answers that are due; the engine calls it once per frame (PollServices).
  virtual void Poll() = 0;
};

}  // namespace platform
