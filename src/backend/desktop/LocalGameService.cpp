#include "backend/desktop/LocalGameService.h"

#include <algorithm>
#include <cmath>

#include "backend/desktop/DesktopTexts.h"
#include "backend/desktop/ServiceScreen.h"
#include "core/Format.h"
#include "core/Log.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"

namespace backend {
namespace {

// Row places relative to the parent: two columns at x -280 and 280 with nine rows each give 18
// achievements a place of their own, while leaderboards stand in one column.
constexpr float AchievementColumnX = 280;
constexpr float AchievementTopY = 208;
constexpr float AchievementRowStep = 52;
constexpr int AchievementsPerColumn = 9;
constexpr float LeaderboardTopY = 110;
constexpr float LeaderboardRowStep = 120;

// A template without this path, or without a text there, is passed over, so a screen still opens
// when a label is missing.
void SetTextAt(ServiceScreen& s, std::string_view path, std::string_view text) {
  if (engine::Text* t = s.TextAt(path)) t->SetText(text);
}

void Place(engine::SceneObject* o, float x, float y) {
  if (o) o->GetTransform().SetLocalPosition({x, y, 0});
}

// Rounds down, so 99.6 shows as 99% and an achievement does not look complete before it is.
std::string PercentText(double percent) { return core::Format("{0}%", static_cast<int>(std::floor(percent))); }

}  // namespace

LocalGameService::LocalGameService(std::string file, platform::SystemLanguage lang, std::string name,
                                   const std::string& folder, Catalogue list, const platform::SystemService* time,
                                   platform::FileSystem* files)
    : templateFile(std::move(file)),
      language(lang),
      userName(name.empty() ? "Player" : std::move(name)),
      catalogue(std::move(list)),
      clock(time),
      records(folder, files) {}

LocalGameService::~LocalGameService() {
  // The screen's object belongs to the scene and can outlive the service, so it must forget the
  // address of `screen` before that member goes.
  if (screen) screen->Detach();
}

// Without a clock the time is 0, which the records also use for "never reported", so
// LoadAchievements leaves such reports out.
double LocalGameService::Now() const { return clock ? clock->UtcNowSeconds() : 0; }

// An empty id matches nothing. The result points into the catalogue, so it stays valid when a
// screen closes.
const LocalGameService::Entry* LocalGameService::FindAchievement(const std::string& id) const {
  for (const Entry& e : catalogue.achievements)
    if (!id.empty() && e.id == id) return &e;
  return nullptr;
}

const LocalGameService::Entry* LocalGameService::FindLeaderboard(const std::string& id) const {
  for (const Entry& e : catalogue.leaderboards)
    if (!id.empty() && e.id == id) return &e;
  return nullptr;
}

void LocalGameService::Reply(Answer answer, bool success) {
  if (answer) answers.Push([answer, success] { answer(success); });
}

void LocalGameService::Authenticate(Answer answer) {
  answers.Push([this, answer] {
    if (isFailingSignIn && !isAuthenticated) {
      core::Log("LocalGameService.Authenticate():: set to fail sign-in");
      if (answer) answer(false);
      return;
    }
    if (!isAuthenticated) {
      previousSignIn = records.LastSignIn();
      records.SetLastSignIn(Now());
      isAuthenticated = true;
    }
    if (answer) answer(true);
  });
}

void LocalGameService::ReportProgress(const std::string& id, double percent, Answer answer) {
  // A missing sign-in and an unlisted id are treated alike: nothing is stored and the answer is
  // false. A percentage that is no improvement still answers true.
  const bool known = isAuthenticated && FindAchievement(id);
  if (known) records.ReportPercent(id, percent, Now());
  if (isDebugLog && !known) core::LogWarning("LocalGameService.ReportProgress():: No achievement '" + id + "'");
  Reply(std::move(answer), known);
}

// Reports take a total, so the steps are added to the stored percentage: 40 stored and 5 steps
// report 45. A sum above 100 is cut to 100 by the records.
void LocalGameService::IncrementAchievement(const std::string& id, int steps, Answer answer) {
  ReportProgress(id, records.Percent(id) + steps, std::move(answer));
}

void LocalGameService::ReportScore(int64_t score, const std::string& id, Answer answer) {
  const bool known = isAuthenticated && FindLeaderboard(id);
  if (known) records.ReportScore(id, score);
  if (isDebugLog && !known) core::LogWarning("LocalGameService.ReportScore():: No leaderboard '" + id + "'");
  Reply(std::move(answer), known);
}

void LocalGameService::LoadAchievements(std::function<void(const std::vector<platform::AchievementState>&)> answer) {
  answers.Push([this, answer] {
    std::vector<platform::AchievementState> states;
    for (const Entry& e : catalogue.achievements) {
      const double percent = records.Percent(e.id);
      // Achievements without a report time are left out, so the list can be shorter than the
      // catalogue. The records are read when the queue runs this, so reports made in the meantime
      // count.
      if (records.ReportedAt(e.id) > 0) states.push_back({e.id, percent, percent >= 100, records.ReportedAt(e.id)});
    }
    if (answer) answer(states);
  });
}

void LocalGameService::GetPlayerStats(std::function<void(int, const platform::PlayerStats&)> answer) {
  answers.Push([this, answer] {
    platform::PlayerStats stats;
    // The cast drops the part day: 200000 seconds are 2.3 days and give 2. Without an earlier
    // sign-in the field keeps its default.
    if (previousSignIn) stats.daysSinceLastPlayed = static_cast<int>((Now() - *previousSignIn) / 86400);
    if (answer) answer(0, stats);
  });
}

bool LocalGameService::OpenScreen(std::string_view templatePath, std::function<void()> onBack) {
  // The new screen comes up before the old one goes, so the game stays paused in between.
  ServiceScreen* before = screen;
  ServiceScreen* opened =
      ServiceScreen::Open(templatePath, templateFile, screen, engine::PauseReason::GameServiceScreen, std::move(onBack));
  if (before) before->Close();
  return opened != nullptr;
}

void LocalGameService::ShowAchievementsUI() {
  if (!isAuthenticated) return;
  if (!OpenScreen(AchievementsTemplate, nullptr)) return;
  const DesktopTexts& t = DesktopTexts::For(language);
  int unlocked = 0;
  for (size_t i = 0; i < catalogue.achievements.size(); ++i) {
    const Entry& e = catalogue.achievements[i];
    engine::SceneObject* row = screen->AddRow(AchievementRowTemplate, "Panel/Rows");
    if (!row) break;
    const int column = static_cast<int>(i) / AchievementsPerColumn;
    Place(row, column == 0 ? -AchievementColumnX : AchievementColumnX,
          AchievementTopY - AchievementRowStep * static_cast<float>(static_cast<int>(i) % AchievementsPerColumn));
    row->SetName(core::Format("Row_{0:00}", static_cast<int>(i) + 1));
    const double percent = records.Percent(e.id);
    const bool done = percent >= 100;
    unlocked += done ? 1 : 0;
    if (auto* title = row->Find("Text_Title")) title->GetComponent<engine::Text>()->SetText(e.title);
    if (auto* value = row->Find("Text_Percent"))
      value->GetComponent<engine::Text>()->SetText(done ? std::string(t.unlocked) : PercentText(percent));
    if (auto* fill = row->Find("Bar/Fill")) fill->GetComponent<engine::Image>()->fillAmount = static_cast<float>(percent / 100);
    if (auto* icon = row->Find("Icon")) icon->GetComponent<engine::Image>()->sprite = done ? "Icon_Achievements" : "Icon_Lock";
  }
  SetTextAt(*screen, "Panel/Text_Title", t.achievements);
  SetTextAt(*screen, "Panel/Text_Summary",
            userName + "  ·  " + core::Format(t.unlockedSummary, unlocked, static_cast<int>(catalogue.achievements.size())));
  screen->OnClick("Panel/Bt_Close", [this] { if (screen) screen->Close(); });
}

void LocalGameService::ShowLeaderboardUI() {
  if (!isAuthenticated) return;
  if (!OpenScreen(LeaderboardsTemplate, nullptr)) return;
  const DesktopTexts& t = DesktopTexts::For(language);
  SetTextAt(*screen, "Panel/Text_Title", t.leaderboards);
  for (size_t i = 0; i < catalogue.leaderboards.size(); ++i) {
    const Entry& board = catalogue.leaderboards[i];
    engine::SceneObject* row = screen->AddRow(LeaderboardRowTemplate, "Panel/Rows");
    if (!row) break;
    Place(row, 0, LeaderboardTopY - LeaderboardRowStep * static_cast<float>(i));
    row->SetName(core::Format("Row_{0:00}", static_cast<int>(i) + 1));
    const std::optional<int64_t> best = records.Best(board.id);
    if (auto* title = row->Find("Text_Title")) title->GetComponent<engine::Text>()->SetText(board.title);
    if (auto* value = row->Find("Text_Score"))
      value->GetComponent<engine::Text>()->SetText(best ? core::Format("{0:N0}", *best) : std::string(t.noScore));
    const std::string id = board.id;
    if (auto* button = row->GetComponent<engine::Button>()) button->AddListener([this, id] {
      if (const Entry* e = FindLeaderboard(id)) ShowBoard(*e, true);
    });
  }
  screen->OnClick("Panel/Bt_Close", [this] { if (screen) screen->Close(); });
}

void LocalGameService::ShowLeaderboardUI(const std::string& leaderboardId) {
  if (!isAuthenticated) return;
  const Entry* board = FindLeaderboard(leaderboardId);
  if (!board) {
    // Logged whether or not debug logging is on, unlike the refused reports.
    core::LogWarning("LocalGameService.ShowLeaderboardUI():: No leaderboard '" + leaderboardId + "'");
    return;
  }
  ShowBoard(*board, false);
}

void LocalGameService::ShowBoard(const Entry& board, bool backToList) {
  std::function<void()> back;
  if (backToList) back = [this] { ShowLeaderboardUI(); };
  if (!OpenScreen(LeaderboardTemplate, back)) return;
  const DesktopTexts& t = DesktopTexts::For(language);
  const std::optional<int64_t> best = records.Best(board.id);
  SetTextAt(*screen, "Panel/Text_Title", board.title);
  SetTextAt(*screen, "Panel/Header/Text_Rank", t.rank);
  SetTextAt(*screen, "Panel/Header/Text_Player", t.player);
  SetTextAt(*screen, "Panel/Header/Text_Score", t.score);
  SetTextAt(*screen, "Panel/Entry/Text_Rank", "1");
  SetTextAt(*screen, "Panel/Entry/Text_Player", userName);
  SetTextAt(*screen, "Panel/Entry/Text_Score", best ? core::Format("{0:N0}", *best) : std::string());
  SetTextAt(*screen, "Panel/Text_Empty", best ? std::string() : std::string(t.noScore));
  if (engine::SceneObject* entry = screen->Find("Panel/Entry")) entry->SetActive(best.has_value());
  screen->OnClick("Panel/Bt_Close", [this, back] {
    if (back) back();
    else if (screen) screen->Close();
  });
}

}  // namespace backend
