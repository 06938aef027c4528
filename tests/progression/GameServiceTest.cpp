// The game service bridge: sign-in and its status lines, what is reported and when, the
// service's screens, one-shot reports and their pending flags, and a signed-out player.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "progression/UpgradeFixture.h"
#include "core/Decimal.h"
#include "data/PrefsSerializer.h"
#include "engine/Text.h"
#include "progression/GameServiceIds.h"
#include "progression/GameServiceManager.h"

namespace {

using backend::ScriptedAnswer;
using core::Decimal;

constexpr const char* ResultPopup = "Canvas2d/4_Popup/Popups/Result";

class GameServiceTest : public UpgradeFixture {
 protected:
  /// Ends the hunt of the current monster; the result popup is up afterwards.
  void Hunt() {
    // With 1 health left, one shot worth 5 is enough to kill. The tap fires it, and the wait
    // covers its flight and the delay before the result popup; tests that need the battle again
    // have to hide that popup.
    info->SetHealthPoint(Decimal::FromInt32(1));
    battle->magicBullet->gold = 5;
    TapBattlefield();
    ASSERT_TRUE(RunUntil([&] { return game.IsShown(ResultPopup); }, 4));
  }
  const GameServiceIds& Ids() const { return PlatformIds(); }
};

TEST_F(GameServiceTest, SignsInBeforeTheFirstFrameAndWritesTheStatusLines) {
  // Set before Boot, because the sign-in happens while the game starts and its answer already
  // carries the name.
  game.gameService.userName = "alice";
  Boot();
  EXPECT_TRUE(game.gameService.activated);
  EXPECT_TRUE(game.gameService.debugLog);
  EXPECT_EQ(game.gameService.signIns, 1);
  // The lines are in order of events: the state is logged as False before the answer arrives, then
  // the success line follows. The lobby's label must hold the very same text as the manager.
  const std::string lines = "Game Service: Activate...\nauthenticated:False\nLogin Success=>alice";
  EXPECT_EQ(GameServiceManager::Instance()->Messages(), lines);
  EXPECT_EQ(game.Find("Canvas2d/2_Lobby/Lobby/Text_Service")->GetComponent<engine::Text>()->text, lines);
}

TEST_F(GameServiceTest, ReportsScoresAfterAHuntASaveAndAtPauseAndOpensTheServiceScreens) {
  Boot([](LocalData& d) { d.Gold = Decimal::FromInt32(1000); });
  ASSERT_TRUE(GameServiceManager::Instance()->IsAuthenticated());
  Hunt();
  ASSERT_FALSE(game.gameService.scores.empty());
  EXPECT_EQ(game.gameService.scores.back().id, Ids().leaderboard_monster_ranking);
  EXPECT_EQ(game.gameService.scores.back().score, 2) << "the stage the player moves on to";
  bool reportedFirstHunt = false;
  // Other progress may be reported by the same hunt, so the list is searched for the one entry,
  // with 100 as its full value, and neither position nor count is assumed.
  for (const auto& r : game.gameService.progress)
    reportedFirstHunt |= r.id == Ids().achievement_first_monster_hunting && r.value == 100;
  EXPECT_TRUE(reportedFirstHunt);

  ASSERT_TRUE(game.Tap(std::string(ResultPopup) + "/Button2"));
  EXPECT_EQ(game.gameService.screens.back(), "leaderboard " + Ids().leaderboard_monster_ranking);

  // The delayed save reports the gold three seconds after the last change.
  game.gameService.scores.clear();
  battle->AddGold(uint64_t{5});
  // 2.9 s is just short of the delay and the following 0.2 s passes it, so exactly one gold score
  // may appear, and only in the second step.
  game.Run(2.9);
  EXPECT_TRUE(game.gameService.scores.empty());
  game.Run(0.2);
  ASSERT_EQ(game.gameService.scores.size(), 1u);
  EXPECT_EQ(game.gameService.scores[0].id, Ids().leaderboard_gold_ranking);
  EXPECT_EQ(game.gameService.scores[0].score, info->Gold().ToInt64());

  // A pause reports the gold at once without waiting for the delay, since the game may not run
  // again afterwards.
  game.scene->ApplicationPause(true);
  ASSERT_EQ(game.gameService.scores.size(), 2u);
  EXPECT_EQ(game.gameService.scores[1].score, info->Gold().ToInt64());
}

TEST_F(GameServiceTest, TheLobbysRankButtonShowsEveryLeaderboard) {
  // Boots the harness directly, which leaves the game in the lobby where the button is.
  ASSERT_TRUE(game.Boot()) << game.error;
  game.Frame();
  ASSERT_TRUE(game.Tap("Canvas2d/2_Lobby/Lobby/BT/BT_Rank"));
  EXPECT_EQ(game.gameService.screens, (std::vector<std::string>{"leaderboards"}));
  EXPECT_EQ(game.PlayCount("Button"), 1);
}

TEST_F(GameServiceTest, SignedOutNothingIsReportedShownOrQueued) {
  // The failing answer must be in place before Boot, where the sign-in takes place. After that the
  // test goes through each route that would report or open a screen for a signed-in player: hunt,
  // rank button, crystals, pause, the two screens and the delayed save.
  game.gameService.signIn.usual = ScriptedAnswer::Fail();
  Boot();
  EXPECT_NE(GameServiceManager::Instance()->Messages().find("\nLogin Failed"), std::string::npos);
  Hunt();
  ASSERT_TRUE(game.Tap(std::string(ResultPopup) + "/Button2"));
  battle->AddCrystal();
  game.scene->ApplicationPause(true);
  GameServiceManager::Instance()->ShowAchievementsUI();
  GameServiceManager::Instance()->ShowLeaderboardUI();
  game.Run(4);  // past the delayed save of the hunt's gold
  // Signing in later sends nothing of what happened before.
  game.gameService.authenticated = true;
  game.Run(1);
  EXPECT_TRUE(game.gameService.progress.empty());
  EXPECT_TRUE(game.gameService.scores.empty());
  EXPECT_TRUE(game.gameService.screens.empty());
  EXPECT_TRUE(info->GetFlag(0)) << "the one-shot reports are still pending";
  EXPECT_TRUE(info->GetFlag(3));
}

TEST_F(GameServiceTest, AOneShotReportKeepsItsFlagUntilTheServiceConfirmsItThenIsNeverSentAgain) {
  Boot();
  const std::string id = Ids().achievement_arousal_crystal;
  // Counts the reports with this id alone; each match adds one, as a bool converts to 0 or 1.
  auto sent = [&] {
    int n = 0;
    for (const auto& r : game.gameService.progress) n += r.id == id;
    return n;
  };
  // Answers are used in order: the first report fails and the second succeeds. This makes the
  // difference between sending a report and having it confirmed visible in the flag.
  game.gameService.report.next = {ScriptedAnswer::Fail(), ScriptedAnswer::Succeed(5)};
  battle->AddCrystal();  // a watched video's reward
  game.Frame();
  EXPECT_EQ(sent(), 1);
  EXPECT_TRUE(info->GetFlag(0)) << "a failed report keeps the flag";

  battle->AddCrystal();
  EXPECT_EQ(sent(), 2) << "the next qualifying event reports again";
  // The report is already counted before this run, but the flag falls only when the answer
  // arrives. Clearing it on sending would lose the achievement after a failed report.
  game.Run(0.2);
  EXPECT_FALSE(info->GetFlag(0));
  EXPECT_FALSE(PrefsSerializer::Load<LocalDataEx>(MyInfo::LocalDataExKey)->Flags[0]) << "cleared and saved";

  battle->AddCrystal();
  game.Run(0.2);
  EXPECT_EQ(sent(), 2) << "never sent again";
}

TEST_F(GameServiceTest, EachOfTheFiveOneShotReportsClearsItsFlagOnceConfirmed) {
  Boot([](LocalData& d) {
    // Gold to buy the magic level and crystals to use the super auto fire item; without them those
    // two events wouldn't happen.
    d.Gold = Decimal::FromInt32(100000);
    d.Crystal = 5;
  });
  struct OneShot {
    const char* event;
    int flag;
    std::string id;
    std::function<void()> happen;
  };
  // The cases share one game and run in this order, so each starts from the state the one before
  // it left.
  const OneShot cases[] = {
      {"a watched video's crystals", 0, Ids().achievement_arousal_crystal, [&] { battle->AddCrystal(); }},
      {"back from the space-monster mode", 1, Ids().achievement_space_monster_hunting, [&] { battle->ChangeForeground(); }},
      {"super auto fire with crystals", 2, Ids().achievement_auto_fire_item,
       [&] { ASSERT_TRUE(game.Tap("Canvas2d/3_Game/Game/Items_Bar/Bt_Item5")); }},
      {"a monster's death", 3, Ids().achievement_first_monster_hunting, [&] { Hunt(); }},
      {"a magic level bought", 4, Ids().achievement_first_magic_upgrade, [&] {
         // The hunt in the previous case leaves the result popup up, so it is hidden before the
         // upgrades are opened.
         PopupManager::Instance()->Hide();
         OpenUpgrades();
         Press(UpgradeType::MagicUpgrade);
       }},
  };
  for (const OneShot& c : cases) {
    SCOPED_TRACE(c.event);
    // Still being set here shows that none of the earlier events has cleared this flag: each event
    // owns exactly one.
    ASSERT_TRUE(info->GetFlag(c.flag));
    c.happen();
    game.Run(0.1);
    bool sent = false;
    for (const auto& r : game.gameService.progress) sent |= r.id == c.id && r.value == 100;
    EXPECT_TRUE(sent);
    EXPECT_FALSE(info->GetFlag(c.flag));
  }
  // Read back from the preferences at the end, because flags cleared only in memory would let all
  // five reports go out again after a restart.
  const auto stored = PrefsSerializer::Load<LocalDataEx>(MyInfo::LocalDataExKey);
  ASSERT_TRUE(stored);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(stored->Flags[i]) << "saved cleared: flag " << i;
}

TEST(GameServiceIdsTest, AchievementIdsComeFromThePlatformsTableAndEndAtFirstMagicUpgrade) {
  GameHarness game;
  ASSERT_TRUE(game.Boot()) << game.error;
  EXPECT_EQ(GameServiceManager::GetAchievementId(AchievementId::MagicUpgrade), GPGSIds().achievement_magic_upgrade);
  EXPECT_EQ(GameServiceManager::GetAchievementId(AchievementId::FirstMagicUpgrade),
            GPGSIds().achievement_first_magic_upgrade);
  EXPECT_FALSE(GPGSIds().achievement_first_magic_upgrade.empty());
  EXPECT_NE(GPGSIds().leaderboard_gold_ranking, GCIds().leaderboard_gold_ranking);
  // A value past the last entry gives an empty id, not one belonging to another achievement.
  EXPECT_EQ(GameServiceManager::GetAchievementId(static_cast<AchievementId>(17)), "");
  EXPECT_EQ(GameServiceManager::Instance()->leaderBoardId2, GPGSIds().leaderboard_magic_ranking);
  // Find looks an id up by its field name and returns a pointer to it; an unknown name gives null,
  // so callers have to test the result before using it.
  EXPECT_EQ(*GPGSIds().Find("leaderboard_monster_ranking"), GPGSIds().leaderboard_monster_ranking);
  EXPECT_EQ(GPGSIds().Find("leaderboard_unknown"), nullptr);
}

// Scores are signed 64-bit while a Decimal reaches far higher, so the conversion stops at the
// largest score instead of overflowing. The limit itself passes unchanged, and a fraction is cut
// off, not rounded: 1234.99 becomes 1234.
TEST(GameServiceIdsTest, GoldAboveTheScoreRangeReportsTheLargestScore) {
  constexpr int64_t Most = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(GameServiceManager::GoldScore(Decimal::FromInt64(Most)), Most);
  EXPECT_EQ(GameServiceManager::GoldScore(Decimal::MaxValue()), Most);
  EXPECT_EQ(GameServiceManager::GoldScore(*Decimal::Parse("1234.99")), 1234);
}

}  // namespace
