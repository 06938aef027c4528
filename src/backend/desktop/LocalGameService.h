#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/desktop/LocalGameRecords.h"
#include "platform/AnswerQueue.h"
#include "platform/GameService.h"
#include "platform/SystemService.h"

namespace backend {

class ServiceScreen;

/// The desktop's game service, standing in for Google Play Games and Game Center: it signs the
/// local player in under the system user name, keeps achievement percentages and leaderboard
/// best scores in a file beside the save (LocalGameRecords), answers reports with success, and
/// draws its own achievements and leaderboard screens, which the close button and the back key
/// close; while a screen is up the game is paused. Reports of ids its catalogue does not list
/// fail, as at a real service. Set to fail sign-in, every sign-in is answered with failure.
class LocalGameService : public platform::GameService {
 public:
  /// An achievement or leaderboard the service lists, with its title in the player's language.
  struct Entry {
    std::string id;
    std::string title;
  };
  /// What a service console would list for the game.
  struct Catalogue {
    std::vector<Entry> achievements;
    std::vector<Entry> leaderboards;
  };

  static constexpr const char* AchievementsTemplate = "Prefabs/Desktop/Achievements";
  static constexpr const char* AchievementRowTemplate = "Prefabs/Desktop/AchievementRow";
  static constexpr const char* LeaderboardsTemplate = "Prefabs/Desktop/Leaderboards";
  static constexpr const char* LeaderboardRowTemplate = "Prefabs/Desktop/LeaderboardRow";
  static constexpr const char* LeaderboardTemplate = "Prefabs/Desktop/Leaderboard";

  /// `folder` of `files` (the operating system's when null) keeps the records ("" in memory);
  /// `clock` gives the report times.
  LocalGameService(std::string templateFile, platform::SystemLanguage language, std::string userName,
                   const std::string& folder, Catalogue catalogue, const platform::SystemService* clock,
                   platform::FileSystem* files = nullptr);
  ~LocalGameService() override;

  /// Every later sign-in fails, as with no account or no network.
  void SetFailSignIn(bool fail) { isFailingSignIn = fail; }

  void SetDebugLog(bool on) override { isDebugLog = on; }
  void Activate() override {}
  void Authenticate(Answer answer) override;
  bool IsAuthenticated() const override { return isAuthenticated; }
  std::string UserName() const override { return isAuthenticated ? userName : std::string(); }
  void SignOut() override { isAuthenticated = false; }
  void ReportProgress(const std::string& achievementId, double percent, Answer answer) override;
  /// Google Play Games' steps: one step is one per cent here.
  void IncrementAchievement(const std::string& achievementId, int steps, Answer answer) override;
  void LoadAchievements(std::function<void(const std::vector<platform::AchievementState>&)> answer) override;
  void ReportScore(int64_t score, const std::string& leaderboardId, Answer answer) override;
  void ShowAchievementsUI() override;
  void ShowLeaderboardUI() override;
  void ShowLeaderboardUI(const std::string& leaderboardId) override;
  void GetPlayerStats(std::function<void(int, const platform::PlayerStats&)> answer) override;
  void Poll() override { answers.Poll(); }

  const LocalGameRecords& Records() const { return records; }
  bool IsScreenOpen() const { return screen != nullptr; }

 private:
  const Entry* FindAchievement(const std::string& id) const;
  const Entry* FindLeaderboard(const std::string& id) const;
  void Reply(Answer answer, bool success);
  /// Replaces the screen up (if any) by a copy of `templatePath`; false when it cannot open.
  bool OpenScreen(std::string_view templatePath, std::function<void()> onBack);
  /// One leaderboard; `backToList` makes the back key return to the list of all.
  void ShowBoard(const Entry& board, bool backToList);
  double Now() const;

  std::string templateFile;
  platform::SystemLanguage language;
  std::string userName;
  Catalogue catalogue;
  const platform::SystemService* clock;
  LocalGameRecords records;
  /// The sign-in before this run's, for the statistics.
  std::optional<double> previousSignIn;
  bool isAuthenticated = false;
  bool isDebugLog = false;
  bool isFailingSignIn = false;
  platform::AnswerQueue answers;
  ServiceScreen* screen = nullptr;
};

}  // namespace backend
