/*
 * Passes sign-in, achievement progress, scores and screen requests to the platform's game service,
 * and collects status lines for an optional text. Init loads the identifiers and activates the
 * service, and Start then signs in. Most requests go through SignedIn, which yields nullptr
 * without a service or a signed-in player, so the request is simply dropped. Answers that need the
 * manager hold a weak pointer to `alive`, which Dispose releases.
 */
#include "progression/GameServiceManager.h"

#include <ctime>
#include <limits>

#include "core/Format.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/GameService.h"
#include "platform/Services.h"
#include "progression/GameServiceIds.h"

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

std::string DateText(double unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm utc{};
  // The date is broken down in UTC, so the text does not depend on the device's time zone.
  gmtime_r(&t, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &utc);
  return buffer;
}

}  // namespace

void GameServiceManager::Init() {
  ManagerSingleton::Init();
  // Requests copy this pointer weakly, so it has to exist before the first one goes out: a weak
  // copy of an empty pointer never locks, and the answer would be dropped.
  alive = std::make_shared<GameServiceManager*>(this);
  // The tables must be read before the leaderboard ids are copied below. Those copies stay as they
  // are on a later reload, while GetAchievementId reads the table at each call.
  ReloadGameServiceIds();
  const GameServiceIds& ids = PlatformIds();
  leaderBoardId1 = ids.leaderboard_monster_ranking;
  leaderBoardId2 = ids.leaderboard_magic_ranking;
  leaderBoardId3 = ids.leaderboard_gold_ranking;
  if (platform::GameService* service = Service()) {
    service->SetDebugLog(true);
    service->Activate();
  }
  ClearMessage();
  ShowMessage(core::Format("Game Service: {0}", "Activate..."));
}

// Releasing the only strong pointer expires the weak copies held by pending requests, so their
// answers do nothing.
void GameServiceManager::Dispose() { alive.reset(); }

void GameServiceManager::Start() { Login(); }

platform::GameService* GameServiceManager::Service() const { return platform::GetServices().gameService; }

platform::GameService* GameServiceManager::SignedIn() const {
  platform::GameService* service = Service();
  return service && service->IsAuthenticated() ? service : nullptr;
}

bool GameServiceManager::IsAuthenticated() const { return SignedIn() != nullptr; }

void GameServiceManager::Login() {
  ShowMessage(core::Format("\nauthenticated:{0}", TrueFalse(IsAuthenticated())));
  platform::GameService* service = Service();
  if (!service) {
    ShowMessage(core::Format("\n{0}", "Login Failed"));
    return;
  }
  std::weak_ptr<GameServiceManager*> self = alive;
  // The callback captures the weak pointer and not `this`, because the answer may arrive after the
  // manager has been disposed.
  service->Authenticate([self](bool success) {
    auto manager = self.lock();
    if (!manager) return;
    GameServiceManager& m = **manager;
    if (success)
      m.ShowMessage(core::Format("\n{0}=>{1}", "Login Success", m.Service() ? m.Service()->UserName() : ""));
    else
      m.ShowMessage(core::Format("\n{0}", "Login Failed"));
  });
}

void GameServiceManager::Logout() {
  platform::GameService* service = SignedIn();
  if (!service) return;
  // SignedIn has already established the state, so the line can say True without asking again. It
  // must be written before SignOut to describe the state being left.
  ShowMessage(core::Format("\nauthenticated:{0}", TrueFalse(true)));
  service->SignOut();
  ShowMessage(core::Format("\n{0}", "Logout..."));
}

std::string GameServiceManager::GetAchievementId(AchievementId type) {
  const GameServiceIds& ids = PlatformIds();
  switch (type) {
    case AchievementId::MagicUpgrade: return ids.achievement_magic_upgrade;
    case AchievementId::MagicPower: return ids.achievement_magic_power;
    case AchievementId::MagicCritical: return ids.achievement_magic_critical;
    case AchievementId::PowerStone: return ids.achievement_power_stone;
    case AchievementId::MagicAutoFire: return ids.achievement_magic_auto_fire;
    case AchievementId::WizardArousal: return ids.achievement_wizard_arousal;
    case AchievementId::WizardArousalUpgrade: return ids.achievement_wizard_arousal_upgrade;
    case AchievementId::HeroesPower: return ids.achievement_heroes_power;
    case AchievementId::HeroesAutoFire: return ids.achievement_heroes_auto_fire;
    case AchievementId::HerosStone: return ids.achievement_heros_stone;
    case AchievementId::MonsterHunting: return ids.achievement_monster_hunting;
    case AchievementId::HeroCreating: return ids.achievement_hero_creating;
    case AchievementId::ArousalCrystal: return ids.achievement_arousal_crystal;
    case AchievementId::SpaceMonsterHunting: return ids.achievement_space_monster_hunting;
    case AchievementId::AutoFireItem: return ids.achievement_auto_fire_item;
    case AchievementId::FirstMonsterHunting: return ids.achievement_first_monster_hunting;
    case AchievementId::FirstMagicUpgrade: return ids.achievement_first_magic_upgrade;
  }
  // Reached only by a value outside the listed achievements, which gets an empty identifier.
  return {};
}

