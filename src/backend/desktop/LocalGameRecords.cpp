#include "backend/desktop/LocalGameRecords.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/Log.h"
#include "platform/FilePrefsStore.h"
#include "platform/MemoryPrefsStore.h"

namespace backend {
namespace {

// Keys: "achievement/<id>" = "<percent> <unix seconds>", "leaderboard/<id>" = "<score>",
// "player/lastSignIn" = "<unix seconds>".
std::string AchievementKey(const std::string& id) { return "achievement/" + id; }
std::string LeaderboardKey(const std::string& id) { return "leaderboard/" + id; }
constexpr const char* LastSignInKey = "player/lastSignIn";

platform::FilePrefsStore::Options StoreOptions(platform::FileSystem* files) {
  platform::FilePrefsStore::Options options;
  options.files = files;
  options.fileName = LocalGameRecords::FileName;
  return options;
}

// Seventeen significant digits bring a double back from text unchanged; the longest such text is
// about 24 characters, so the buffer holds it.
std::string Number(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

}  // namespace

LocalGameRecords::LocalGameRecords(const std::string& folder, platform::FileSystem* files) {
  if (folder.empty())
    store = std::make_unique<platform::MemoryPrefsStore>();
  else
    store = std::make_unique<platform::FilePrefsStore>(folder, StoreOptions(files));
}

// Defined here because the header only declares PrefsStore, and unique_ptr needs the full type to
// delete it.
LocalGameRecords::~LocalGameRecords() = default;

std::optional<std::pair<double, double>> LocalGameRecords::Read(const std::string& key) const {
  const std::optional<std::string> text = store->GetString(key);
  if (!text) return std::nullopt;
  const char* begin = text->c_str();
  char* end = nullptr;
  const double first = std::strtod(begin, &end);
  double second = 0;
  // strtod leaves end at its start when it finds no number. "50 1700000000" gives both numbers,
  // "50" leaves second at 0, and "50 " or other trailing text is rejected.
  bool ok = end != begin;
  if (ok && *end == ' ') {
    const char* next = end + 1;
    second = std::strtod(next, &end);
    ok = end != next;
  }
  if (!ok || *end != '\0') {
    core::LogWarning("LocalGameRecords.Read():: Unreadable record " + key + " = '" + *text + "' ignored");
    return std::nullopt;
  }
  return std::make_pair(first, second);
}

double LocalGameRecords::Percent(const std::string& id) const {
  auto r = Read(AchievementKey(id));
  return r ? r->first : 0;
}

double LocalGameRecords::ReportedAt(const std::string& id) const {
  auto r = Read(AchievementKey(id));
  return r ? r->second : 0;
}

void LocalGameRecords::ReportPercent(const std::string& id, double percent, double now) {
  percent = std::clamp(percent, 0.0, 100.0);
  // An equal percentage returns too, so the stored time stays that of the first report to reach
  // it. A first report of 0 is still written.
  if (auto r = Read(AchievementKey(id)); r && r->first >= percent) return;
  Write(AchievementKey(id), Number(percent) + " " + Number(now));
}

std::optional<int64_t> LocalGameRecords::Best(const std::string& id) const {
  const std::optional<std::string> text = store->GetString(LeaderboardKey(id));
  if (!text) return std::nullopt;
  char* end = nullptr;
  // Parsed as an integer, not through Read, because a double cannot hold each whole number above
  // 2^53.
  const long long value = std::strtoll(text->c_str(), &end, 10);
  if (end == text->c_str() || *end != '\0') {
    core::LogWarning("LocalGameRecords.Best():: Unreadable score " + id + " = '" + *text + "' ignored");
    return std::nullopt;
  }
  return static_cast<int64_t>(value);
}

void LocalGameRecords::ReportScore(const std::string& id, int64_t score) {
  if (auto best = Best(id); best && *best >= score) return;
  Write(LeaderboardKey(id), std::to_string(score));
}

std::optional<double> LocalGameRecords::LastSignIn() const {
  auto r = Read(LastSignInKey);
  if (!r) return std::nullopt;
  return r->first;
}

void LocalGameRecords::SetLastSignIn(double now) { Write(LastSignInKey, Number(now)); }

void LocalGameRecords::Write(const std::string& key, const std::string& value) {
  store->SetString(key, value);
  // Handed to the writer at once, not at the end of the frame: the store is not the game's.
  store->Commit();
}

}  // namespace backend
