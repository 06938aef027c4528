/*
 * Plays the lobby's crystal button in a harness game whose clock is game.system.now, so half an
 * hour passes by adding seconds. The first lobby frame stamps the bonus date; a press then pays
 * one crystal once the wait is over, and offers a rewarded video before that. Clock changes are
 * followed by a frame or a boot, so the lobby can see them.
 */
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/MyInfo.h"
#include "engine/Text.h"
#include "support/GameHarness.h"

namespace {

constexpr const char* Bonus = "Canvas2d/2_Lobby/Lobby/BT/BT_Crystal";

std::string CountText(GameHarness& game) {
  return game.Find(std::string(Bonus) + "/Count")->GetComponent<engine::Text>()->text;
}

TEST(LobbyBonusTest, FreeCrystalEveryHalfHourOfRealTime) {
  GameHarness game;
  ASSERT_TRUE(game.Boot()) << game.error;
  game.Frame();
  MyInfo& info = *DataManager::Instance()->myInfo;
  EXPECT_EQ(info.GetBonusDate(), static_cast<int64_t>(game.system.now)) << "the first visit starts the wait";
  EXPECT_TRUE(game.IsShown(std::string(Bonus) + "/Image_Time"));
  EXPECT_EQ(info.Crystal(), 1);

  // 40 * 60 = 2,400 s, past the 1,800 s of half an hour.
  game.system.now += 40 * 60;
  game.Frame();
  EXPECT_EQ(CountText(game), "+1");
  EXPECT_FALSE(game.IsShown(std::string(Bonus) + "/Image_Time"));

  ASSERT_TRUE(game.Tap(Bonus));
  EXPECT_EQ(info.Crystal(), 2);
  EXPECT_TRUE(game.IsShown(std::string(Bonus) + "/Image_Time")) << "the next wait starts";
  // With no video to show, the press leaves a log line, which tells the video branch from a press
  // that did nothing.
  game.ads.ready = false;
  ASSERT_TRUE(game.Tap(Bonus));
  game.Frame();
  EXPECT_EQ(info.Crystal(), 2) << "a second press during the wait pays no free crystal";
  EXPECT_TRUE(game.log.Contains("AdsManager.ShowAd():: Video is not ready.")) << "it offered a video instead";
}

TEST(LobbyBonusTest, TheWaitSurvivesARestart) {
  int64_t stamped = 0;
  {
    // This game ends with the block, before the next is built, so only the number in stamped
    // crosses over.
    GameHarness game;
    ASSERT_TRUE(game.Boot()) << game.error;
    game.Frame();
    stamped = DataManager::Instance()->myInfo->GetBonusDate();
  }
  GameHarness game;
  // CertKey carries the bonus date as decimal text; it is set before the boot that reads it.
  game.SetPlayer([&](LocalData& d) { d.CertKey = std::to_string(stamped); });
  // 31 * 60 = 1,860 s, one minute beyond the half hour.
  game.system.now = static_cast<double>(stamped) + 31 * 60;
  ASSERT_TRUE(game.Boot()) << game.error;
  game.Frame();
  EXPECT_EQ(CountText(game), "+1");
}

TEST(LobbyBonusTest, PressDuringTheWaitOffersAVideoWorthTenCrystals) {
  GameHarness game;
  ASSERT_TRUE(game.Boot()) << game.error;
  game.Frame();
  ASSERT_TRUE(game.Tap(Bonus));
  EXPECT_EQ(game.ads.shown, (std::vector<std::string>{"rewardedVideo"}));
  game.Frame();
  // The starting crystal plus the reward: 1 + 10 = 11.
  EXPECT_EQ(DataManager::Instance()->myInfo->Crystal(), 11);
  EXPECT_EQ(game.Find("Canvas2d/2_Lobby/Lobby/Crystal/Text")->GetComponent<engine::Text>()->text, "11");
  // The first video had no queued answer and paid; Cancel makes the next one end without a reward.
  game.ads.show.next.push_back(backend::ScriptedAnswer::Cancel());
  ASSERT_TRUE(game.Tap(Bonus));
  game.Frame();
  EXPECT_EQ(DataManager::Instance()->myInfo->Crystal(), 11) << "a skipped video pays nothing";
}

}  // namespace