void GameServiceManager::ReportProgress(AchievementId type, double progress, SuccessCallback successCallback,
                                        int index) {
  platform::GameService* service = SignedIn();
  if (!service) return;
  std::weak_ptr<GameServiceManager*> self = alive;
  service->ReportProgress(GetAchievementId(type), progress,
                          [self, callback = std::move(successCallback), index](bool success) {
                            // The caller's callback runs only after a successful report and while
                            // the manager is still there. After a failure it is not called, so
                            // whatever it would record stays unrecorded.
                            if (success && callback && !self.expired()) callback(index, false);
                          });
}

void GameServiceManager::IncrementAchievement(AchievementId type, int step) {
  // The empty callback means that the outcome of the step is ignored; the same goes for the three
  // score reports.
  if (platform::GameService* service = SignedIn()) service->IncrementAchievement(GetAchievementId(type), step, {});
}

void GameServiceManager::LoadAchievements() {
  platform::GameService* service = SignedIn();
  if (!service) return;
  // This callback captures nothing and only writes to the log, so it needs no check that the
  // manager still exists.
  service->LoadAchievements([](const std::vector<platform::AchievementState>& achievements) {
    if (achievements.empty()) {
      core::Log("GameServiceManager.LoadAchievements():: No achievements returned");
      return;
    }
    core::Log("GameServiceManager.LoadAchievements():: Got " + std::to_string(achievements.size()) +
              " achievement instances");
    std::string text = "My achievements:\n";
    for (const platform::AchievementState& a : achievements)
      text += core::Format("\t{0} {1} {2} {3}\n", a.id, a.percentCompleted, TrueFalse(a.completed),
                           DateText(a.lastReportedDate));
    core::Log("GameServiceManager.LoadAchievements():: " + text);
  });
}

void GameServiceManager::ReportMonster(int monster) {
  if (platform::GameService* service = SignedIn()) service->ReportScore(monster, leaderBoardId1, {});
}

void GameServiceManager::ReportMagicLevel(int level) {
  if (platform::GameService* service = SignedIn()) service->ReportScore(level, leaderBoardId2, {});
}

void GameServiceManager::ReportGold(int64_t gold) {
  if (platform::GameService* service = SignedIn()) service->ReportScore(gold, leaderBoardId3, {});
}

int64_t GameServiceManager::GoldScore(const core::Decimal& gold) {
  // A leaderboard score is a signed 64-bit number: more gold than that reports the most it holds.
  static const core::Decimal Most = core::Decimal::FromInt64(std::numeric_limits<int64_t>::max());
  // Comparing before converting keeps ToInt64 within its range: gold of 1e30 reports
  // 9223372036854775807, while 1234.9 goes on to the conversion and reports 1234.
  if (gold >= Most) return std::numeric_limits<int64_t>::max();
  return gold.ToInt64();
}

void GameServiceManager::ShowAchievementsUI() {
  if (platform::GameService* service = SignedIn()) service->ShowAchievementsUI();
}

void GameServiceManager::ShowMonsterLeaderboardUI() {
  if (platform::GameService* service = SignedIn()) service->ShowLeaderboardUI(leaderBoardId1);
}

void GameServiceManager::ShowLeaderboardUI() {
  if (platform::GameService* service = SignedIn()) service->ShowLeaderboardUI();
}

void GameServiceManager::GetStats() {
  platform::GameService* service = Service();
  // Only the presence of a service is checked here, not the sign-in, unlike the reports above.
  if (!service) return;
  std::weak_ptr<GameServiceManager*> self = alive;
  service->GetPlayerStats([self](int status, const platform::PlayerStats& stats) {
    auto manager = self.lock();
    // A positive status or a negative day count shows nothing; zero days still counts as an
    // answer.
    if (manager && status <= 0 && stats.daysSinceLastPlayed >= 0)
      (*manager)->ShowMessage(core::Format("\nIt has been {0} days", stats.daysSinceLastPlayed));
  });
}

engine::Text* GameServiceManager::MessageText() {
  // Once found, the text is kept and the scene is not searched again. Until then each call repeats
  // the search, so a text that joins the scene later is picked up; an empty path skips the search.
  if (msgText || msgTextPath.empty()) return msgText;
  engine::Scene* scene = GetObject() ? GetObject()->GetScene() : nullptr;
  engine::SceneObject* o = scene ? scene->Find(msgTextPath) : nullptr;
  msgText = o ? o->GetComponent<engine::Text>() : nullptr;
  return msgText;
}

void GameServiceManager::ShowMessage(std::string_view msg) {
  // The lines gather here whether or not a text exists, and the whole string is set each time. The
  // first message after the text appears therefore brings the earlier lines with it.
  messages += msg;
  if (engine::Text* text = MessageText()) text->SetText(messages);
}

void GameServiceManager::ClearMessage() {
  messages.clear();
  if (engine::Text* text = MessageText()) text->SetText("");
}
