#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/Decimal.h"
#include "data/AchievementId.h"
#include "framework/ManagerSingleton.h"

namespace engine {
class Text;
}
namespace platform {
class GameService;
}

/// The game's bridge to the phone's game service: signs the player in when it starts,
/// reports achievement progress and leaderboard scores, and opens the service's own
/// achievements and leaderboard screens. Everything but sign-in is dropped while the player is
/// not signed in; nothing is queued for later. The service's answers arrive on the frame, from
/// the engine's poll of the services.
class GameServiceManager : public ManagerSingleton<GameServiceManager> {
 public:
  ENGINE_NAMED_COMPONENT(GameServiceManager)

  /// Called with (index, false) after a successful report: MyInfo's SaveFlag of a one-shot
  /// achievement.
  using SuccessCallback = std::function<void(int index, bool flag)>;

  void Init() override;
  void Dispose() override;

  void Login();
  bool IsAuthenticated() const;
  void Logout();
  void ReportProgress(AchievementId type, double progress, SuccessCallback successCallback, int index);
  void IncrementAchievement(AchievementId type, int step);
  void LoadAchievements();
  void ReportMonster(int monster);
  void ReportMagicLevel(int level);
  void ReportGold(int64_t gold);
  /// The player's gold as a leaderboard score: the Decimal truncated, at most INT64_MAX.
  static int64_t GoldScore(const core::Decimal& gold);
  void ShowAchievementsUI();
  void ShowMonsterLeaderboardUI();
  void ShowLeaderboardUI();
  void GetStats();
  /// Appends a status line to `msgText`.
  void ShowMessage(std::string_view msg);
  void ClearMessage();

  /// The service identifier of an achievement; empty above FirstMagicUpgrade.
  static std::string GetAchievementId(AchievementId type);

  /// Set in the scene: the path of the text that collects the status lines (optional). It is
  /// found once the scene has it; lines written before are kept until then.
  std::string msgTextPath;
  std::string leaderBoardId1, leaderBoardId2, leaderBoardId3;

  /// The status lines so far.
  const std::string& Messages() const { return messages; }

 protected:
  void Start() override;

 private:
  platform::GameService* Service() const;
  /// The service when the player is signed in, else nullptr.
  platform::GameService* SignedIn() const;
  engine::Text* MessageText();

  engine::Text* msgText = nullptr;
  std::string messages;
  // Answers still on their way hold this weakly, so none reaches a manager that is gone.
  std::shared_ptr<GameServiceManager*> alive;
};
