#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class FileSystem;
class PrefsStore;
}

namespace backend {

/// What the local game service keeps for its player: each achievement's highest percentage
/// and when it was reported, each leaderboard's best score, and when the player last signed in.
/// The records live in a preference-store file of their own beside the save, written
/// atomically behind the frame after every change; a damaged file is set aside and the records
/// start from the newest good copy, or afresh.
class LocalGameRecords {
 public:
  static constexpr const char* FileName = "gameservice.dat";

  /// Records in `folder` of `files` (the operating system's when null); "" keeps them in memory.
  explicit LocalGameRecords(const std::string& folder, platform::FileSystem* files = nullptr);
  ~LocalGameRecords();

  /// 0 when never reported.
  double Percent(const std::string& achievementId) const;
  /// Unix seconds of the report that set the percentage; 0 when never reported.
  double ReportedAt(const std::string& achievementId) const;
  /// Keeps the higher of the stored and the reported percentage (0 to 100).
  void ReportPercent(const std::string& achievementId, double percent, double now);
  std::optional<int64_t> Best(const std::string& leaderboardId) const;
  /// Keeps the higher of the stored and the reported score.
  void ReportScore(const std::string& leaderboardId, int64_t score);
  std::optional<double> LastSignIn() const;
  void SetLastSignIn(double now);

 private:
  /// The numbers of an entry; nothing when absent or unreadable (logged).
  std::optional<std::pair<double, double>> Read(const std::string& key) const;
  void Write(const std::string& key, const std::string& value);

  std::unique_ptr<platform::PrefsStore> store;
};

}  // namespace backend
